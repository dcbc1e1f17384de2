// VOR1, VOR1 SenseGps and VOR2: course deviation indicators.  A course card
// turned by the course knob (OBS), a deviation needle, a TO/FROM window,
// small lamps for a localizer frequency and for back course; they follow
// their receiver's power switch and test position on the nav/com radio.
// The VOR1 indicators add a glideslope needle with its flag, and a course
// knob with two more positions that slew the card onto the radial the
// aircraft is on (-1, following it) or onto its reciprocal (+1, once).
// VOR1 SenseGps reads the navigation source variables instead of nav 1's,
// and while the GPS drives the instruments shows them as they come, with a
// GPS lamp.
//
// The three indicators share their routines, templates on the indicator
// (kVor1, kVor1Gps, kVor2); kIndicator lists their differences.
//
// Reads:   Nav1Frequency / Nav2Frequency (lamps), Nav1Radial, Nav1Course /
//          Nav2Course (card, knob needles, copied at pre-update), the
//          deviation, status, TO/FROM and glideslope variables of nav 1 or
//          nav 2 (VOR1, VOR2) or the navigation source (VOR1 SenseGps:
//          NavSourceDeviation, NavSourceDeviationValid, NavSourceGlideslope,
//          NavSourceGlideslopeValid, NavSourceToFrom, NavSourceCourse,
//          NavSourceIsGps), SupplyVoltage (the slew runs from 20 V),
//          PanelLights (lit lamp).
// Sends:   Course1Set while the knob slews the card; the host sends
//          Course1Down / Course1Up (Course2Down / Course2Up on VOR2) from the
//          course knob's outer rectangles.
// Shares:  reads nav_comm_state (radio power, function selector at test),
//          autopilot_head.back_course_selector and lamp_test; its own state
//          is its own.
#include "avionics/course_indicators.h"

#include <cmath>

#include "avionics/course.h"
#include "avionics/gauges.h"
#include "avionics/module_state.h"
#include "framework/declare.h"
#include "framework/sim_names.h"
#include "framework/sim_units.h"
#include "navmath/encodings.h"

namespace avionics {
namespace course_indicators {

using namespace gauge;

struct Differences {
  int radio;                            // the nav receiver: 1 or 2
  bool sense_gps;                       // reads the navigation source variables
  std::uint32_t course_variable;        // the OBS copied at pre-update
  std::int32_t back_course_selector;    // the autopilot's selector value for this receiver
  double parked_deviation;              // 91 pixels right at the slider's scale
  double test_scale;                    // full-scale test deflection before the slider's scale
  double parked_glideslope;             // 89 pixels up at the slider's scale
};

constexpr Differences kIndicator[3] = {
    {1, false, simvar::kNav1Course, 1, 199.25862068965517, 127, -184.13793103448276},
    {1, true, simvar::kNav1Course, 1, 1.5689655172413792, 1, -1.5344827586206897},
    {2, false, simvar::kNav2Course, 2, 199.25862068965517, 127, 0},
};

constexpr double kSlewVolts = 20;                // the slew needs this supply
constexpr double kKnobTurn = -3;                 // the knob picture turns this much a degree of course
// The deviation needle carries the receiver's status word as its y value,
// for its routine to read; scaled by 0 so the word (8 without a signal,
// 0x80 on a localizer) never moves the needle down the face.
constexpr double kStatusScale = 0;

// Each indicator's own state.
struct IndicatorState {
  std::int32_t gps_drives = 0;        // VOR1 SenseGps only sets it
  std::int32_t reverse_sensing = 0;   // back course on this receiver: deviation negated
  std::int32_t localizer = 0;         // the tuned frequency is a localizer
  std::int32_t nav_valid = 0;
  std::int32_t glideslope_valid = 0;
  double to_from = 0;                 // 1 TO, -1 FROM, 0 none
  double course_knob = 0;             // -1, 0 or +1
  double obs_copy = 0;                // the course read at pre-update
  double obs_target = 0;              // the course being slewed
};

namespace {

constinit IndicatorState state[3];

template <int G>
std::int32_t power() {
  return nav_radio_power(kIndicator[G].radio);
}
template <int G>
std::int32_t test() {
  return nav_function_selector(kIndicator[G].radio) == 2;
}

template <int G>
void GAUGE_CALL callback(GaugeHeader*, std::int32_t service, std::uintptr_t) {
  if (service != kPreUpdate) return;
  IndicatorState& s = state[G];
  s.obs_copy = read_float(kIndicator[G].course_variable);
  if constexpr (G == kVor2) return;
  if (read_float(simvar::kSupplyVoltage) < kSlewVolts) return;
  const double radial = simunit::radial_from_units(read_float(simvar::kNav1Radial));
  const double step = obs_slew(s.gps_drives, s.localizer, s.nav_valid, test<G>(), radial, &s.course_knob, &s.obs_target);
  if (step != 0) trigger_key_event(keyevent::kCourse1Set, static_cast<std::uint32_t>(std::lround(s.obs_target)));
}

// The course knob's two extra positions: left to -1 (follow the radial),
// right to +1 (turn to the reciprocal); both start from the course shown.
template <int G>
std::int32_t GAUGE_CALL knob_left(MousePosition*, std::uint32_t) {
  IndicatorState& s = state[G];
  if (s.course_knob > -1) s.course_knob -= 1;
  s.obs_target = s.obs_copy;
  return 0;
}
template <int G>
std::int32_t GAUGE_CALL knob_right(MousePosition*, std::uint32_t) {
  IndicatorState& s = state[G];
  if (s.course_knob < 1) s.course_knob += 1;
  s.obs_target = s.obs_copy;
  return 0;
}

// Deviation needle: its x value through course_deviation; validity from
// the receiver's status word (its y variable) or the source's valid flag.
template <int G>
double GAUGE_CALL deviation_update(GaugeSlider* slider) {
  IndicatorState& s = state[G];
  s.nav_valid = signal_valid(slider->source_y.value, kIndicator[G].sense_gps);
  return course_deviation(slider->source_x.value.f, kIndicator[G].parked_deviation, kIndicator[G].test_scale,
                          s.gps_drives, power<G>(), test<G>(), s.reverse_sensing, s.obs_copy, &s.nav_valid);
}

// The cover over the glideslope flag shows while the glideslope is
// received.  While the GPS drives, the cover follows the source's valid
// flag but the needle stays parked: the GPS gives no vertical guidance.
template <int G>
double GAUGE_CALL glideslope_cover_update(GaugeIcon* icon) {
  IndicatorState& s = state[G];
  const double received = icon->source.value.f;
  s.glideslope_valid = 0;
  if (s.gps_drives) return received - 1;
  if (!power<G>() || test<G>()) return -1;
  s.glideslope_valid = whole_number(received);
  return received - 1;
}

template <int G>
double GAUGE_CALL glideslope_update(GaugeSlider* slider) {
  return state[G].glideslope_valid ? slider->source_y.value.f : kIndicator[G].parked_glideslope;
}

// TO/FROM: picture 0 FROM, 1 TO; none shows the window's flag.
template <int G>
double GAUGE_CALL to_from_update(GaugeIcon* icon) {
  IndicatorState& s = state[G];
  s.to_from = to_from_received(icon->source.value.f, kIndicator[G].sense_gps);
  to_from_flag(s.gps_drives, power<G>(), test<G>(), s.obs_copy, &s.to_from);
  return s.to_from == -1 ? 0 : s.to_from == 1 ? 1 : -1;
}

// Localizer lamp: a frequency below 112.00 MHz with an odd tenths digit.
template <int G>
double localizer_lamp(std::uint32_t frequency) {
  IndicatorState& s = state[G];
  if (lamp_test) return 0;
  s.localizer = 0;
  if (s.gps_drives || !power<G>() || test<G>()) return -1;
  if (navmath::is_localizer_frequency(frequency)) {
    s.localizer = 1;
    return 0;
  }
  return -1;
}

template <int G>
double GAUGE_CALL localizer_lamp_update(GaugeIcon* icon) {
  return localizer_lamp<G>(static_cast<std::uint32_t>(icon->source.value.i));
}

// Back course lamp: a localizer on the receiver the autopilot's back-course
// selector names; it also reverses the deviation needle.
template <int G>
double GAUGE_CALL back_course_lamp_update(GaugeIcon* icon) {
  IndicatorState& s = state[G];
  const double r = localizer_lamp<G>(static_cast<std::uint32_t>(icon->source.value.i));
  if (lamp_test) return 0;
  s.reverse_sensing = 0;
  if (autopilot_head.back_course_selector != kIndicator[G].back_course_selector) return -1;
  if (r == 0) s.reverse_sensing = 1;
  return r;
}

template <int G>
double GAUGE_CALL slew_lamp_update(GaugeIcon*) {
  const IndicatorState& s = state[G];
  if (lamp_test) return 0;
  if (s.gps_drives || !power<G>()) return -1;
  return s.course_knob != 0 ? 0 : -1;
}

// GPS lamp: lit while the GPS drives the instruments, which it records.
template <int G>
double GAUGE_CALL gps_lamp_update(GaugeIcon* icon) {
  if (lamp_test) return 0;
  const double source = icon->source.value.f;
  state[G].gps_drives = source == 1.0;
  return source - 1;
}

double GAUGE_CALL lit_lamp_update(GaugeIcon* icon) { return icon->source.value.f - 1.0; }

// The knob pictures: the one for the knob's position shows, turned with the
// course.
template <int G, int Position>
double GAUGE_CALL knob_update(GaugeNeedle* needle) {
  const bool shown = state[G].course_knob == Position;
  needle->header.image_flags = shown ? needle->header.image_flags & ~kHidden : needle->header.image_flags | kHidden;
  return needle->source.value.f * kKnobTurn;
}

double GAUGE_CALL vor2_knob_update(GaugeNeedle* needle) { return needle->source.value.f * kKnobTurn; }

}  // namespace

// ---------------------------------------------------------------------------
// VOR1 and VOR1 SenseGps: one declaration, the variables and the GPS lamp
// chosen by the indicator.

template <int G>
struct Vor1Variables;
template <>
struct Vor1Variables<kVor1> {
  static constexpr std::uint32_t deviation = simvar::kNav1CourseDeviation, valid = simvar::kNav1Status,
                                 glideslope = simvar::kNav1GlideslopeDeviation,
                                 glideslope_valid = simvar::kNav1GlideslopeReceived, to_from = simvar::kNav1ToFrom,
                                 card = simvar::kNav1Course;
  static constexpr double deviation_scale = 0.456693, glideslope_scale = 0.483333;
  static constexpr double valid_scale = kStatusScale;
};
template <>
struct Vor1Variables<kVor1Gps> {
  static constexpr std::uint32_t deviation = simvar::kNavSourceDeviation, valid = simvar::kNavSourceDeviationValid,
                                 glideslope = simvar::kNavSourceGlideslope,
                                 glideslope_valid = simvar::kNavSourceGlideslopeValid,
                                 to_from = simvar::kNavSourceToFrom, card = simvar::kNavSourceCourse;
  static constexpr double deviation_scale = 58, glideslope_scale = 58;
  static constexpr double valid_scale = 1;
};

template <int G>
constexpr ElementRows vor1_row{&Vor1<G>::gauge};
template <int G>
constexpr FailureRecord* kVor1Failures =
    failures<fail(failkey::kElectrical, 3), fail(failkey::kAvionics, 3), fail(failkey::kNav1, 3)>;
template <int G>
constexpr std::int32_t kVor1Face = G == kVor1 ? 1410 : 1420;
// The slew lamp leads to the GPS lamp on VOR1 SenseGps, else straight to
// the TO/FROM window.
template <int G>
constexpr ElementHeader** after_slew_lamp() {
  if constexpr (G == kVor1Gps) {
    return next_list<Vor1<G>::gps_lamp>;
  } else {
    return next_list<Vor1<G>::to_from_window>;
  }
}

// clang-format off
//                                                                       bitmap pics position     flags   failures
template <int G> constinit GaugeStatic Vor1<G>::face             = vor1_row<G>.static_image(kVor1Face<G>,           at(0, 0),     0x4003, next_list<Vor1<G>::back_course_lamp>);
template <int G> constinit GaugeIcon   Vor1<G>::back_course_lamp =   vor1_row<G>.icon(1470, 1,               at(123, 105), 0x7, kVor1Failures<G>, var(simvar::kNav1Frequency, back_course_lamp_update<G>), next_list<Vor1<G>::localizer_lamp>);
template <int G> constinit GaugeIcon   Vor1<G>::localizer_lamp   =     vor1_row<G>.icon(1480, 1,             at(123, 125), 0x7, kVor1Failures<G>, var(simvar::kNav1Frequency, localizer_lamp_update<G>), next_list<Vor1<G>::slew_lamp>);
template <int G> constinit GaugeIcon   Vor1<G>::slew_lamp        =       vor1_row<G>.icon(1490, 1,           at(123, 165), 0x7, kVor1Failures<G>, var(simvar::kNav1Frequency, slew_lamp_update<G>), after_slew_lamp<G>());
template <int G> constinit GaugeIcon   Vor1<G>::gps_lamp         =         vor1_row<G>.icon(1490, 1,         at(123, 185), 0x7, kVor1Failures<G>, var(simvar::kNavSourceIsGps, gps_lamp_update<G>), next_list<Vor1<G>::to_from_window>);
template <int G> constinit GaugeStatic Vor1<G>::to_from_window   =         vor1_row<G>.static_image(1450,    at(179, 163), 0x4003, next_list<Vor1<G>::to_from>);
template <int G> constinit GaugeIcon   Vor1<G>::to_from          =           vor1_row<G>.icon(1460, 2,       at(179, 163), 0x4003, kVor1Failures<G>, var(Vor1Variables<G>::to_from, to_from_update<G>), next_list<Vor1<G>::glideslope_flag>);
template <int G> constinit GaugeStatic Vor1<G>::glideslope_flag  =             vor1_row<G>.static_image(1430, at(168, 104), 0x4003, next_list<Vor1<G>::glideslope_cover>);
template <int G> constinit GaugeIcon   Vor1<G>::glideslope_cover =               vor1_row<G>.icon(1440, 1,   at(168, 104), 0x4003, kVor1Failures<G>, var(Vor1Variables<G>::glideslope_valid, glideslope_cover_update<G>), next_list<Vor1<G>::deviation>);
template <int G> constinit GaugeSlider Vor1<G>::deviation        =                 vor1_row<G>.slider(2010,  at(149, 82),  0x4083, kVor1Failures<G>, var(Vor1Variables<G>::deviation, deviation_update<G>), Vor1Variables<G>::deviation_scale,
                                                                                                                   var(Vor1Variables<G>::valid), Vor1Variables<G>::valid_scale, next_list<Vor1<G>::glideslope>);
template <int G> constinit GaugeSlider Vor1<G>::glideslope       =                   vor1_row<G>.slider(2020, at(15, 149), 0x4083, kVor1Failures<G>, var(Vor1Variables<G>::glideslope_valid), 1,
                                                                                                                   var(Vor1Variables<G>::glideslope, glideslope_update<G>), Vor1Variables<G>::glideslope_scale, next_list<Vor1<G>::card>);
template <int G> constinit GaugeSprite Vor1<G>::card             =                     vor1_row<G>.sprite(2030, at(0, 0), pivot(150, 150), 0x4083, no_failures, no_source, 1, no_source, 1,
                                                                                                                   var(Vor1Variables<G>::card), 1, 1.0f, 1.0f, next_list<Vor1<G>::lit_lamp>);
template <int G> constinit GaugeIcon   Vor1<G>::lit_lamp         =                       vor1_row<G>.icon(2050, 1, at(145, 238), 0x7, failures<fail(failkey::kElectrical, 2)>, var(simvar::kPanelLights, lit_lamp_update), next_list<Vor1<G>::bezel>);
template <int G> constinit GaugeStatic Vor1<G>::bezel            =                         vor1_row<G>.static_image(2060, at(0, 0), 0x3, next_list<Vor1<G>::knob>);
template <int G> constinit GaugeNeedle Vor1<G>::knob             =                           vor1_row<G>.needle(2080, at(42, 258), pivot(31, 31), 0x83, no_failures, var(simvar::kNav1Course, knob_update<G, 0>), linear, next_list<Vor1<G>::knob_right_picture>);
template <int G> constinit GaugeNeedle Vor1<G>::knob_right_picture =                           vor1_row<G>.needle(2080, at(46, 254), pivot(31, 31), 0x83, no_failures, var(simvar::kNav1Course, knob_update<G, 1>), linear, next_list<Vor1<G>::knob_left_picture>);
template <int G> constinit GaugeNeedle Vor1<G>::knob_left_picture  =                             vor1_row<G>.needle(2080, at(38, 262), pivot(31, 31), 0x83, no_failures, var(simvar::kNav1Course, knob_update<G, -1>));

constexpr std::uint32_t kVor1Help = 43890, kVor1KnobHelp = 43891;
template <int G> constinit MouseRect Vor1<G>::mouse_rects[] = {
    whole_gauge(kVor1Help),
      mouse_parent(0, 227, 16, 62, kVor1KnobHelp),
        mouse_event(0, 0, 16, 62,  kCursorDecrease, kMouseLeftClick | kMouseRepeat, keyevent::kCourse1Down),
      parent_end(),
      mouse_parent(68, 227, 16, 62, kVor1KnobHelp),
        mouse_event(0, 0, 16, 62,  kCursorIncrease, kMouseLeftClick | kMouseRepeat, keyevent::kCourse1Up),
      parent_end(),
      mouse_parent(22, 238, 40, 40, kVor1Help),
        mouse_call(0, 0, 20, 40,   kCursorDecrease, kMouseLeftClick | kMouseRepeat, knob_left<G>),
        mouse_call(20, 0, 20, 40,  kCursorIncrease, kMouseLeftClick, knob_right<G>),
      parent_end(),
    parent_end(),
    list_end(),
};
// clang-format on

template <int G>
constinit GaugeHeader Vor1<G>::gauge =
    gauge_header(kPublishedGauges[Vor1<G>::kPublished], root<Vor1<G>::face>, mouse_rects,
                 callback<G>);

template struct Vor1<kVor1>;
template struct Vor1<kVor1Gps>;

// ---------------------------------------------------------------------------
// VOR2: nav 2, no glideslope, no slew.

namespace vor2_records {

extern GaugeStatic face, to_from_window, bezel;
extern GaugeIcon back_course_lamp, localizer_lamp, to_from, lit_lamp;
extern GaugeSlider deviation;
extern GaugeSprite card;
extern GaugeNeedle knob;
constexpr ElementRows row{&gauge};
constexpr FailureRecord* kF = failures<fail(failkey::kElectrical, 3), fail(failkey::kAvionics, 3), fail(failkey::kNav2, 3)>;

// clang-format off
//                                                         bitmap pics position     flags   failures
constinit GaugeStatic face             = row.static_image(1400,        at(0, 0),     0x4003, next_list<back_course_lamp>);
constinit GaugeIcon   back_course_lamp =   row.icon(1470, 1,            at(123, 105), 0x7, kF, var(simvar::kNav2Frequency, back_course_lamp_update<kVor2>), next_list<localizer_lamp>);
constinit GaugeIcon   localizer_lamp   =     row.icon(1480, 1,          at(123, 125), 0x7, kF, var(simvar::kNav2Frequency, localizer_lamp_update<kVor2>), next_list<to_from_window>);
constinit GaugeStatic to_from_window   =       row.static_image(1450,   at(179, 163), 0x4003, next_list<to_from>);
constinit GaugeIcon   to_from          =         row.icon(1460, 2,      at(179, 163), 0x4003, kF, var(simvar::kNav2ToFrom, to_from_update<kVor2>), next_list<deviation>);
constinit GaugeSlider deviation        =           row.slider(2010,     at(149, 82),  0x4083, kF, var(simvar::kNav2CourseDeviation, deviation_update<kVor2>), 0.456693,
                                                                                              var(simvar::kNav2Status), kStatusScale, next_list<card>);
constinit GaugeSprite card             =             row.sprite(2030,   at(0, 0), pivot(150, 150), 0x4083, no_failures, no_source, 1, no_source, 1,
                                                                                              var(simvar::kNav2Course), 1, 1.0f, 1.0f, next_list<lit_lamp>);
constinit GaugeIcon   lit_lamp         =               row.icon(2050, 1, at(145, 238), 0x7, failures<fail(failkey::kElectrical, 2)>, var(simvar::kPanelLights, lit_lamp_update), next_list<bezel>);
constinit GaugeStatic bezel            =                 row.static_image(2060, at(0, 0), 0x3, next_list<knob>);
constinit GaugeNeedle knob             =                   row.needle(2070, at(42, 258), pivot(31, 31), 0x83, no_failures, var(simvar::kNav2Course, vor2_knob_update));

constexpr std::uint32_t kHelp = 43892, kKnobHelp = 43893;
constinit MouseRect mouse_rects[] = {
    whole_gauge(kHelp),
      mouse_parent(0, 227, 16, 62, kKnobHelp),
        mouse_event(0, 0, 16, 62,  kCursorDecrease, kMouseLeftClick | kMouseRepeat, keyevent::kCourse2Down),
      parent_end(),
      mouse_parent(68, 227, 16, 62, kKnobHelp),
        mouse_event(0, 0, 16, 62,  kCursorIncrease, kMouseLeftClick | kMouseRepeat, keyevent::kCourse2Up),
      parent_end(),
      mouse_parent(22, 238, 40, 40, kKnobHelp),
        mouse_event(0, 0, 20, 40,  kCursorDecrease, kMouseLeftClick | kMouseRepeat, keyevent::kCourse2Down),
        mouse_event(20, 0, 20, 40, kCursorIncrease, kMouseLeftClick | kMouseRepeat, keyevent::kCourse2Up),
      parent_end(),
    parent_end(),
    list_end(),
};
// clang-format on

constinit GaugeHeader gauge = gauge_header(kPublishedGauges[kPublished], root<face>, mouse_rects, callback<kVor2>);

}  // namespace vor2_records

}  // namespace course_indicators
}  // namespace avionics
