// A bench host over this build's modules, with helpers to read what the
// gauges did.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <vector>

#include "bench/host/host.h"
#include "framework/sim_names.h"
#include "tests/gauges_dir.h"

namespace bench_test {

inline constexpr std::uint32_t kCallbackEvent = 90000;
inline constexpr std::uint32_t kReadoutClickEvent = 90100;
inline constexpr std::uint32_t kTimerEvent = 90200;
inline constexpr std::uint32_t kDragEvent = 90300;

struct Event {
  std::uint32_t event, parameter;
  bool operator==(const Event&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const Event& e) {
  return out << "{" << e.event << ", " << e.parameter << "}";
}

// A click on a gauge's rectangle: the key event it sends with parameter 0
// (none when 0), and the cursor and help the host shows there.
struct RectangleCase {
  const char* what;
  int placement, x, y;
  std::uint32_t event;
  std::int32_t cursor;
  std::uint32_t help;
};

// A point of a control and the cursor the host shows over it.
struct CursorAt {
  int x, y;
  std::int32_t cursor;
};

class BenchTest : public ::testing::Test {
 protected:
  void SetUp() override { host = std::make_unique<bench::Host>(test_gauges_dir()); }
  void TearDown() override { host.reset(); }

  // Key events since the last call, without their times.
  std::vector<Event> events() {
    std::vector<Event> out;
    for (const auto& e : host->take_events()) out.push_back({e.event, e.parameter});
    return out;
  }
  // A variable read as a gauge makes it, through the service table.
  void lookup_var(gauge::VariableRecord* record) {
    reinterpret_cast<gauge::LookupVarService>(host->service_table()->slot[gauge::kSlotLookupVar])(record);
  }
  const bench::ElementState& element(int placement, int index) {
    return host->placement(placement).elements.at(static_cast<std::size_t>(index));
  }

  // Clicks the case's point and checks what the rectangle there did and shows.
  void expect_rectangle(const RectangleCase& c) {
    host->click(c.placement, c.x, c.y);
    const std::vector<Event> expected = c.event == 0 ? std::vector<Event>() : std::vector<Event>{{c.event, 0}};
    EXPECT_EQ(events(), expected) << c.what;
    EXPECT_EQ(host->pointer_at(c.placement, c.x, c.y).cursor, c.cursor) << c.what;
    EXPECT_EQ(host->pointer_at(c.placement, c.x, c.y).help, c.help) << c.what;
  }
  // The help a placement shows at a point of its face, the cursors of its
  // controls, and no cursor at that point of the face.
  void expect_help_and_cursors(int placement, int face_x, int face_y, std::uint32_t help,
                               std::initializer_list<CursorAt> controls) {
    EXPECT_EQ(host->pointer_at(placement, face_x, face_y).help, help);
    for (const CursorAt& c : controls)
      EXPECT_EQ(host->pointer_at(placement, c.x, c.y).cursor, c.cursor) << "at " << c.x << ", " << c.y;
    EXPECT_EQ(host->pointer_at(placement, face_x, face_y).cursor, gauge::kCursorNone);
  }

  // The GPS driving the navigation instruments: the source's values pinned,
  // its deviation and glideslope valid.
  void pin_gps_source(double deviation, double glideslope, double to_from, double course) {
    auto& v = host->variables();
    v.pin(simvar::kNavSourceIsGps, 1);
    v.pin(simvar::kNavSourceDeviation, deviation);
    v.pin(simvar::kNavSourceDeviationValid, 1);
    v.pin(simvar::kNavSourceGlideslope, glideslope);
    v.pin(simvar::kNavSourceGlideslopeValid, 1);
    v.pin(simvar::kNavSourceToFrom, to_from);
    v.pin(simvar::kNavSourceCourse, course);
  }

  std::unique_ptr<bench::Host> host;
};

}  // namespace bench_test
