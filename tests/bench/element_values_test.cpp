// What the host draws beyond the basics: strips that move along x, string
// attributes as the gauge's records hold them, needles between opposite
// scale points, and integer-typed variables.
#include <algorithm>
#include <sstream>
#include <vector>

#include "bench/host/element_values.h"
#include "bench/front/script.h"
#include "bench_fixture.h"
#include "framework/needle_angle.h"
#include "framework/sim_names.h"

namespace bench_test {
namespace {

constexpr int kTape = 8;  // Test Dial's heading tape: strip 100 wide behind a 40-pixel window

TEST_F(BenchTest, MovingImagesMoveAlongXAcrossTheStripsTravel) {
  const int p = host->place("Test_Gauges!Test Dial", std::nullopt);
  struct Case {
    double heading, offset_x;
  };
  // x from 360 (left end) to 0 (right end): travel 60 pixels.
  for (const Case c : {Case{360, 0}, Case{270, 15}, Case{90, 45}, Case{0, 60}, Case{-30, 60}, Case{400, 0}}) {
    host->variables().pin(105, c.heading);
    host->update();
    EXPECT_NEAR(element(p, kTape).offset_x, c.offset_x, 1e-9) << "heading " << c.heading;
    EXPECT_EQ(element(p, kTape).offset, 0) << "an empty y range does not move it";
  }
}

TEST_F(BenchTest, ShowValueOfAStringGivesItsAttributes) {
  std::ostringstream out;
  bench::ScriptRunner runner(*host, out);
  runner.run("place Test_Gauges!Test Dial\nupdate\nshow value 0 4\n", "s.scn", ".");
  EXPECT_EQ(out.str(),
            R"({"show":"value","placement":0,"element":4,"kind":"string","value":0.0,"hidden":false,"lit":false,)"
            R"("draw":{"font":"Quartz","colour":"2DA3FE","background":"000000","highlight":"FFFFFF",)"
            R"("highlights":[{"selection":23,"first":0,"last":5}]}})"
            "\n");
  // Attributes a gauge changes in its records show as changed.
  auto* readout = reinterpret_cast<gauge::GaugeString*>(element(0, 4).element);
  readout->text_colour = 0x0000FF;
  out.str("");
  runner.run("show value 0 4\n", "s.scn", ".");
  EXPECT_NE(out.str().find(R"("colour":"0000FF")"), std::string::npos) << out.str();
}

TEST(NeedleScale, OppositePointsTurnClockwiseAsTheValueRises) {
  // Pivot (50, 50): left, then right.  Angles run clockwise from pointing
  // right, so clockwise from the left point passes straight up (270).
  gauge::Nonlinearity rising[] = {{0, 50, 0.0}, {100, 50, 100.0}};
  gauge::Nonlinearity falling[] = {{0, 50, 100.0}, {100, 50, 0.0}};
  gauge::Nonlinearity diagonal[] = {{10, 10, 0.0}, {90, 90, 10.0}};
  struct Case {
    const char* what;
    gauge::Nonlinearity* table;
    double value, angle;
  };
  const Case cases[] = {
      {"rising table, half way: up", rising, 50, 270},
      {"rising table, a quarter: up and left", rising, 25, 225},
      {"falling table, half way: down (clockwise as the value rises)", falling, 50, 90},
      {"diagonal opposite points, half way", diagonal, 5, 315},
  };
  for (const Case& c : cases) EXPECT_NEAR(gauge::needle_angle(c.table, 2, c.value, 50, 50), c.angle, 1e-9) << c.what;
}

// The bench keeps each needle's scale unfolded between updates; a gauge that
// moves the points of its table in its own memory is pointed by the table
// as it stands, exactly as a fresh reading of it points.
TEST_F(BenchTest, ANeedleWhoseGaugeMovesItsScalePointsFollowsTheNewScale) {
  const int p = host->place("Test_Gauges!Test Dial", std::nullopt);
  std::size_t index = 0;
  while (index < host->placement(p).elements.size() &&
         (element(p, static_cast<int>(index)).element->kind != gauge::kNeedle ||
          reinterpret_cast<gauge::GaugeNeedle*>(element(p, static_cast<int>(index)).element)->nonlinearity == nullptr))
    ++index;
  ASSERT_LT(index, host->placement(p).elements.size()) << "Test Dial has no needle with a scale";
  const auto& s = element(p, static_cast<int>(index));
  auto* n = reinterpret_cast<gauge::GaugeNeedle*>(s.element);
  const auto fresh = [&] { return gauge::needle_angle(n->nonlinearity, n->nonlinearity_count, s.value, s.element->x, s.element->y); };
  for (const double value : {10.0, 35.0, 60.0}) {
    host->variables().pin(100, value);
    host->update();
    EXPECT_EQ(s.needle_angle, fresh()) << value;
  }
  const double before = s.needle_angle;
  std::vector<gauge::Nonlinearity> saved(n->nonlinearity, n->nonlinearity + n->nonlinearity_count);
  for (std::uint32_t i = 0; i < n->nonlinearity_count; ++i) n->nonlinearity[i].y += 7;
  host->update();
  EXPECT_EQ(s.needle_angle, fresh());
  EXPECT_NE(s.needle_angle, before) << "the needle kept the scale it had";
  std::copy(saved.begin(), saved.end(), n->nonlinearity);
  host->update();
  EXPECT_EQ(s.needle_angle, before);
}

TEST_F(BenchTest, IntegerTypedVariablesOfTheNamesTable) {
  // Every token the table types as an integer arrives in the first four
  // bytes; the heading warning is one of them.
  for (const sim::VariableInfo& v : sim::kVariables) {
    if (v.type != sim::ValueType::kInteger) continue;
    host->variables().pin(v.token, 0x1234);
    gauge::VariableRecord r{};
    r.token = v.token;
    lookup_var(&r);
    EXPECT_EQ(r.value.u, 0x1234u) << v.name;
  }
  EXPECT_EQ(sim::value_type(simvar::kHeadingWarning), sim::ValueType::kInteger);
}

}  // namespace
}  // namespace bench_test
