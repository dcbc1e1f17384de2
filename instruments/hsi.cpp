// HSI: the instrument panel's horizontal situation indicator.  A compass
// card turns with the heading; over it a heading marker, a TO/FROM arrow, a
// NAV warning flag, a course pointer with its deviation bar; a glideslope
// pointer with its flag at the left edge, a heading warning flag at the
// top; knobs for the course and the heading marker.  It shows the host's
// navigation source variables as they come: the host feeds them from the
// nav receiver or from the GPS as the navigation source switch says.
//
// The routines share one small state, the heading, the course relative to
// it, the source and the glideslope's validity, each reading what was last
// stored: in drawing order the TO/FROM arrow and the NAV flag use the
// relative course of the previous update, the glideslope pointer the
// validity the GS flag stored in the previous update.
//
// Reads:   Heading, HsiHeadingMarker, NavSourceToFrom,
//          NavSourceDeviationValid, NavSourceCourse, NavSourceDeviation,
//          NavSourceIsGps, HeadingWarning, NavSourceGlideslope,
//          NavSourceGlideslopeValid, Nav1Course (the course knob); at
//          pre-update the warning words HsiWarningAll, HsiWarningNav,
//          HsiWarningHeading and the SupplyVoltage.
// Sends:   nothing itself; the host sends HeadingMarkerDown / Up and
//          Course1Down / Up from the knobs' halves, repeating while held.
// Shares:  nothing; its state is module-wide and private to this file.
#include "framework/declare.h"
#include "framework/hsi_state.h"
#include "framework/sim_names.h"
#include "framework/whole_number.h"
#include "instruments/gauges.h"

namespace instruments {
namespace hsi {

using namespace gauge;

namespace {

constexpr double kDeviationPixels = -30;   // full-scale deviation moves the bar 30 pixels
constexpr double kGlideslopePixels = 34;
constexpr double kParkedGlideslope = 1.9705882352941178;  // x 34: 67 pixels below the pointer's place
constexpr double kAgainstCourse = -1;      // the bar turns with the course pointer

// The HSI's state, one for the module.  It has no receiver of its own: the
// source variables come with the receiver's power and test already in them.
constinit HsiState state;

void GAUGE_CALL callback(GaugeHeader*, std::int32_t service, std::uintptr_t) {
  if (service != kPreUpdate) return;
  state.read_warnings();
}

double GAUGE_CALL card_update(GaugeNeedle* card) { return state.card(card->source.value.f); }

double GAUGE_CALL heading_marker_update(GaugeNeedle* marker) { return state.heading_marker(marker->source.value.f); }

double GAUGE_CALL to_from_update(GaugeNeedle* arrow) { return state.to_from_pointer(arrow->source.value.f); }

// In view (turned with the course) unless the signal is valid and nothing
// warns; the supply and the navigation warning count only for the receiver.
double GAUGE_CALL nav_flag_update(GaugeNeedle* flag) {
  return state.nav_flag(state.nav_validity(whole_number(flag->source.value.f)));
}

double GAUGE_CALL course_pointer_update(GaugeNeedle* pointer) { return state.course_pointer(pointer->source.value.f); }

double GAUGE_CALL deviation_update(GaugeSprite* bar) { return bar->source_x.value.f; }

// The bar's y carries the navigation source; the bar never moves along it.
double GAUGE_CALL source_update(GaugeSprite* bar) {
  state.read_gps_drives(bar->source_y.value.f);
  return 0;
}

double GAUGE_CALL bar_angle_update(GaugeSprite*) { return state.relative_course; }

double GAUGE_CALL heading_flag_update(GaugeIcon* flag) { return state.heading_flag(flag->source.value.i); }

double GAUGE_CALL glideslope_update(GaugeSlider* pointer) {
  return state.glideslope(pointer->source_y.value.f, kParkedGlideslope);
}

double GAUGE_CALL glideslope_flag_update(GaugeIcon* flag) { return state.glideslope_flag(flag->source.value.f); }

}  // namespace

extern GaugeHeader gauge;
extern GaugeStatic bezel;
extern GaugeNeedle card, heading_marker, to_from_arrow, nav_flag, course_pointer, course_knob, heading_knob;
extern GaugeSprite deviation_bar;
extern GaugeIcon heading_flag, glideslope_flag;
extern GaugeSlider glideslope;
constexpr ElementRows row{&gauge};
constexpr FailureRecord* kCardFailures =
    failures<fail(failkey::kElectrical, 1), fail(failkey::kHeadingCards, 1), fail(failkey::kGyroInstruments, 1)>;
constexpr FailureRecord* kNavFailures =
    failures<fail(failkey::kElectrical, 3), fail(failkey::kAvionics, 3), fail(failkey::kNav1, 3)>;
constexpr FailureRecord* kPointerFailures = failures<fail(failkey::kElectrical, 1), fail(failkey::kAvionics, 2)>;
constexpr FailureRecord* kBarFailures =
    failures<fail(failkey::kElectrical, 2), fail(failkey::kAvionics, 2), fail(failkey::kNav1, 2)>;

// clang-format off
//                                                  bitmap pics position      pivot / centre   flags   failures
constinit GaugeStatic face           = row.static_image(2310,      at(0, 0),                       0x4003, next_list<card>);
constinit GaugeNeedle card           =   row.needle(2320,          at(105, 112), pivot(80, 80),    0x4083, kCardFailures,
                                                    var(simvar::kHeading, card_update), linear, next_list<heading_marker>);
constinit GaugeNeedle heading_marker =     row.needle(2340,        at(105, 112), pivot(8, 75),     0x4083, no_failures,
                                                      var(simvar::kHsiHeadingMarker, heading_marker_update), linear,
                                                      next_list<to_from_arrow>);
constinit GaugeNeedle to_from_arrow  =       row.needle(2330,      at(105, 112), pivot(12, 25),    0x4083, kNavFailures,
                                                        var(simvar::kNavSourceToFrom, to_from_update), linear, next_list<nav_flag>);
constinit GaugeNeedle nav_flag       =         row.needle(2390,    at(105, 112), pivot(-9, 42),    0x4003, no_failures,
                                                          var(simvar::kNavSourceDeviationValid, nav_flag_update), linear,
                                                          next_list<course_pointer>);
constinit GaugeNeedle course_pointer =           row.needle(2350,  at(105, 112), pivot(80, 80),    0x4083, kPointerFailures,
                                                            var(simvar::kNavSourceCourse, course_pointer_update), linear,
                                                            next_list<deviation_bar>);
constinit GaugeSprite deviation_bar  =             row.sprite(2360, at(5, 10),   pivot(105, 112),  0x4083, kBarFailures,
                                                              var(simvar::kNavSourceDeviation, deviation_update), kDeviationPixels,
                                                              var(simvar::kNavSourceIsGps, source_update), 1.0,
                                                              var(simvar::kNavSourceCourse, bar_angle_update), kAgainstCourse,
                                                              1.0f, 1.0f, next_list<heading_flag>);
constinit GaugeIcon   heading_flag   =               row.icon(2430, 1, at(135, 18),                0x4003, no_failures,
                                                              var(simvar::kHeadingWarning, heading_flag_update), next_list<glideslope>);
constinit GaugeSlider glideslope     =                 row.slider(2380, at(14, 103),               0x4083, kNavFailures,
                                                                  var(simvar::kNavSourceGlideslopeValid), 0.0,
                                                                  var(simvar::kNavSourceGlideslope, glideslope_update), kGlideslopePixels,
                                                                  next_list<glideslope_flag>);
constinit GaugeIcon   glideslope_flag =                  row.icon(2370, 1, at(16, 88),             0x4003, no_failures,
                                                                  var(simvar::kNavSourceGlideslopeValid, glideslope_flag_update),
                                                                  next_list<bezel>);
constinit GaugeStatic bezel          =                     row.static_image(2410, at(0, 0),        0x3, next_list<course_knob>);
constinit GaugeNeedle course_knob    =                       row.needle(2420, at(22, 187), pivot(22, 22), 0x83, no_failures,
                                                                        var(simvar::kNav1Course), linear, next_list<heading_knob>);
constinit GaugeNeedle heading_knob   =                         with_special_flags(row.needle(2400, at(187, 187), pivot(22, 22), 0x83,
                                                                                             no_failures, var(simvar::kHsiHeadingMarker)), 2);

constexpr std::uint32_t kKnobFlags = kMouseLeftClick | kMouseRepeat;
constinit MouseRect mouse_rects[] = {
    whole_gauge(43830),
      mouse_parent(166, 166, 41, 41, 43827),
        mouse_event(0, 0, 20, 41,  kCursorDecrease, kKnobFlags, keyevent::kHeadingMarkerDown),
        mouse_event(20, 0, 20, 41, kCursorIncrease, kKnobFlags, keyevent::kHeadingMarkerUp),
      parent_end(),
      mouse_parent(4, 166, 41, 41, 43832),
        mouse_event(0, 0, 20, 41,  kCursorDecrease, kKnobFlags, keyevent::kCourse1Down),
        mouse_event(20, 0, 20, 41, kCursorIncrease, kKnobFlags, keyevent::kCourse1Up),
      parent_end(),
    parent_end(),
    list_end(),
};
// clang-format on

constinit GaugeHeader gauge = gauge_header(kPublishedGauges[kPublished], root<face>, mouse_rects, callback);

}  // namespace hsi
}  // namespace instruments
