// DME and DME_2: two identical DME indicators, each showing distance, ground
// speed and time to a station in three digital windows.  A mode button steps
// the source nav 1, hold, nav 2, hold.  In the nav modes the indicator shows
// the simulator's DME values for that receiver and makes it the simulator's
// DME source; in the hold modes it keeps the last station after the
// receiver is retuned: it remembers where the station is and works out
// distance, closure speed and time itself on the sphere.  A three-position
// switch turns it off, on, and tests the display ("888").  With SenseGps in
// its parameters it shows the GPS distance, speed and time while the GPS
// drives the navigation instruments; its parameters can also restyle the
// digits (font face, colour).
//
// Both gauges come from one declaration and one set of routines, templates
// on the gauge number (0 "DME", 1 "DME_2"); they differ only in their
// background and their own state.
//
// Reads:   DmeDistance, DmeGroundSpeed, DmeTime (the selected source),
//          DmeSource (the annunciator follows the simulator's choice),
//          RunningValue (the windows' change number in hold), PanelLights;
//          for the hold: Dme1Distance, Dme2Distance, Nav1StationBearing,
//          Nav2StationBearing, TrueHeading, AircraftLatitude,
//          AircraftLongitude, GroundSpeed; with SenseGps: NavSourceIsGps,
//          NavSourceDeviationValid, GpsGroundSpeed, GpsWaypointDistance,
//          GpsGroundTrack, GpsWaypointBearing.
// Sends:   DmeSelectNav1, DmeSelectNav2.
// Shares:  writes dme_hold (held stations and the hold solution), shared by
//          both DMEs; reads the nav/com radios' radio power.
#include <cmath>

#include "avionics/gauges.h"
#include "avionics/module_state.h"
#include "framework/declare.h"
#include "framework/parameters.h"
#include "framework/sim_names.h"
#include "framework/sim_units.h"
#include "framework/text_format.h"
#include "navmath/geometry.h"

namespace avionics {

DmeHoldState dme_hold;

namespace dme {

using namespace gauge;

namespace {

enum Mode : std::int32_t { kNav1 = 1, kHoldNav1 = 2, kNav2 = 3, kHoldNav2 = 4 };

constexpr std::int32_t kTestUpdates = 18;
constexpr double kKnotsPerMetrePerSecond = 0.00054 * 3600;
constexpr double kHoldRange = 390;                   // nm: a held station farther away blanks the windows
constexpr double kSlowestClosure = 1e-15;            // knots
constexpr double kLongestTime = 999;                 // minutes: no closure, or too slow to tell
constexpr double kLargestShown = 999;                // three digits

// ---------------------------------------------------------------------------
// Per-gauge state.

enum GpsRecord { kGpsDrives, kGpsValid, kGpsSpeed, kGpsDistance, kGpsTrack, kGpsBearing };

struct DmeState {
  std::int32_t mode = kNav2;
  std::int32_t power = 0;
  std::int32_t test = 0;
  std::int32_t test_counter = 0;
  std::int32_t sense_gps = 0;
  // Read at every pre-update while sense_gps is set.
  VariableRecord gps[6] = {{simvar::kNavSourceIsGps},   {simvar::kNavSourceDeviationValid},
                           {simvar::kGpsGroundSpeed},   {simvar::kGpsWaypointDistance},
                           {simvar::kGpsGroundTrack},   {simvar::kGpsWaypointBearing}};
};
DmeState dme_state[2];

template <int G>
DmeState& state() {
  return dme_state[G];
}

bool holding(std::int32_t mode) { return mode == kHoldNav1 || mode == kHoldNav2; }

bool gps_view(const DmeState& d) { return d.sense_gps != 0 && d.gps[kGpsDrives].value.f == 1.0; }
bool gps_valid(const DmeState& d) { return d.gps[kGpsValid].value.f == 1.0; }

// The GPS ground speed's share that closes on the active waypoint.
double gps_closure(const DmeState& d) {
  return std::cos(d.gps[kGpsBearing].value.f - d.gps[kGpsTrack].value.f) * d.gps[kGpsSpeed].value.f;
}

bool receiver_off(std::int32_t mode) {
  return mode == kNav1 || mode == kHoldNav1 ? nav_radio_power(1) == 0 : nav_radio_power(2) == 0;
}

// ---------------------------------------------------------------------------
// The station hold, shared by both gauges.

struct Position {
  double latitude, longitude;  // degrees
};
using Station = DmeHoldState::Station;

// The records dme_hold_update reads; the distances keep their last value so
// that a change shows.
VariableRecord dme1_distance{simvar::kDme1Distance}, nav1_bearing{simvar::kNav1StationBearing};
VariableRecord dme2_distance{simvar::kDme2Distance}, nav2_bearing{simvar::kNav2StationBearing};
VariableRecord true_heading{simvar::kTrueHeading}, aircraft_latitude{simvar::kAircraftLatitude},
    aircraft_longitude{simvar::kAircraftLongitude}, ground_speed{simvar::kGroundSpeed};

Position aircraft_position() {
  return {simunit::latitude_from_units(aircraft_latitude.value.f),
          simunit::longitude_from_units(aircraft_longitude.value.f)};
}

// The station lies `distance` along `course` from the aircraft.
void station_fix(Position aircraft, double distance, double course, bool skip, Station& station) {
  if (distance < 0 || skip) return;
  navmath::gc_destination(aircraft.latitude, aircraft.longitude, course, distance, &station.latitude,
                          &station.longitude);
}

void station_reset(double distance, bool active, Station& station) {
  if (distance <= 0 && active) station = {0, 0};
}

// Distance, closure speed and time from the aircraft to a held station.
void hold_solution(Position aircraft, double heading, const Station& station, double speed, bool active) {
  if (!active) return;
  double radial;
  const double d = navmath::gc_distance_radial(&radial, aircraft.latitude, aircraft.longitude, station.latitude,
                                               station.longitude);
  if (d > kHoldRange) {
    dme_hold.hold_distance = -1;
    dme_hold.hold_speed = 0;
    dme_hold.hold_time = kLongestTime;
    return;
  }
  dme_hold.hold_distance = d;
  dme_hold.hold_speed = std::fabs(std::cos((radial - heading) / navmath::DEG_PER_RADIAN) * speed);
  const double time = dme_hold.hold_speed > kSlowestClosure ? dme_hold.hold_distance / dme_hold.hold_speed * 60
                                                            : kLongestTime;
  dme_hold.hold_time = time > kLongestTime ? kLongestTime : time;
}

// Captures each station while its DME distance changes and the gauge is not
// holding it, and solves for the station held in `mode`.
void dme_hold_update(std::int32_t mode) {
  const double last_1 = dme1_distance.value.f;
  lookup_var(&dme1_distance);
  lookup_var(&nav1_bearing);
  const double last_2 = dme2_distance.value.f;
  lookup_var(&dme2_distance);
  lookup_var(&nav2_bearing);
  lookup_var(&true_heading);
  lookup_var(&aircraft_latitude);
  lookup_var(&aircraft_longitude);
  const Position aircraft = aircraft_position();
  const double heading = true_heading.value.f;
  Station* held = dme_hold.held_station;

  if (dme1_distance.value.f != last_1)
    station_fix(aircraft, dme1_distance.value.f, heading + nav1_bearing.value.f, mode == kHoldNav1, held[0]);
  if (dme2_distance.value.f != last_2)
    station_fix(aircraft, dme2_distance.value.f, heading + nav2_bearing.value.f, mode == kHoldNav2, held[1]);
  station_reset(dme1_distance.value.f, mode == kNav1, held[0]);
  station_reset(dme2_distance.value.f, mode == kNav2, held[1]);

  lookup_var(&ground_speed);
  const double knots = ground_speed.value.f * kKnotsPerMetrePerSecond;
  hold_solution(aircraft, heading, held[0], knots, mode == kHoldNav1);
  hold_solution(aircraft, heading, held[1], knots, mode == kHoldNav2);
}

// ---------------------------------------------------------------------------
// Gauge callback.

// The style parameters restyle the three windows: the first three entries
// of the lit face's list.
void apply_style_parameters(GaugeHeader* g) {
  const StyleParameters style = read_style_parameters(g->parameters);
  if (g->root == nullptr || *g->root == nullptr || (*g->root)->next == nullptr) return;
  ElementHeader* lit_face = (*g->root)->next[0];
  if (lit_face == nullptr || lit_face->next == nullptr) return;
  for (int i = 0; i < 3 && lit_face->next[i] != nullptr; ++i) {
    if (lit_face->next[i]->kind == kString) apply_style(style, reinterpret_cast<GaugeString*>(lit_face->next[i]));
  }
}

template <int G>
void GAUGE_CALL callback(GaugeHeader* g, std::int32_t service, std::uintptr_t) {
  DmeState& d = state<G>();
  if (service == kInstall) {
    d.sense_gps = has_parameter(g, "SenseGps");
    apply_style_parameters(g);
  } else if (service == kPreUpdate) {
    if (d.sense_gps) {
      for (VariableRecord& r : d.gps) lookup_var(&r);
    }
    dme_hold_update(d.mode);
  }
}

// ---------------------------------------------------------------------------
// Mouse routines.

template <int G>
std::int32_t GAUGE_CALL mode_click(MousePosition*, std::uint32_t) {
  DmeState& d = state<G>();
  if (d.power == 0 || gps_view(d)) return 0;
  if (d.mode == kHoldNav2) d.mode = 0;
  ++d.mode;
  if (d.mode == kNav1) trigger_key_event(keyevent::kDmeSelectNav1, 0);
  if (d.mode == kNav2) trigger_key_event(keyevent::kDmeSelectNav2, 0);
  return 0;
}

// Switching on from off always starts on nav 2.
void switch_on(DmeState& d) {
  if (d.power == 0) {
    trigger_key_event(keyevent::kDmeSelectNav2, 0);
    d.mode = kNav2;
  }
  d.power = 1;
}

template <int G>
std::int32_t GAUGE_CALL on_click(MousePosition*, std::uint32_t) {
  switch_on(state<G>());
  return 0;
}

template <int G>
std::int32_t GAUGE_CALL off_click(MousePosition*, std::uint32_t) {
  state<G>().power = 0;
  return 0;
}

template <int G>
std::int32_t GAUGE_CALL test_click(MousePosition*, std::uint32_t) {
  switch_on(state<G>());
  state<G>().test_counter = kTestUpdates;
  return 0;
}

// ---------------------------------------------------------------------------
// Element update routines.

double GAUGE_CALL lit_face_update(GaugeIcon* icon) { return icon->source.value.f - 1.0; }

// A window shows at most three digits: 999 stands for anything larger.
double three_digits(double b) { return b >= kLargestShown ? kLargestShown : b; }

// Distance: tenths below 100 nm (the decimal point lit between the second
// and third digit), whole miles from 100 up.  Below 0.95 nm a leading 0
// stands before the point (0.54 reads " 05"); from 0.95 the tenths round to
// 10 and print as " 10" (1.0).
void write_distance(char* text, std::size_t room, double b) {
  const double tenths = b * 10;
  if (tenths < 9.5) {
    format_text(text, room, " 0%1.0f", tenths);
  } else if (b < 100) {
    format_text(text, room, "%3.0f", three_digits(tenths));
  } else {
    format_text(text, room, "%3.0f", three_digits(b));
  }
}

enum Window { kDistance, kSpeed, kTime };

// One window's text.  b is the number shown and c its validity (blank when
// negative); the result r changes whenever the text does.
template <int G, Window W>
double GAUGE_CALL window_text(GaugeString* string) {
  const DmeState& d = state<G>();
  const double v = string->source[0].value.f;
  double b = v, c = string->source[1].value.f;
  double r = d.power + v + d.test;
  if (holding(d.mode)) {
    b = W == kDistance ? dme_hold.hold_distance : W == kSpeed ? dme_hold.hold_speed : dme_hold.hold_time;
    c = dme_hold.hold_distance;
    r = string->source[2].value.f;
  }
  char* text = string->text;
  const std::size_t room = string->max_length + 1;
  text[0] = '\0';
  if (d.power == 0) return r;
  if (d.test) {
    format_text(text, room, "888");
    return r;
  }
  if (gps_view(d)) {
    const double distance = d.gps[kGpsDistance].value.f;
    const double k = gps_closure(d);
    const double t = k > 0 ? 60 * distance / k : kLongestTime;
    b = W == kDistance ? distance : W == kSpeed ? std::fabs(k) : three_digits(t);
    r += b;
    c = gps_valid(d) ? distance : -1;
  } else if (receiver_off(d.mode)) {
    r += 1;
    c = -1;
  }
  if (c < 0) return r;
  if (W == kDistance) {
    write_distance(text, room, b);
  } else {
    format_text(text, room, "%3.0f", three_digits(b));
  }
  return r;
}

// Lit between the second and third digit while the distance is below 100.
template <int G>
double GAUGE_CALL decimal_point_update(GaugeIcon* icon) {
  const DmeState& d = state<G>();
  if (d.power == 0) return -1;
  if (d.test) return 0;
  double b = holding(d.mode) ? dme_hold.hold_distance : icon->source.value.f;
  if (gps_view(d)) {
    if (!gps_valid(d)) return -1;
    b = d.gps[kGpsDistance].value.f;
  } else if (receiver_off(d.mode)) {
    return -1;
  }
  return b >= 0 && b < 100 ? 0 : -1;
}

template <int G>
double GAUGE_CALL display_update(GaugeIcon*) {
  return state<G>().test || state<G>().power ? 0 : -1;
}

template <int G>
double GAUGE_CALL gps_lamp_update(GaugeIcon*) {
  const DmeState& d = state<G>();
  return d.power && (d.test || gps_view(d)) ? 0 : -1;
}

// The switch picture also runs the test: 0 off, 1 on, 2 test while the
// counter lasts.
template <int G>
double switch_picture() {
  DmeState& d = state<G>();
  d.test = 0;
  if (d.test_counter < 2) return d.power;
  --d.test_counter;
  d.test = 1;
  return 2;
}

template <int G>
double GAUGE_CALL switch_update(GaugeIcon*) {
  return switch_picture<G>();
}

template <int G>
double GAUGE_CALL lit_switch_update(GaugeIcon* icon) {
  return icon->source.value.f != 0 ? switch_picture<G>() : -1;
}

// Pictures: 0 nav 1, 1 hold, 2 nav 2, 3 all segments (test).  The mode
// follows the simulator's DME source when something else changed it.
template <int G>
double GAUGE_CALL annunciator_update(GaugeIcon* icon) {
  DmeState& d = state<G>();
  if (d.power == 0 || gps_view(d)) return -1;
  if (d.test) return icon->picture_count - 1.0;
  const std::int32_t source = icon->source.value.i;
  if (source == 1 && d.mode > kHoldNav1) d.mode = kNav1;
  if (source == 2 && d.mode < kNav2) d.mode = kNav2;
  return d.mode == kNav1 ? 0 : d.mode == kNav2 ? 2 : 1;
}

// ---------------------------------------------------------------------------
// Records.

constexpr std::int32_t kBackground[2] = {100, 130};
constexpr TextStyle kDmeText{"Quartz", 0x00C8C8, 0x000000, 0xFFFFFF};
constexpr FailureRecord* kD = failures<fail(failkey::kAvionics, 3)>;
constexpr FailureRecord* kLightsFailure = failures<fail(failkey::kElectrical, 2)>;

constexpr std::uint32_t kHelpGauge = 42756, kHelpDistance = 42758, kHelpSpeed = 42757, kHelpTime = 42759,
                        kHelpMode = 42760;
constexpr std::uint32_t kClick = kMouseLeftClick;

template <int G>
struct Elements {
  static GaugeStatic face;
  static GaugeIcon lit_face, decimal_point, display, gps_lamp, power_switch, lit_switch, annunciator;
  static GaugeString time_window, speed_window, distance_window;
  static MouseRect mouse_rects[];
};

template <int G> constexpr ElementRows row{&Records<G>::gauge};

// clang-format off
//                                                                    bitmap pics position      flags failures
template <int G> constinit GaugeStatic Elements<G>::face            = row<G>.static_image(kBackground[G], at(0, 0), 0x3, next_list<Elements<G>::lit_face>);
template <int G> constinit GaugeIcon   Elements<G>::lit_face        = row<G>.icon(130, 1,        at(0, 0),     0x7, kLightsFailure, var(simvar::kPanelLights, lit_face_update),
    next_list<Elements<G>::time_window, Elements<G>::speed_window, Elements<G>::distance_window, Elements<G>::display,
              Elements<G>::power_switch, Elements<G>::annunciator>);
template <int G> constinit GaugeString Elements<G>::time_window     = row<G>.string(at(77, 192), box(114, 42), 0x7, kD,
    text_vars(simvar::kDmeTime, simvar::kDmeDistance, simvar::kRunningValue), window_text<G, kTime>, kDmeText, 3);
template <int G> constinit GaugeString Elements<G>::speed_window    = row<G>.string(at(77, 125), box(114, 42), 0x7, kD,
    text_vars(simvar::kDmeGroundSpeed, simvar::kDmeDistance, simvar::kRunningValue), window_text<G, kSpeed>, kDmeText, 3);
template <int G> constinit GaugeString Elements<G>::distance_window = row<G>.string(at(77, 58), box(114, 42), 0x7, kD,
    text_vars(simvar::kDmeDistance, simvar::kDmeDistance, simvar::kRunningValue), window_text<G, kDistance>, kDmeText, 3,
    next_list<Elements<G>::decimal_point>);
template <int G> constinit GaugeIcon   Elements<G>::decimal_point   =   row<G>.icon(150, 1,      at(136, 89),  0x7, kD, var(simvar::kDmeDistance, decimal_point_update<G>));
template <int G> constinit GaugeIcon   Elements<G>::display         = row<G>.icon(110, 1,        at(0, 0),     0x7, kD, computed(display_update<G>), next_list<Elements<G>::gps_lamp>);
template <int G> constinit GaugeIcon   Elements<G>::gps_lamp        =   row<G>.icon(125, 1,      at(30, 88),   0x7, kD, var(simvar::kNavSourceIsGps, gps_lamp_update<G>));
template <int G> constinit GaugeIcon   Elements<G>::power_switch    = row<G>.icon(140, 3,        at(208, 208), 0x3, no_failures, computed(switch_update<G>), next_list<Elements<G>::lit_switch>);
template <int G> constinit GaugeIcon   Elements<G>::lit_switch      =   row<G>.icon(140, 3,      at(208, 208), 0x7, kLightsFailure, var(simvar::kPanelLights, lit_switch_update<G>));
template <int G> constinit GaugeIcon   Elements<G>::annunciator     = row<G>.icon(121, 4,        at(235, 59),  0x7, kD, var(simvar::kDmeSource, annunciator_update<G>));

template <int G> constinit MouseRect Elements<G>::mouse_rects[] = {
    whole_gauge(kHelpGauge),
      mouse_parent(77, 58, 114, 42, kHelpDistance),
      parent_end(),
      mouse_parent(77, 125, 114, 42, kHelpSpeed),
      parent_end(),
      mouse_parent(77, 192, 114, 42, kHelpTime),
      parent_end(),
      mouse_parent(200, 70, 22, 20, kHelpMode),
        mouse_call(0, 0, 22, 20,   kCursorPush,     kClick,                 mode_click<G>),
      parent_end(),
      mouse_parent(234, 194, 40, 60, 0),
        mouse_call(0, 0, 40, 20,   kCursorIncrease, kClick | kMouseRepeat,  test_click<G>),
        mouse_call(0, 20, 40, 20,  kCursorPush,     kClick,                 on_click<G>),
        mouse_call(0, 40, 40, 20,  kCursorDecrease, kClick,                 off_click<G>),
      parent_end(),
    parent_end(),
    list_end(),
};
// clang-format on

template struct Elements<0>;
template struct Elements<1>;

}  // namespace

template <int G>
constinit GaugeHeader Records<G>::gauge = gauge_header(kPublishedGauges[Records<G>::kPublished], root<Elements<G>::face>,
                                                       Elements<G>::mouse_rects, callback<G>);

template struct Records<0>;
template struct Records<1>;

}  // namespace dme
}  // namespace avionics
