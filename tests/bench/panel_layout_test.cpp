// Window pixels to gauge pixels: the gauge drawn on top at a point of a
// panel window's picture, scaled as the pictures draw it.
#include <optional>

#include "bench/output/panel_layout.h"
#include "bench_fixture.h"

namespace bench_test {
namespace {

class PanelLayoutTest : public BenchTest {
 protected:
  void SetUp() override {
    BenchTest::SetUp();
    // The test dial's background is 96 x 64: placement 0 twice its size,
    // placement 1 at its own size over placement 0's right edge.
    host->add_window(kWindow, true, "Test", 0, 0);
    host->place("Test_Gauges!Test Dial", std::nullopt, kWindow, 10, 20, 192);
    host->place("Test_Gauges!Test Dial", std::nullopt, kWindow, 196, 20, 96);
    host->add_window(kClosed, false, "Closed", 0, 0);
    host->place("Test_Gauges!Test Dial", std::nullopt, kClosed, 0, 0, 96);
  }
  static constexpr int kWindow = 7, kClosed = 8;
};

TEST_F(PanelLayoutTest, SizesFollowThePlacedWidthAndTheBackgroundsProportions) {
  EXPECT_EQ(host->placement(0).background, std::pair(96, 64));
  EXPECT_EQ(bench::placed_size(host->placement(0)), std::pair(192, 128));
  EXPECT_EQ(bench::placed_size(host->placement(1)), std::pair(96, 64));
  // Declared without a size: the extent of its gauges.
  EXPECT_EQ(bench::window_size(*host, kWindow), std::pair(292, 148));
}

TEST_F(PanelLayoutTest, WindowPixelsFindTheGaugeOnTopAndItsPixel) {
  struct Case {
    int x, y;
    std::optional<bench::GaugePoint> expected;
  };
  const Case cases[] = {
      {10, 20, bench::GaugePoint{0, 0, 0}},
      {11, 21, bench::GaugePoint{0, 0, 0}},     // the same gauge pixel, doubled
      {12, 20, bench::GaugePoint{0, 1, 0}},
      {175, 125, bench::GaugePoint{0, 82, 52}},
      {195, 30, bench::GaugePoint{0, 92, 5}},   // left of the overlap
      {196, 20, bench::GaugePoint{1, 0, 0}},    // placement 1 is drawn over placement 0
      {201, 147, bench::GaugePoint{0, 95, 63}}, // placement 0's last pixel, below placement 1
      {250, 100, std::nullopt},                 // below placement 1, right of placement 0
      {201, 83, bench::GaugePoint{1, 5, 63}},
      {9, 20, std::nullopt},
      {10, 148, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "window pixel " << c.x << "," << c.y);
    const auto g = bench::gauge_point(*host, kWindow, c.x, c.y);
    ASSERT_EQ(g.has_value(), c.expected.has_value());
    if (!g) continue;
    EXPECT_EQ(g->placement, c.expected->placement);
    EXPECT_EQ(g->x, c.expected->x);
    EXPECT_EQ(g->y, c.expected->y);
  }
  EXPECT_FALSE(bench::gauge_point(*host, kClosed, 5, 5)) << "a closed window shows no gauge";
}

TEST_F(PanelLayoutTest, ThePointerOnAScaledGaugeActsWhereItIsDrawn) {
  // The dial's increase button (gauge 80,50, 8 x 8) drawn twice as large.
  const auto g = bench::gauge_point(*host, kWindow, 10 + 2 * 82, 20 + 2 * 52);
  ASSERT_TRUE(g);
  EXPECT_EQ(host->pointer_at(g->placement, g->x, g->y).cursor, gauge::kCursorIncrease);
  events();
  host->click(g->placement, g->x, g->y);
  EXPECT_EQ(events(), (std::vector<Event>{{65000, 0}}));
  // A drag's end lies on the gauge it started on, even past its edge.
  const bench::GaugePoint end = bench::gauge_point_on(*host, 0, 10 + 2 * 100, 20 - 3);
  EXPECT_EQ(end.x, 100);
  EXPECT_EQ(end.y, -2);
}

}  // namespace
}  // namespace bench_test
