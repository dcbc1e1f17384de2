// Loading through the records, the life cycle's service codes in order, and
// what an update computes for each element kind.
#include <cstring>
#include <filesystem>

#include "bench/host/element_values.h"
#include "bench/host/module.h"
#include "bench/host/placement.h"
#include "bench_fixture.h"
#include "framework/declare.h"
#include "framework/needle_angle.h"

namespace bench_test {
namespace {

using bench::RunError;

TEST_F(BenchTest, ModulesAreFoundAndReadThroughLinkage) {
  // The module is held by reference, so the address comparison at the end can show that a second
  // request hands back the same object instead of loading the file again.
  bench::LoadedModule& m = host->module("Test_Gauges");
  ASSERT_EQ(m.gauges().size(), 2u);
  EXPECT_STREQ(m.gauges()[0]->name, "Test Dial");
  EXPECT_STREQ(m.gauges()[1]->name, "Test Lamp");
  EXPECT_EQ(m.find_gauge("Test Lamp"), m.gauges()[1]);
  EXPECT_EQ(m.find_gauge("Nope"), nullptr);
  // The size comes back as an optional-like value: bitmap 140 gives 40 by 40, while an id the
  // module lacks gives an empty result and no exception.
  EXPECT_EQ(m.bitmap_size(140), (std::pair<int, int>(40, 40)));
  EXPECT_FALSE(m.bitmap_size(999));
  EXPECT_EQ(&host->module("Test_Gauges"), &m) << "a module loads once";
}

TEST_F(BenchTest, FilesThatAreNotGaugeModulesAreRefusedWithTheReason) {
  const struct {
    const char* name;
    const char* message;
  } cases[] = {
      {"No_Such_Module", "no such module file"},
      {"../lib/libgauge_os", "bad module name"},
  };
  // ADD_FAILURE records a name that loaded without leaving the loop, so the remaining names are
  // still tried.
  for (const auto& c : cases) {
    try {
      host->module(c.name);
      ADD_FAILURE() << c.name << " loaded";
    } catch (const RunError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
  // The host turns down a name with a path in it before the file matters, so the refusals that
  // depend on a file's content are reached by calling the loader directly. It reports failure by a
  // null result and a text in error, not by throwing.
  std::string error;
  gauge::ServiceTable table{};
  const std::string lib = std::string(GAUGE_MODULE_DIR) + "/../lib/libgauge_os.so";
  EXPECT_EQ(bench::LoadedModule::load(lib, &table, &error), nullptr);
  EXPECT_NE(error.find("does not export Linkage and ImportTable"), std::string::npos) << error;
  // The build's cache is a plain text file, which separates a file that is no library at all from
  // a library that merely lacks the two exports.
  const std::string text = std::string(GAUGE_MODULE_DIR) + "/../CMakeCache.txt";
  EXPECT_EQ(bench::LoadedModule::load(text, &table, &error), nullptr);
  EXPECT_NE(error.find("not a gauge module"), std::string::npos) << error;
}

// A place name has the form module, exclamation mark, gauge. The three names fail in turn on an
// unknown gauge, a missing separator and an empty module part; the removal fails because nothing
// has been placed.
TEST_F(BenchTest, UnknownGaugesAndBadNamesAreErrors) {
  EXPECT_THROW(host->place("Test_Gauges!No Such Gauge", std::nullopt), RunError);
  EXPECT_THROW(host->place("Test Dial", std::nullopt), RunError);
  EXPECT_THROW(host->place("!Test Dial", std::nullopt), RunError);
  EXPECT_THROW(host->remove(5), RunError);
}

// Each call to events() returns just what arrived since the previous call, so every expected list
// below holds one step's codes alone. Leaving out one of these reads would push its codes into the
// next comparison.
TEST_F(BenchTest, ServiceCodesArriveInLifeCycleOrder) {
  const int p = host->place("Test_Gauges!Test Dial", std::nullopt);
  const auto handle = static_cast<std::uint32_t>(host->module("Test_Gauges").resource_handle());
  // Placing sends code 2 with the module's resource handle as its argument; the later codes in
  // this test carry 0.
  EXPECT_EQ(events(), (std::vector<Event>{{kCallbackEvent + 2, handle}}));
  host->connect();
  EXPECT_EQ(events(), (std::vector<Event>{{kCallbackEvent + 14, 0}}));
  // Two updates must give 6, 7, 6, 7: every round finishes with its own 7 before the next round's
  // 6.
  host->update(2);
  EXPECT_EQ(events(), (std::vector<Event>{{kCallbackEvent + 6, 0},
                                          {kCallbackEvent + 7, 0},
                                          {kCallbackEvent + 6, 0},
                                          {kCallbackEvent + 7, 0}}));
  host->remove(p);
  EXPECT_EQ(events(), (std::vector<Event>{{kCallbackEvent + 12, 0}}));
  host->update(1);
  EXPECT_TRUE(events().empty()) << "a removed gauge is not updated";
  // The placement number is spent once removed, so a second removal is an error and not a silent
  // no-op.
  EXPECT_THROW(host->remove(p), RunError);

  // The glue routines reached the element-list services around the codes.
  EXPECT_EQ(host->service_calls(gauge::kSlotElementListQuery), 1u);
  EXPECT_EQ(host->service_calls(gauge::kSlotElementListInstall), 1u);
  EXPECT_EQ(host->service_calls(gauge::kSlotElementListInitialize), 1u);
  EXPECT_EQ(host->service_calls(gauge::kSlotElementListGenerate), 1u);
  // Update and plot are counted once per round of update(2). The update after the removal adds
  // nothing, which is why both stay at 2 while the install and kill services stay at 1.
  EXPECT_EQ(host->service_calls(gauge::kSlotElementListUpdate), 2u);
  EXPECT_EQ(host->service_calls(gauge::kSlotElementListPlot), 2u);
  EXPECT_EQ(host->service_calls(gauge::kSlotElementListKill), 1u);
}

// Values are pinned first and computed by one update, then changed and updated again, so the
// second half also shows that no result of the first round lingers.
TEST_F(BenchTest, AnUpdateComputesWhatEachElementKindDraws) {
  const int p = host->place("Test_Gauges!Test Dial", std::nullopt);
  bench::Variables& v = host->variables();
  v.pin(simvar::kPanelLights, 1);  // lit face shown
  v.pin(100, 75);                  // needle and readout
  v.pin(101, 1);                   // lamp picture
  v.pin(102, 10);                  // knob slider
  v.pin(103, 50);                  // drum: routine divides by 10 -> 5 of 0..10
  v.pin(104, 30);                  // card angle
  host->update();
  const auto& pl = host->placement(p);
  ASSERT_EQ(pl.elements.size(), 9u);  // the heading tape last
  // Kinds and depths are listed in the order of the placement's elements, parents ahead of what
  // they carry: the root at 0, the lit face at 1 and the next six at 2. The loop stops at 8 and
  // leaves the ninth element unchecked.
  const int kinds[] = {gauge::kStaticImage, gauge::kIcon,   gauge::kIcon,        gauge::kNeedle,
                       gauge::kString,      gauge::kSlider, gauge::kMovingImage, gauge::kSprite};
  const int depths[] = {0, 1, 2, 2, 2, 2, 2, 2};
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(static_cast<int>(element(p, i).element->kind), kinds[i]) << i;
    EXPECT_EQ(element(p, i).depth, depths[i]) << i;
  }
  EXPECT_EQ(element(p, 1).picture, 0);                 // lit face: 1 - 1
  EXPECT_EQ(element(p, 2).picture, 1);                 // lamp
  EXPECT_DOUBLE_EQ(element(p, 3).needle_angle, 225);   // halfway from 180 (50) to 270 (100)
  // The degree sign is the single Latin-1 byte B0, not UTF-8. It has to end the literal, because a
  // hex digit right after it would be read as part of the escape.
  EXPECT_STREQ(element(p, 4).text.data(), "075.0\xB0");
  EXPECT_EQ(element(p, 4).change, 75);
  EXPECT_DOUBLE_EQ(element(p, 5).dx, 5);               // 10 x 0.5
  EXPECT_DOUBLE_EQ(element(p, 5).dy, 0);
  // The pinned 50 becomes 50 / 10 = 5, which is half of the range 0 to 10; the offset on the next
  // line is that fraction of the travel, 0.5 x 170 = 85.
  EXPECT_DOUBLE_EQ(element(p, 6).y, 5);
  EXPECT_DOUBLE_EQ(element(p, 6).offset, 85);          // half of 187 - 17 pixels of travel
  EXPECT_DOUBLE_EQ(element(p, 7).draw_angle, -30);     // 30 x -1

  // With the lights at 0 the face's picture is 0 - 1 = -1. The needle is still computed in the
  // same update, although the face before it in the tree draws nothing.
  v.pin(simvar::kPanelLights, 0);
  v.pin(101, -1);
  v.pin(100, 150);
  host->update();
  EXPECT_EQ(element(p, 1).picture, -1) << "lights off hide the lit face";
  EXPECT_EQ(element(p, 2).picture, -1) << "a negative index draws nothing";
  EXPECT_DOUBLE_EQ(element(p, 3).needle_angle, 270) << "the repeated end point pegs the needle";
}

// An integer variable shares the record's value storage with a double, so the lookup has to fill
// all eight bytes even though the integer needs four.
TEST_F(BenchTest, IntegerVariablesArriveInTheFirstFourBytes) {
  host->variables().pin(simvar::kNav1Frequency, 0x1850);
  gauge::VariableRecord r{};
  r.token = simvar::kNav1Frequency;
  // The old double leaves nonzero bits in the upper half of the value (123.0 has 405EC000 there),
  // so the check for a zero upper half fails if the lookup writes the low four bytes only.
  r.value.f = 123.0;
  lookup_var(&r);
  EXPECT_EQ(r.value.u, 0x1850u);
  std::uint32_t high;
  std::memcpy(&high, reinterpret_cast<const char*>(&r.value) + 4, 4);
  EXPECT_EQ(high, 0u);
  // This value fits no 32-bit integer. Nothing is asserted about the result; the call only has to
  // return.
  host->variables().pin(simvar::kNav1Frequency, -1e300);  // whatever a script writes, no undefined conversion
  lookup_var(&r);
  host->variables().pin(100, 2.5);
  // Variable 100 is not an integer one, so the same record now receives the full double, fraction
  // included.
  r.token = 100;
  lookup_var(&r);
  EXPECT_EQ(r.value.f, 2.5);
}

TEST_F(BenchTest, PinnedVariablesWinOverTheSimulationUntilUnset) {
  bench::Variables& v = host->variables();
  v.pin(simvar::kCom1Frequency, 0x2000);
  host->send_event(keyevent::kCom1RadioSet, 0x1850);  // the simulation retunes com 1
  EXPECT_EQ(v.get(simvar::kCom1Frequency), 0x2000);
  // No event follows the unpin, so reading 0x1850 shows that the simulation's change was not lost
  // while the pin hid it.
  v.unpin(simvar::kCom1Frequency);
  EXPECT_EQ(v.get(simvar::kCom1Frequency), 0x1850);
}

// The bad call is made from inside the gauge's mouse routine. The error must still come out of
// host->click as a RunError that names the slot, so that whoever drives the host can tell what the
// gauge asked for.
TEST_F(BenchTest, AGaugeCallingASlotTheHostDoesNotOfferStopsTheRun) {
  const int p = host->place("Test_Gauges!Test Dial", std::nullopt);
  try {
    host->click(p, 90, 5);
    ADD_FAILURE() << "the bad service call went unnoticed";
  } catch (const RunError& e) {
    EXPECT_NE(std::string(e.what()).find("service slot 30"), std::string::npos) << e.what();
  }
}

// ---------------------------------------------------------------------------
// Records per placement.

TEST_F(BenchTest, ASecondLivePlacementRunsOnItsOwnCopyOfTheDeclaration) {
  // The first live placement uses the module's own declaration; the second, placed while the first
  // is still there, gets a copy, as the two header comparisons show.
  const int a = host->place("Test_Gauges!Test Dial", std::string("v1"));
  const int b = host->place("Test_Gauges!Test Dial", std::string("v2"));
  EXPECT_EQ(host->placement(a).header, host->placement(a).declared);
  EXPECT_NE(host->placement(b).header, host->placement(b).declared);
  // Each moved its own lamp variable once, from the declared 101.
  const auto lamp_token = [&](int p) { return reinterpret_cast<gauge::GaugeIcon*>(element(p, 2).element)->source.token; };
  // The parameter sets the step: v1 gives 101 + 1 = 102 and v2 gives 101 + 2 = 103. On one shared
  // record the steps would add up to 104.
  EXPECT_EQ(lamp_token(a), 102u);
  EXPECT_EQ(lamp_token(b), 103u);
  // The two lamps get opposite values, so a placement that read the other one's variable would
  // show the wrong picture.
  host->variables().pin(102, 1);
  host->variables().pin(103, 0);
  host->update();
  EXPECT_EQ(element(a, 2).picture, 1);
  EXPECT_EQ(element(b, 2).picture, 0);
  // Routines reach the records of their own placement through the element.
  EXPECT_EQ(element(b, 2).element->gauge, host->placement(b).header);
  EXPECT_STREQ(host->placement(b).header->parameters, "v2");
}

// A placement that gets the declaration itself changes it for later placements too, while a copy
// is made from the state at load time. The bitmap starts as 110 and b111 turns it into 111.
TEST_F(BenchTest, InstallChangesToTheDeclarationPersistWhileTheModuleIsLoaded) {
  const int first = host->place("Test_Gauges!Test Lamp", std::string("b111"));
  EXPECT_EQ(element(first, 0).element->bitmap, 111);
  host->remove(first);
  // No parameters are passed this time, so the 111 found below can only be left over from the
  // first placement. The parameters themselves do not carry over and are null again.
  const int again = host->place("Test_Gauges!Test Lamp", std::nullopt);
  EXPECT_EQ(host->placement(again).header, host->placement(again).declared);
  EXPECT_EQ(element(again, 0).element->bitmap, 111);
  EXPECT_EQ(host->placement(again).header->parameters, nullptr);
  // A simultaneous second placement starts from the declaration as loaded.
  const int copy = host->place("Test_Gauges!Test Lamp", std::nullopt);
  EXPECT_EQ(element(copy, 0).element->bitmap, 110);
}

// ---------------------------------------------------------------------------
// Needle angles through nonlinearity tables.

struct NonlinearCase {
  const char* what;
  double value, angle;
};

// Between points the angle is interpolated by value, and beyond an end the nearest segment's slope
// is continued. Two points with the same position give a slope of zero, which is what holds the
// needle at that end.
TEST(NonlinearAngle, RepeatedEndHoldsAndOpenEndKeepsTurning) {
  // Pivot at (50, 50); points at 90 (below), 180 (left), 270 (above).
  gauge::Nonlinearity pegged[] = {gauge::scale_point(50, 90, 0), gauge::scale_point(10, 50, 50),
                                  gauge::scale_point(50, 10, 100), gauge::scale_point(50, 10, 101)};
  gauge::Nonlinearity open[] = {gauge::scale_point(50, 90, 0), gauge::scale_point(10, 50, 50)};
  gauge::Nonlinearity falling[] = {gauge::scale_point(90, 50, 10), gauge::scale_point(50, 90, 0)};
  gauge::Nonlinearity across_zero[] = {gauge::scale_point(50, 10, 0), gauge::scale_point(90, 50, 10)};
  // Only the upper end is repeated in this table. Below the start the first segment runs on at 90
  // / 50 = 1.8 degrees per unit, so -50 gives 90 - 90 = 0.
  const NonlinearCase pegged_cases[] = {{"first point", 0, 90},  {"between", 25, 135},       {"second", 50, 180},
                                        {"end", 100, 270},       {"past the end", 500, 270}, {"before the start", -50, 0}};
  for (const auto& c : pegged_cases)
    EXPECT_NEAR(gauge::needle_angle(pegged, 4, c.value, 50, 50), c.angle, 1e-9) << c.what;
  // The open table turns on at 1.8 degrees per unit: 100 gives 180 + 90 = 270, and 250 gives 180 +
  // 360 = 540, which is brought back to 180.
  const NonlinearCase open_cases[] = {{"inside", 25, 135}, {"past the end", 100, 270}, {"a full turn on", 250, 180}};
  for (const auto& c : open_cases)
    EXPECT_NEAR(gauge::needle_angle(open, 2, c.value, 50, 50), c.angle, 1e-9) << c.what;
  EXPECT_NEAR(gauge::needle_angle(falling, 2, 5, 50, 50), 45, 1e-9);
  // This table's values fall from 10 at 0 degrees to 0 at 90, so each unit is worth -9 degrees: 20
  // gives 0 - 90 = -90, reported as 270.
  EXPECT_NEAR(gauge::needle_angle(falling, 2, 20, 50, 50), 270, 1e-9);  // extrapolated beyond 10
  // From 270 (above) to 0 (right) the short way passes 315, not 135.
  EXPECT_NEAR(gauge::needle_angle(across_zero, 2, 5, 50, 50), 315, 1e-9);
  // Without a table the value itself is the angle. With a single point there is no slope, so any
  // value gives that point's angle.
  EXPECT_EQ(gauge::needle_angle(nullptr, 0, 42, 0, 0), 42);
  gauge::Nonlinearity single[] = {gauge::scale_point(90, 50, 1)};
  EXPECT_NEAR(gauge::needle_angle(single, 1, 99, 50, 50), 0, 1e-9);
}

// ---------------------------------------------------------------------------
// Malformed declarations are reported, not followed.

TEST(GaugeRecords, MalformedTreesAndMouseListsAreReported) {
  // The records as one block, read as a module's image.
  struct Records {
    gauge::GaugeStatic a{};
    // The records point at each other, so they must all be members of the one struct for their
    // addresses to lie inside the image.
    gauge::ElementHeader* loop[2] = {&a.header, nullptr};
    gauge::ElementHeader* root = &a.header;
    // The first parent_end closes the parent that whole_gauge opened; the second has nothing left
    // to close.
    gauge::MouseRect unbalanced[4] = {gauge::whole_gauge(), gauge::parent_end(), gauge::parent_end(),
                                      gauge::list_end()};
    gauge::MouseRect unended[2] = {gauge::whole_gauge(), gauge::parent_end()};
    char name[7] = "Broken";
    gauge::GaugeHeader g{};
  } r;
  // The image is the address range from the struct's start up to one past its end. A pointer
  // outside that range counts as leaving the module.
  const bench::ModuleImage image({{bench::ModuleImage::address_of(&r), bench::ModuleImage::address_of(&r + 1)}});
  r.g.name = r.name;
  r.g.root = &r.root;
  // Faults are put in one at a time and undone before the next, because the check returns a single
  // message and an earlier fault could mask a later one.
  r.a.header.next = r.loop;  // a lists itself
  EXPECT_EQ(bench::check_gauge_records(image, &r.g), "Broken: an element is listed twice");
  r.a.header.next = nullptr;
  r.a.header.kind = 9;
  EXPECT_EQ(bench::check_gauge_records(image, &r.g), "Broken: element of unknown kind 9");
  r.a.header.kind = 0;
  r.g.mouse_rects = r.unbalanced;
  EXPECT_EQ(bench::check_gauge_records(image, &r.g), "Broken: mouse list closes a parent it never opened");
  r.g.mouse_rects = nullptr;
  // With the faults undone the same records pass with an empty message, so each message above came
  // from its own fault and not from the setup.
  EXPECT_EQ(bench::check_gauge_records(image, &r.g), "");
  r.root = nullptr;
  EXPECT_EQ(bench::check_gauge_records(image, &r.g), "Broken: no root element");

  // Pointers and lists that leave the image are refused, not followed.
  r.root = &r.a.header;
  // This list is well formed and properly ended; it is refused only because it lies on the stack
  // outside the struct.
  gauge::MouseRect outside[] = {gauge::whole_gauge(), gauge::list_end()};
  r.g.mouse_rects = outside;
  EXPECT_EQ(bench::check_gauge_records(image, &r.g), "Broken: mouse list runs outside the image");
  r.g.mouse_rects = r.unended;  // the list's end left out: the walk reads on into the name and the header
  // What the walk meets after the unended list depends on the bytes of the following members, so
  // the test asks for some message and not a particular one.
  EXPECT_NE(bench::check_gauge_records(image, &r.g), "");
  r.g.mouse_rects = nullptr;
  const char* elsewhere = "Elsewhere";
  // A string literal lives outside the struct, so the name cannot be read and the message has to
  // do without the gauge's name.
  r.g.name = elsewhere;
  EXPECT_EQ(bench::check_gauge_records(image, &r.g), "gauge header without a readable name");
}

}  // namespace
}  // namespace bench_test
