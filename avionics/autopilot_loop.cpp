// The autopilot control loop of STEERWELL 3B.  One tick reads the host's
// flight and navigation variables, takes the host's own lateral holds over
// as the head's modes, hands the vertical path to the host's glideslope
// hold when a glideslope comes in, holds the pitch attitude through the
// elevator and its trim, and flies the lateral mode (turn knob, heading,
// course tracking) through the ailerons.  Commands go out as key events
// with a position parameter; the loop never writes a variable.
//
// A tick runs at every panel update (from the head's pre-update) and, when
// panel updates stop coming, from a 55 ms timer on the host's main window,
// so that the autopilot keeps flying without a panel.  Integrators and
// steps count ticks, not time.
//
// Reads:   AutopilotMaster first; then AutopilotNavHold,
//          AutopilotApproachHold, AutopilotVerticalHold,
//          AutopilotAltitudeHold, AutopilotHeadingHold,
//          AutopilotGlideslopeHold, AutopilotBackCourseHold, Nav1Status,
//          Nav1GlideslopeDeviation, Nav1GlideslopeReceived, NavSourceIsGps,
//          Pitch, Bank, ElevatorTrim, Heading, AutopilotHeadingSetting,
//          NavSourceDeviation, NavSourceCourse, NavSourceIsLocalizer,
//          NavSourceDeviationValid, Nav1CourseDeviation, Nav1Course,
//          Nav1Flags, Nav1Status (again), Nav2CourseDeviation, Nav2Course,
//          Nav2Flags, Nav2Status - in this order, every tick.
// Sends:   ElevatorSet, ElevatorTrimSet, AileronsSet (the commands);
//          NavHoldOff, ApproachHoldOff, GlideslopeHoldOff,
//          BackCourseHoldOff, HeadingHoldOff (host holds taken over, and
//          all lateral holds off when the master goes off);
//          GlideslopeHoldOn (glideslope captured); at removal
//          AutopilotRemovedHeadingMode or AutopilotRemovedNavMode.
// Shares:  owns autopilot_loop (module_state.h); reads and writes the
//          head's autopilot_head; reads nav_comm_state (nav 1 and nav 2
//          power, function selector at test).
//
// An elev_trim gain of 0 switches the trim channel off: the trim
// integrator stays 0 and no trim command is sent (the trim stays where it
// is); the elevator works as usual.
#include "avionics/autopilot_loop.h"

#include <cmath>
#include <initializer_list>

#include "avionics/course.h"
#include "avionics/module_state.h"
#include "framework/linkage.h"
#include "framework/parameters.h"
#include "framework/services.h"
#include "framework/sim_names.h"
#include "framework/sim_units.h"

namespace avionics {

constinit AutopilotLoopState autopilot_loop;

namespace {

using gauge::VariableRecord;

constexpr std::uintptr_t kTimerId = 100;
constexpr std::uint32_t kTimerPeriodMs = 55;

constexpr double kHeadingGain = 0.677826;        // degrees of bank per degree of heading error
constexpr double kBankCommandLimit = 27.5;       // degrees
constexpr double kErrorLimit = 5;                // bank and pitch errors, degrees
constexpr double kPitchCommandLimit = 8;         // degrees, as the head's pitch wheel
constexpr double kLocalizerInterceptGain = 30;   // degrees of intercept per unit of deviation
constexpr double kVorInterceptFactor = 4;        // away from a localizer
constexpr double kInterceptLimit = 45;           // degrees
constexpr double kDeviationFullScale = 1.25;
constexpr double kElevatorReference = 20;        // degrees of error for full elevator
constexpr double kAileronReference = 30;         // degrees of error for full ailerons
constexpr double kTrimFactor = 18;
constexpr double kDegreesPerRadian = 57.29577951308232;
constexpr double kReceiverScale = 5.0 / 512;     // nav 1 / nav 2 deviation to units of 1.25 full scale
constexpr double kGlideslopeCaptureWindow = 20;
constexpr double kGlideslopeJump = 60;           // a larger change is a new station, not movement


constexpr VariableRecord record(std::uint32_t token) { return {token, nullptr, 0, {}, {}}; }

// The master, read first: a tick that finds it just switched off reads
// nothing more.  Until then the record holds the previous tick's value.
constinit VariableRecord master = record(simvar::kAutopilotMaster);

// The rest of a tick's reads, in the order they are made.
enum Read : int {
  kNavHold, kApproachHold, kVerticalHold, kAltitudeHold, kHeadingHold, kGlideslopeHold, kBackCourseHold,
  kGlideslopeStatus, kGlideslopeDeviation, kGlideslopeReceived, kGpsDrives, kPitch, kBank, kTrim, kHeading,
  kHeadingSetting, kSourceDeviation, kSourceCourse, kSourceLocalizer, kSourceValid,
  kNav1Deviation, kNav1Course, kNav1Flags, kNav1Status, kNav2Deviation, kNav2Course, kNav2Flags, kNav2Status,
  kReadCount
};
constinit VariableRecord reads[kReadCount] = {
    record(simvar::kAutopilotNavHold),       record(simvar::kAutopilotApproachHold),
    record(simvar::kAutopilotVerticalHold),  record(simvar::kAutopilotAltitudeHold),
    record(simvar::kAutopilotHeadingHold),   record(simvar::kAutopilotGlideslopeHold),
    record(simvar::kAutopilotBackCourseHold), record(simvar::kNav1Status),
    record(simvar::kNav1GlideslopeDeviation), record(simvar::kNav1GlideslopeReceived),
    record(simvar::kNavSourceIsGps),         record(simvar::kPitch),
    record(simvar::kBank),                   record(simvar::kElevatorTrim),
    record(simvar::kHeading),                record(simvar::kAutopilotHeadingSetting),
    record(simvar::kNavSourceDeviation),     record(simvar::kNavSourceCourse),
    record(simvar::kNavSourceIsLocalizer),   record(simvar::kNavSourceDeviationValid),
    record(simvar::kNav1CourseDeviation),    record(simvar::kNav1Course),
    record(simvar::kNav1Flags),              record(simvar::kNav1Status),
    record(simvar::kNav2CourseDeviation),    record(simvar::kNav2Course),
    record(simvar::kNav2Flags),              record(simvar::kNav2Status),
};

double value(Read r) { return reads[r].value.f; }
bool is_on(Read r) { return reads[r].value.f == 1.0; }
bool bit_set(Read r, std::uint32_t bit) { return (reads[r].value.u & bit) != 0; }
bool master_on() { return master.value.f == 1.0; }

double clamp(double v, double limit) { return v < -limit ? -limit : v > limit ? limit : v; }

void send(std::uint32_t event, double position = 0) { gauge::trigger_key_event(event, key_event_parameter(position)); }

// ---------------------------------------------------------------------------
// Lateral control.

void roll_hold(double command) {
  AutopilotLoopState& s = autopilot_loop;
  command = clamp(command, kBankCommandLimit);
  const double e = clamp(command + value(kBank), kErrorLimit);
  s.roll_integrator += e;
  const double u = (s.gains.ail_integral * s.roll_integrator + e) * s.gains.ail;
  send(keyevent::kAileronsSet, u * simunit::kControlFull / kAileronReference);
}

void heading_hold(double target) {
  double e = target - value(kHeading);
  if (e > 180) e -= 360;
  if (e < -180) e += 360;
  roll_hold(e * kHeadingGain);
}

// One navigation source as nav_track sees it.
struct NavSource {
  double course;     // degrees
  double deviation;  // full scale +-1.25
  std::int32_t active, reverse, invalid, localizer, direct, radio_on, test;
};

void nav_track(NavSource n) {
  std::int32_t valid = !n.invalid;
  if (n.direct || (n.radio_on && n.test)) n.localizer = 0;
  if (!n.active) return;
  const double h = course_deviation(n.deviation, 0, kDeviationFullScale, n.direct, n.radio_on, n.test, 0, n.course,
                                    &valid);
  if (!n.localizer) n.reverse = 0;
  if (!valid) return;  // the ailerons stay where the last command put them
  double q = h * kLocalizerInterceptGain;
  if (!n.localizer) q *= kVorInterceptFactor;
  q = clamp(q, kInterceptLimit);
  const double target = n.reverse ? n.course + (180 - q) : n.course + q;
  heading_hold(std::fmod(target + 720, 360));
}

NavSource first_source() {
  const AutopilotHeadState& h = autopilot_head;
  const std::int32_t test = nav_function_selector(1) == 2;
  if (autopilot_loop.sense_gps) {
    return {std::fmod(value(kSourceCourse) + 720, 360), value(kSourceDeviation) * kDeviationFullScale,
            h.nav_source_selector == 1, h.back_course_selector == 1, !is_on(kSourceValid), is_on(kSourceLocalizer),
            is_on(kGpsDrives), nav_radio_power(1), test};
  }
  return {value(kNav1Course), value(kNav1Deviation) * kReceiverScale, h.nav_source_selector == 1,
          h.back_course_selector == 1, !signal_usable(reads[kNav1Status].value.i),
          bit_set(kNav1Flags, simunit::kNavFlagsLocalizer), 0, nav_radio_power(1), test};
}

NavSource nav2_source() {
  const AutopilotHeadState& h = autopilot_head;
  return {value(kNav2Course), value(kNav2Deviation) * kReceiverScale, h.nav_source_selector == 2,
          h.back_course_selector == 2, !signal_usable(reads[kNav2Status].value.i),
          bit_set(kNav2Flags, simunit::kNavFlagsLocalizer), 0, nav_radio_power(2), nav_function_selector(2) == 2};
}

// Turn mode, then nav mode, then heading mode; with none the ailerons are
// left alone.
void lateral_loop() {
  const AutopilotHeadState& h = autopilot_head;
  if (!master_on()) return;
  if (h.turn_mode) {
    roll_hold(h.turn_command);
  } else if (h.nav_mode) {
    nav_track(first_source());
    nav_track(nav2_source());
  } else if (h.heading_mode) {
    heading_hold(value(kHeadingSetting));
  }
}

// ---------------------------------------------------------------------------
// Pitch control.

bool trim_channel_on() { return autopilot_loop.gains.elev_trim != 0; }

// Holds the pitch command while the master is on and no host vertical hold
// flies; otherwise follows the aircraft, so that engaging is bumpless.
void pitch_loop() {
  AutopilotLoopState& s = autopilot_loop;
  AutopilotHeadState& h = autopilot_head;
  if (!master_on() || is_on(kGlideslopeHold) || is_on(kAltitudeHold) || is_on(kVerticalHold)) {
    // The integrator the trim command would reproduce the present trim from.
    s.trim_integrator =
        trim_channel_on() ? kTrimFactor * (kDegreesPerRadian * value(kTrim)) / s.gains.elev_trim : 0;
    h.pitch_command = clamp(-value(kPitch), kPitchCommandLimit);
    return;
  }
  const double e = clamp(h.pitch_command + value(kPitch), kErrorLimit);
  send(keyevent::kElevatorSet, s.gains.elev * e * simunit::kControlFull / kElevatorReference);
  if (!trim_channel_on()) return;
  s.trim_integrator += e;
  send(keyevent::kElevatorTrimSet,
       s.gains.elev_trim * s.trim_integrator * simunit::kControlFull / simunit::kElevatorTrimFullDegrees / kTrimFactor);
}

// ---------------------------------------------------------------------------
// Host modes and the glideslope.

void take_over_host_modes() {
  AutopilotHeadState& h = autopilot_head;
  auto nav = [&](std::int32_t back_course) {
    h.heading_mode = 0;
    h.nav_mode = 1;
    h.back_course_selector = back_course;
    h.nav_source_selector = 1;
  };
  if (is_on(kBackCourseHold)) {
    nav(1);
    send(keyevent::kBackCourseHoldOff);
  }
  if (is_on(kNavHold)) {
    nav(0);
    send(keyevent::kNavHoldOff);
  }
  if (is_on(kApproachHold)) {
    nav(0);
    if (is_on(kGlideslopeHold)) return;  // the approach hold flies the glideslope
    send(keyevent::kApproachHoldOff);
  }
  if (is_on(kHeadingHold)) {
    h.nav_mode = 0;
    h.heading_mode = 1;
    send(keyevent::kHeadingHoldOff);
  }
}

// Hands the vertical path to the host's glideslope hold when nav 1's
// localizer is tracked and the glideslope needle comes in from below.
void glideslope_capture() {
  const AutopilotHeadState& h = autopilot_head;
  if (h.turn_mode || h.nav_source_selector != 1 || h.back_course_selector == 1 || !h.nav_mode) return;
  if (bit_set(kGlideslopeStatus, simunit::kNavStatusNoSignal) || !bit_set(kGlideslopeStatus, simunit::kNavStatusLocalizer))
    return;
  if (is_on(kGlideslopeHold)) {
    if (autopilot_loop.sense_gps && is_on(kGpsDrives)) send(keyevent::kGlideslopeHoldOff);  // the GPS has no glideslope
    return;
  }
  if (is_on(kGpsDrives) || !is_on(kGlideslopeReceived)) return;
  const double d = value(kGlideslopeDeviation);
  if (d < -kGlideslopeCaptureWindow || d > kGlideslopeCaptureWindow) return;
  if (autopilot_loop.previous_glideslope_deviation < d) send(keyevent::kGlideslopeHoldOn);
}

// ---------------------------------------------------------------------------
// The tick.

void autopilot_tick() {
  AutopilotLoopState& s = autopilot_loop;
  const double before = master.value.f;
  gauge::lookup_var(&master);
  if (master.value.f == 0.0) {
    autopilot_head.heading_mode = 0;
    if (before == 1.0) {
      // Just switched off: every host lateral hold off, controls centred.
      for (std::uint32_t event : {keyevent::kNavHoldOff, keyevent::kApproachHoldOff, keyevent::kGlideslopeHoldOff,
                                  keyevent::kBackCourseHoldOff, keyevent::kHeadingHoldOff})
        send(event);
      send(keyevent::kElevatorSet, 0);
      send(keyevent::kAileronsSet, 0);
      return;
    }
  }
  for (VariableRecord& r : reads) gauge::lookup_var(&r);
  take_over_host_modes();
  const double deviation = value(kGlideslopeDeviation);
  if (std::fabs(s.previous_glideslope_deviation - deviation) > kGlideslopeJump)
    s.previous_glideslope_deviation = deviation;
  glideslope_capture();
  s.previous_glideslope_deviation = deviation;
  pitch_loop();
  lateral_loop();
}

// ---------------------------------------------------------------------------
// Install and kill.

// The keyword search takes the first occurrence, also inside a longer
// keyword: "elev" and "ail" must come before "elev_trim" and "ail_integral".
void read_autopilot_parameters(const gauge::GaugeHeader* header) {
  AutopilotLoopState& s = autopilot_loop;
  s.sense_gps = gauge::has_parameter(header, "SenseGps");
  s.gains = {};
  gauge::parameter_value(header, "elev", &s.gains.elev);
  gauge::parameter_value(header, "elev_trim", &s.gains.elev_trim);
  gauge::parameter_value(header, "ail", &s.gains.ail);
  gauge::parameter_value(header, "ail_integral", &s.gains.ail_integral);
}

void stop_timer() {
  AutopilotLoopState& s = autopilot_loop;
  if (s.timer_id != 0) platform::kill_timer(s.host_window, s.timer_id);
  s.timer_id = 0;
}

void install(const gauge::GaugeHeader* header) {
  AutopilotLoopState& s = autopilot_loop;
  stop_timer();  // a second install must not leave a timer nobody stops
  s.host_window = platform::find_window("FS98MAIN");
  s.timer_id = platform::set_timer(s.host_window, kTimerId, kTimerPeriodMs, autopilot_timer);
  read_autopilot_parameters(header);
}

void kill() {
  const AutopilotHeadState& h = autopilot_head;
  if (h.heading_mode) send(keyevent::kAutopilotRemovedHeadingMode);
  if (h.nav_mode) send(keyevent::kAutopilotRemovedNavMode);
  send(keyevent::kElevatorSet, 0);
  send(keyevent::kAileronsSet, 0);
  stop_timer();
}

}  // namespace


void autopilot_service(gauge::GaugeHeader* header, std::int32_t service) {
  AutopilotLoopState& s = autopilot_loop;
  switch (service) {
    case gauge::kInstall:
      install(header);
      break;
    case gauge::kPreUpdate:
      if (!s.ticked_this_update) autopilot_tick();
      s.ticked_this_update = 1;
      s.timer_skip = 1;
      break;
    case gauge::kPostUpdate:
      s.ticked_this_update = 0;
      s.timer_skip = 1;
      break;
    case gauge::kKill:
      kill();
      break;
    default:
      break;
  }
}

void GAUGE_CALL autopilot_timer(platform::Handle, std::uint32_t, std::uintptr_t, std::uint32_t) {
  AutopilotLoopState& s = autopilot_loop;
  if (!s.timer_skip) autopilot_tick();
  s.timer_skip = 0;
}

}  // namespace avionics
