// HSI and HSI SenseGps: horizontal situation indicators.  A compass card
// turns with the heading; over it a heading marker, a course pointer with
// its deviation bar, a TO/FROM pointer and a NAV warning flag; a
// glideslope needle with its flag at the left edge, a heading warning flag
// at the top; knobs for the course (nav 1's, as on VOR1) and the heading
// marker.  "HSI" works from nav 1; "HSI SenseGps" from the navigation
// source variables, and while the GPS drives the instruments shows them as
// they come, past the receiver's power and test handling.  The HSI never
// reverses its sensing: a back course is flown by setting the course
// pointer to it.
//
// Both come from one declaration, templates on the gauge; kVariables lists
// their differences.  Routines later in the tree use what earlier ones
// stored this update (heading, relative course, the valid flags).
//
// Reads:   Heading, HsiHeadingMarker, Nav1Course / NavSourceCourse,
//          Nav1CourseDeviation / NavSourceDeviation, Nav1Status /
//          NavSourceDeviationValid, Nav1ToFrom / NavSourceToFrom,
//          Nav1GlideslopeReceived / NavSourceGlideslopeValid,
//          Nav1GlideslopeDeviation / NavSourceGlideslope, NavSourceIsGps,
//          HeadingWarning; at pre-update the warning words HsiWarningAll,
//          HsiWarningNav, HsiWarningHeading and SupplyVoltage.
// Sends:   nothing itself; the host sends HeadingMarkerUp / Down and
//          Course1Down / Up from the knobs' rectangles.
// Shares:  reads nav_comm_state (nav 1 power, function selector at test).
#include "avionics/hsi.h"

#include <cmath>

#include "avionics/course.h"
#include "avionics/gauges.h"
#include "avionics/module_state.h"
#include "framework/declare.h"
#include "framework/hsi_state.h"
#include "framework/sim_names.h"

namespace avionics {
namespace hsi {

using namespace gauge;

namespace {

struct Variables {
  std::uint32_t course, deviation, valid, to_from, glideslope_valid, glideslope, gps;
  double deviation_scale, glideslope_scale, test_scale, parked_glideslope;
  bool sense_gps;
};

constexpr Variables kVariables[2] = {
    {simvar::kNav1Course, simvar::kNav1CourseDeviation, simvar::kNav1Status, simvar::kNav1ToFrom,
     simvar::kNav1GlideslopeReceived, simvar::kNav1GlideslopeDeviation, 0,
     -0.23622, 0.283333, 127, 236.47058823529412, false},
    {simvar::kNavSourceCourse, simvar::kNavSourceDeviation, simvar::kNavSourceDeviationValid, simvar::kNavSourceToFrom,
     simvar::kNavSourceGlideslopeValid, simvar::kNavSourceGlideslope, simvar::kNavSourceIsGps,
     -30, 34, 1, 1.9705882352941178, true},
};

// Each HSI's own state: what every HSI keeps, and the NAV validity and the
// TO/FROM reading as nav 1's handling leaves them (the deviation bar and
// the TO/FROM pointer work on them).
struct State : HsiState {
  std::int32_t nav_valid = 0;
  double to_from = 0;
};

constinit State state[2];

std::int32_t nav1_power() { return nav_radio_power(1); }
std::int32_t nav1_test() { return nav_function_selector(1) == 2; }

template <int G>
void GAUGE_CALL callback(GaugeHeader*, std::int32_t service, std::uintptr_t) {
  if (service != kPreUpdate) return;
  state[G].read_warnings();
}

template <int G>
double GAUGE_CALL card_update(GaugeNeedle* needle) {
  return state[G].card(needle->source.value.f);
}

template <int G>
double GAUGE_CALL heading_marker_update(GaugeNeedle* needle) {
  return state[G].heading_marker(needle->source.value.f);
}

template <int G>
double GAUGE_CALL course_pointer_update(GaugeNeedle* needle) {
  return state[G].course_pointer(needle->source.value.f);
}

// NAV flag: in view unless the signal is valid and nothing warns; nav 1's
// test shows it valid, its power off invalid.
template <int G>
double GAUGE_CALL nav_flag_update(GaugeNeedle* needle) {
  State& s = state[G];
  s.nav_valid = s.nav_validity(signal_valid(needle->source.value, kVariables[G].sense_gps), nav1_test(), nav1_power());
  return s.nav_flag(s.nav_valid);
}

// TO/FROM pointer: nav 1's reading (1 TO, 2 FROM) or the source's as it
// comes, through nav 1's power and test handling.
template <int G>
double GAUGE_CALL to_from_pointer_update(GaugeNeedle* needle) {
  State& s = state[G];
  s.to_from = to_from_received(needle->source.value.f, kVariables[G].sense_gps);
  to_from_flag(s.gps_drives, nav1_power(), nav1_test(), s.course, &s.to_from);
  return s.to_from_pointer(s.to_from);
}

template <int G>
double GAUGE_CALL deviation_bar_angle(GaugeSprite*) {
  return state[G].relative_course;
}

// The bar's y carries the GPS's drive flag ("HSI" declares none: 0).
template <int G>
double GAUGE_CALL gps_flag_update(GaugeSprite* sprite) {
  state[G].read_gps_drives(sprite->source_y.value.f);
  return 0;
}

template <int G>
double GAUGE_CALL deviation_bar_update(GaugeSprite* sprite) {
  State& s = state[G];
  return course_deviation(sprite->source_x.value.f, 0, kVariables[G].test_scale, s.gps_drives, nav1_power(),
                          nav1_test(), 0, s.course, &s.nav_valid);
}

template <int G>
double GAUGE_CALL heading_flag_update(GaugeIcon* icon) {
  return state[G].heading_flag(icon->source.value.i);
}

template <int G>
double GAUGE_CALL glideslope_flag_update(GaugeIcon* icon) {
  return state[G].glideslope_flag(icon->source.value.f, nav1_test(), nav1_power());
}

template <int G>
double GAUGE_CALL glideslope_update(GaugeSlider* slider) {
  return state[G].glideslope(slider->source_y.value.f, kVariables[G].parked_glideslope);
}

}  // namespace

template <int G>
constexpr ElementRows row{&Records<G>::gauge};
template <int G>
constexpr const Variables& kV = kVariables[G];
constexpr FailureRecord* kCardFailures = failures<fail(failkey::kElectrical, 1), fail(failkey::kHeadingCards, 1), fail(failkey::kGyroInstruments, 1)>;
constexpr FailureRecord* kNavFailures = failures<fail(failkey::kElectrical, 3), fail(failkey::kAvionics, 3), fail(failkey::kNav1, 3)>;
constexpr FailureRecord* kPointerFailures = failures<fail(failkey::kElectrical, 1), fail(failkey::kAvionics, 2)>;
constexpr FailureRecord* kBarFailures = failures<fail(failkey::kElectrical, 2), fail(failkey::kAvionics, 2), fail(failkey::kNav1, 2)>;

// clang-format off
//                                                                    bitmap pics position     pivot          flags   failures
template <int G> constinit GaugeStatic Records<G>::face            = row<G>.static_image(1110,        at(0, 0),                     0x4003, next_list<Records<G>::card>);
template <int G> constinit GaugeNeedle Records<G>::card            =   row<G>.needle(1120,            at(105, 112), pivot(80, 80),  0x4083, kCardFailures, var(simvar::kHeading, card_update<G>), linear, next_list<Records<G>::heading_marker>);
template <int G> constinit GaugeNeedle Records<G>::heading_marker  =     row<G>.needle(1140,          at(105, 112), pivot(8, 75),   0x4083, no_failures, var(simvar::kHsiHeadingMarker, heading_marker_update<G>), linear, next_list<Records<G>::to_from_pointer>);
template <int G> constinit GaugeNeedle Records<G>::to_from_pointer =       row<G>.needle(1130,        at(105, 112), pivot(12, 25),  0x4083, kNavFailures, var(kV<G>.to_from, to_from_pointer_update<G>), linear, next_list<Records<G>::nav_flag>);
template <int G> constinit GaugeNeedle Records<G>::nav_flag        =         row<G>.needle(1190,      at(105, 112), pivot(-9, 42),  0x4003, no_failures, var(kV<G>.valid, nav_flag_update<G>), linear, next_list<Records<G>::course_pointer>);
template <int G> constinit GaugeNeedle Records<G>::course_pointer  =           row<G>.needle(1150,    at(105, 112), pivot(80, 80),  0x4083, kPointerFailures, var(kV<G>.course, course_pointer_update<G>), linear, next_list<Records<G>::deviation_bar>);
template <int G> constinit GaugeSprite Records<G>::deviation_bar   =             row<G>.sprite(1160,  at(5, 10),    pivot(105, 112), 0x4083, kBarFailures,
                                                                                   var(kV<G>.deviation, deviation_bar_update<G>), kV<G>.deviation_scale,
                                                                                   var(kV<G>.gps, gps_flag_update<G>), 1,
                                                                                   var(kV<G>.course, deviation_bar_angle<G>), -1, 1.0f, 1.0f, next_list<Records<G>::heading_flag>);
template <int G> constinit GaugeIcon   Records<G>::heading_flag    =               row<G>.icon(1230, 1, at(135, 18),                  0x4003, no_failures, var(simvar::kHeadingWarning, heading_flag_update<G>), next_list<Records<G>::glideslope>);
template <int G> constinit GaugeSlider Records<G>::glideslope      =                 row<G>.slider(1180, at(14, 103),                 0x4083, kNavFailures, var(kV<G>.glideslope_valid), 0,
                                                                                       var(kV<G>.glideslope, glideslope_update<G>), kV<G>.glideslope_scale, next_list<Records<G>::glideslope_flag>);
template <int G> constinit GaugeIcon   Records<G>::glideslope_flag =                   row<G>.icon(1170, 1, at(16, 88),               0x4003, no_failures, var(kV<G>.glideslope_valid, glideslope_flag_update<G>), next_list<Records<G>::bezel>);
template <int G> constinit GaugeStatic Records<G>::bezel           =                     row<G>.static_image(1210, at(0, 0),          0x3, next_list<Records<G>::course_knob>);
template <int G> constinit GaugeNeedle Records<G>::course_knob     =                       row<G>.needle(1220, at(22, 187), pivot(22, 22), 0x83, no_failures, var(simvar::kNav1Course), linear, next_list<Records<G>::heading_knob>);
template <int G> constinit GaugeNeedle Records<G>::heading_knob    =                         with_special_flags(row<G>.needle(1200, at(187, 187), pivot(22, 22), 0x83, no_failures, var(simvar::kHsiHeadingMarker)), 2);

constexpr std::uint32_t kHelp = 43830, kHeadingKnobHelp = 43827, kCourseKnobHelp = 43832;
template <int G> constinit MouseRect Records<G>::mouse_rects[] = {
    whole_gauge(kHelp),
      mouse_parent(166, 166, 41, 41, kHeadingKnobHelp),
        mouse_event(0, 0, 20, 41,  kCursorDecrease, kMouseLeftClick | kMouseRepeat, keyevent::kHeadingMarkerDown),
        mouse_event(20, 0, 20, 41, kCursorIncrease, kMouseLeftClick | kMouseRepeat, keyevent::kHeadingMarkerUp),
      parent_end(),
      mouse_parent(4, 166, 41, 41, kCourseKnobHelp),
        mouse_event(0, 0, 20, 41,  kCursorDecrease, kMouseLeftClick | kMouseRepeat, keyevent::kCourse1Down),
        mouse_event(20, 0, 20, 41, kCursorIncrease, kMouseLeftClick | kMouseRepeat, keyevent::kCourse1Up),
      parent_end(),
    parent_end(),
    list_end(),
};
// clang-format on

template <int G>
constinit GaugeHeader Records<G>::gauge = gauge_header(kPublishedGauges[Records<G>::kPublished], root<Records<G>::face>, mouse_rects, callback<G>);

template struct Records<0>;
template struct Records<1>;

}  // namespace hsi
}  // namespace avionics
