// Radio_Alt_Octogon: the radio altimeter.  A pointer shows the height above
// the ground over a scale from 0 to 2500 ft, expanded below 500 ft; a marker
// shows the decision height set with the knob at the lower left, and a lamp
// lights at or below it.  Both needles turn through one table (scales.h).
// Without the radio altimeter's power the pointer rests at OFF (0 ft) and
// the lamp is hidden.
//
// With "s1" in its parameters string the gauge also calls out the height
// while the aircraft descends through 2500, 1000, 500, 400, 300, 200, 100,
// 50, 40, 30, 20 and 10 ft and through the decision height, through the
// sound player: a callout plays when its height was crossed (or touched)
// since the previous update, the smoothed rate of descent is at least the
// callout's threshold and its sound is not still playing.  The decision
// height is tried first, then the table from the top; at most one callout
// starts per update.  The callouts need the power flag and at least 20 V.
//
// Reads:   RadioAltitude (pointer, through the power routine),
//          DecisionHeight (marker), DecisionHeightLamp (lamp, through the
//          power routine); at pre-update RadioAltitude, DecisionHeight and
//          VerticalSpeed in its own records, then SupplyVoltage; at connect
//          RadioAltitude; its parameters string at install.
// Sends:   nothing itself; the host sends DecisionHeightDown / Up from the
//          knob's halves, repeating while held.  Plays WAVE resources 60 to
//          180 (callouts) through the sound player.
// Shares:  reads radio_altimeter_power (Radio_Alt_Switch, switches.cpp).
//          Its callout state and sounds are module-wide and private to this
//          file: two placements share them.
#include <cstddef>
#include <cstdint>

#include "framework/declare.h"
#include "framework/parameters.h"
#include "framework/services.h"
#include "framework/sim_names.h"
#include "framework/sim_units.h"
#include "framework/sound_player.h"
#include "instruments/gauges.h"
#include "instruments/module_state.h"
#include "instruments/scales.h"

namespace instruments {
namespace radio_altimeter {

using namespace gauge;

namespace {

constexpr double kLeastSupply = 20;  // volts; below, no callouts
constexpr std::int32_t kCalloutVolume = -500;  // hundredths of a decibel: 5 dB down
constexpr std::uint32_t kKnobFlags = kMouseLeftClick | kMouseRepeat;

// The vertical speed's smoothing per update: this much of the last result
// kept, the rest (1 - 0.9 as the machine computes it) taken from the
// reading.
constexpr double kKept = 0.9;
constexpr double kTaken = 1.0 - kKept;
static_assert(kTaken == 0.09999999999999998);

// 1/256 m/s as feet per minute: / 256, x 3.28084, x 60, in this order.
double feet_per_minute(double vertical_speed) { return simunit::vertical_speed_to_feet_per_minute(vertical_speed); }

// One spoken height.
struct CalloutEntry {
  double altitude;           // metres
  double descent_threshold;  // feet per minute of descent, at least
  SoundBuffer sound;         // empty until loaded
  std::uint16_t resource_id;
  std::uint16_t resource_high;  // 0
  std::int32_t volume;       // hundredths of a decibel
  std::uint32_t reserved;    // 0
};
#if UINTPTR_MAX == 0xFFFFFFFFu
static_assert(offsetof(CalloutEntry, descent_threshold) == 8 && offsetof(CalloutEntry, sound) == 16 &&
                  offsetof(CalloutEntry, resource_id) == 20 && offsetof(CalloutEntry, volume) == 24 &&
                  offsetof(CalloutEntry, reserved) == 28 && sizeof(CalloutEntry) == 32,
              "a callout entry: two 64-bit floats, then five 32-bit words");
#endif

constexpr CalloutEntry callout(double altitude, double descent_threshold, std::uint16_t resource) {
  return {altitude, descent_threshold, 0, resource, 0, kCalloutVolume, 0};
}

// The table from the top, followed by the decision height's entry, whose
// height is copied from the setting at every update.
constexpr std::size_t kTableEntries = 12;
// clang-format off
constinit CalloutEntry callouts[kTableEntries + 1] = {
    //        altitude (m)          descent  resource     spoken
    callout(761.9999756160008,    100,     60),   // 2500 ft
    callout(304.79999024640034,   100,     70),   // 1000
    callout(152.39999512320017,   40,      80),   // 500
    callout(121.91999609856012,   40,      90),   // 400
    callout(91.4399970739201,     40,      100),  // 300
    callout(60.95999804928006,    40,      110),  // 200
    callout(30.47999902464003,    40,      120),  // 100
    callout(15.239999512320015,   10,      130),  // 50
    callout(12.191999609856012,   10,      140),  // 40
    callout(9.143999707392009,    10,      150),  // 30
    callout(6.095999804928006,    10,      160),  // 20
    callout(3.047999902464003,    10,      170),  // 10
    callout(0,                    40,      180),  // the decision height
};
// clang-format on
constexpr CalloutEntry& decision_height_entry = callouts[kTableEntries];

// Module-wide state.
constinit bool callouts_enabled = false;
constinit double previous_altitude = 0;         // metres, at the previous update
constinit double filtered_vertical_speed = 0;   // feet per minute
constinit SoundDevice sound_device = 0;
constinit platform::Handle host_window = 0;
constinit platform::Handle sound_module = 0;    // holds the WAVE resources

constexpr VariableRecord record(std::uint32_t token) { return {token, nullptr, 0, {}, {}}; }
constinit VariableRecord radio_altitude = record(simvar::kRadioAltitude);
constinit VariableRecord decision_height = record(simvar::kDecisionHeight);
constinit VariableRecord vertical_speed = record(simvar::kVerticalSpeed);

// Callouts only with "s" followed by the number 1 (see find_parameter for
// what hides a keyword); no parameters string leaves them off.
bool callouts_wanted(const GaugeHeader* g) {
  double s = 0;
  parameter_value(g, "s", &s);
  return s == 1.0;
}

bool load(CalloutEntry& e) {
  if (sound_load_resource(host_window, sound_device, e.sound, e.resource_id, sound_module) == 0) return false;
  sound_set_volume(e.sound, e.volume);
  return true;
}

void release_sounds() {
  for (std::size_t i = 0; i < kTableEntries; ++i) sound_release_buffer(callouts[i].sound);
  sound_release_buffer(decision_height_entry.sound);
  sound_release_device(sound_device);
}

// A second placement's install sets the sounds up again: what the first
// one loaded is released first, not left behind.
void install(const GaugeHeader* g, std::uintptr_t module) {
  callouts_enabled = callouts_wanted(g);
  if (!callouts_enabled) return;
  release_sounds();
  sound_module = module;
  host_window = find_host_window();
  if (sound_init(host_window, sound_device) == 0) return;
  if (!load(decision_height_entry)) return;
  for (std::size_t i = 0; i < kTableEntries; ++i) {
    if (!load(callouts[i])) return;
  }
}

void connect() {
  lookup_var(&radio_altitude);
  previous_altitude = radio_altitude.value.f;
}

// The entry's height crossed downward (or touched) since the previous
// update, descending fast enough, and not still speaking: it plays.
bool callout_played(CalloutEntry& e) {
  const double a = e.altitude, c = radio_altitude.value.f, p = previous_altitude;
  if (!(a >= c && a <= p && filtered_vertical_speed <= -e.descent_threshold)) return false;
  if (sound_is_playing(e.sound) != 0) return false;
  sound_play(e.sound, 0);
  return true;
}

void pre_update() {
  previous_altitude = radio_altitude.value.f;
  lookup_var(&radio_altitude);
  lookup_var(&decision_height);
  decision_height_entry.altitude = decision_height.value.f;
  lookup_var(&vertical_speed);
  filtered_vertical_speed = feet_per_minute(vertical_speed.value.f) * kTaken + kKept * filtered_vertical_speed;

  if (!radio_altimeter_power || !callouts_enabled) return;
  if (read_float(simvar::kSupplyVoltage) < kLeastSupply) return;
  if (callout_played(decision_height_entry)) return;
  for (std::size_t i = 0; i < kTableEntries; ++i) {
    if (callout_played(callouts[i])) return;
  }
}

void GAUGE_CALL service(GaugeHeader* g, std::int32_t code, std::uintptr_t extra) {
  switch (code) {
    case kInstall: install(g, extra); break;
    case kConnect: connect(); break;
    case kPreUpdate: pre_update(); break;
    case kKill: release_sounds(); break;
    default: break;
  }
}

// Without power the pointer rests at OFF and the lamp is hidden.
double GAUGE_CALL pointer_power(GaugeNeedle* pointer) {
  return radio_altimeter_power ? pointer->source.value.f : 0.0;
}

double GAUGE_CALL lamp_power(GaugeIcon* lamp) { return radio_altimeter_power ? lamp->source.value.f : -1.0; }

}  // namespace

extern GaugeHeader gauge;
extern GaugeStatic bezel;
extern GaugeNeedle pointer, marker;
extern GaugeIcon lamp;
constexpr ElementRows row{&gauge};
constinit auto kTable = nonlinearity_table(kRadioAltitudePoints);

// The host replaces this with the placement's parameters string.
constinit char no_parameters[1] = "";

// clang-format off
//                                               bitmap pics position      pivot         flags   failures
constinit GaugeStatic face    = row.static_image(10,      at(0, 0),                      0x4003, next_list<pointer>);
constinit GaugeNeedle pointer =   row.needle(20,          at(151, 156), pivot(6, 11),    0x4083,
                                             failures<fail(failkey::kElectrical, 2)>,
                                             var(simvar::kRadioAltitude, pointer_power), nonlinear(kTable), next_list<marker>);
constinit GaugeNeedle marker  =     row.needle(30,        at(151, 156), pivot(6, 11),    0x4083, no_failures,
                                               var(simvar::kDecisionHeight), nonlinear(kTable), next_list<lamp>);
constinit GaugeIcon   lamp    =       row.icon(40, 2,     at(100, 50),                   0x7,
                                               failures<fail(failkey::kElectrical, 3)>,
                                               var(simvar::kDecisionHeightLamp, lamp_power), next_list<bezel>);
constinit GaugeStatic bezel   =         row.static_image(50, at(0, 0),                   0x3);

constinit MouseRect mouse_rects[] = {
    whole_gauge(43540),
      mouse_event(kDecisionKnobX, kDecisionKnobY, kDecisionKnobSize / 2, kDecisionKnobSize,
                  kCursorDecrease, kKnobFlags, keyevent::kDecisionHeightDown),
      mouse_event(kDecisionKnobX + kDecisionKnobSize / 2, kDecisionKnobY, kDecisionKnobSize / 2, kDecisionKnobSize,
                  kCursorIncrease, kKnobFlags, keyevent::kDecisionHeightUp),
    parent_end(),
    list_end(),
};
// clang-format on

constinit GaugeHeader gauge =
    gauge_header(kPublishedGauges[kPublished], root<face>, mouse_rects, service, no_parameters);

}  // namespace radio_altimeter
}  // namespace instruments
