/*
 * Turns the panel's key events into changes of the aircraft settings, which live in a variable
 * store shared by reference. An event is looked up first in a table of one-setting rules, then in
 * a switch for those needing conversion or touching several settings, and last among the
 * per-engine EGT reference events. Steps and toggles read the present value back from the store,
 * so they build on whatever it holds. Only the magneto key's timer is kept here, and it needs step
 * called as time passes.
 */
#include "bench/sim/controls.h"

#include <algorithm>
#include <cmath>

#include "framework/engine_numbers.h"
#include "framework/sim_units.h"

namespace bench {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kTrimRange = simunit::kElevatorTrimFullDegrees * kPi / 180.0;  // radians of full trim
constexpr double kTrimStep = 0.2 * kPi / 180.0;
constexpr double kInchesPerMillibar = 0.0295299830714;
constexpr double kEgtReferenceFull = 32767;
constexpr double kEgtReferenceStep = kEgtReferenceFull / 100;
// The decision height (metres) moves in whole steps of 10 ft within 0 to
// 2500 ft, and starts at 200 ft.
constexpr double kDecisionHeightStepFeet = 10, kDecisionHeightTopFeet = 2500, kDecisionHeightStartFeet = 200;

// Events that set, toggle or step one setting.
enum class Op { kSetParameter, kSetSigned, kSetLever, kSetConstant, kToggle, kStep, kStepWrap360 };
// One table row: event selects it, token is the setting it changes, and op decides which numbers
// count. kSetConstant, kStep and kStepWrap360 use amount, low and high matter to kStep alone, and
// the parameter-setting ops and kToggle ignore all three.
struct Rule {
  std::uint32_t event;
  std::uint32_t token;
  Op op;
  double amount = 0;         // constant, or step
  double low = 0, high = 0;  // clamp for kStep
};

using namespace keyevent;
using namespace simvar;

// Searched from the top, and the first row with the event wins, so a second row for it, or a case
// in on_event's switch, would never be reached. A kStep row must give low and high: left at their
// zero defaults they would clamp the setting to 0.
constexpr Rule kRules[] = {
    // Radios and transponder: parameters are BCD, stored as given.
    {kCom1RadioSet, kCom1Frequency, Op::kSetParameter},
    {kCom2RadioSet, kCom2Frequency, Op::kSetParameter},
    {kNav1RadioSet, kNav1Frequency, Op::kSetParameter},
    {kNav2RadioSet, kNav2Frequency, Op::kSetParameter},
    {kAdfSet, kAdfFrequency, Op::kSetParameter},
    {kAdfExtensionSet, kAdfFrequencyExtension, Op::kSetParameter},
    {kTransponderSet, kTransponderCode, Op::kSetParameter},
    {kDmeSelectNav1, kDmeSource, Op::kSetConstant, 1},
    {kDmeSelectNav2, kDmeSource, Op::kSetConstant, 2},
    // The simulator's autopilot master and holds.
    {kAutopilotMasterOff, kAutopilotMaster, Op::kSetConstant, 0},
    {kAutopilotMasterOn, kAutopilotMaster, Op::kSetConstant, 1},
    {kGlideslopeHoldOn, kAutopilotGlideslopeHold, Op::kSetConstant, 1},
    {kAltitudeHoldOn, kAutopilotAltitudeHold, Op::kSetConstant, 1},
    {kAltitudeHoldOff, kAutopilotAltitudeHold, Op::kSetConstant, 0},
    {kApproachHoldOff, kAutopilotApproachHold, Op::kSetConstant, 0},
    {kGlideslopeHoldOff, kAutopilotGlideslopeHold, Op::kSetConstant, 0},
    {kHeadingHoldOff, kAutopilotHeadingHold, Op::kSetConstant, 0},
    {kBackCourseHoldOff, kAutopilotBackCourseHold, Op::kSetConstant, 0},
    {kNavHoldOff, kAutopilotNavHold, Op::kSetConstant, 0},
    // A head removed in heading or nav mode hands the mode to the host's
    // own holds (a head placed again takes it back).
    {kAutopilotRemovedHeadingMode, kAutopilotHeadingHold, Op::kSetConstant, 1},
    {kAutopilotRemovedNavMode, kAutopilotNavHold, Op::kSetConstant, 1},
    {kAltitudeTargetSetUnits2, kAltitudeTarget, Op::kSetSigned},
    {kAltitudeTargetSet, kAltitudeTarget, Op::kSetSigned},
    // Control positions and levers.
    {kElevatorSet, kElevatorPosition, Op::kSetSigned},
    {kAileronsSet, kAileronPosition, Op::kSetSigned},
    {kThrottleSet, kThrottleLever, Op::kSetLever},
    {kPropellerSet, kPropellerLever, Op::kSetLever},
    {kMixtureSet, kMixtureLever, Op::kSetLever},
    // Switches and lights.
    {kPanelLightsToggle, kPanelLights, Op::kToggle},
    {kNavigationLightsToggle, kNavigationLights, Op::kToggle},
    {kLandingLightToggle, kLandingLight, Op::kToggle},
    {kTaxiLightToggle, kTaxiLight, Op::kToggle},
    {kBeaconToggle, kBeaconSwitch, Op::kToggle},
    {kPitotHeatToggle, kPitotHeat, Op::kToggle},
    {kFuelPumpToggle, kFuelPump, Op::kToggle},
    {kBatteryToggle, kBatterySwitch, Op::kToggle},
    {kAlternatorToggle, kAlternatorSwitch, Op::kToggle},
    {kAvionicsMasterToggle, kAvionicsMaster, Op::kToggle},
    {kNavSourceToggle, kNavSourceIsGps, Op::kToggle},
    {kFuelSelectorOff, kFuelSelector, Op::kSetConstant, 0},
    {kFuelSelectorBoth, kFuelSelector, Op::kSetConstant, 1},
    {kFuelSelectorLeft, kFuelSelector, Op::kSetConstant, 2},
    {kFuelSelectorRight, kFuelSelector, Op::kSetConstant, 3},
    // Knobs.
    {kCourse1Down, kNav1Course, Op::kStepWrap360, -1},
    {kCourse1Up, kNav1Course, Op::kStepWrap360, 1},
    {kCourse2Down, kNav2Course, Op::kStepWrap360, -1},
    {kCourse2Up, kNav2Course, Op::kStepWrap360, 1},
    {kHeadingMarkerUp, kHsiHeadingMarker, Op::kStepWrap360, 1},
    {kHeadingMarkerDown, kHsiHeadingMarker, Op::kStepWrap360, -1},
    {kAirspeedRingUp, kAirspeedRing, Op::kStep, 1, -180, 180},
    {kAirspeedRingDown, kAirspeedRing, Op::kStep, -1, -180, 180},
    {kMiniatureAircraftUp, kMiniatureAircraftHeight, Op::kStep, 1, -20, 20},
    {kMiniatureAircraftDown, kMiniatureAircraftHeight, Op::kStep, -1, -20, 20},
    {kCowlFlapsOpen, kCowlFlaps, Op::kStep, 0.1, 0, 1},
    {kCowlFlapsClose, kCowlFlaps, Op::kStep, -0.1, 0, 1},
    {kRudderTrimLeft, kRudderTrim, Op::kStep, -kTrimStep, -kTrimRange, kTrimRange},
    {kRudderTrimRight, kRudderTrim, Op::kStep, kTrimStep, -kTrimRange, kTrimRange},
    {kElevatorTrimUpperHalf, kElevatorTrim, Op::kStep, -kTrimStep, -kTrimRange, kTrimRange},
    {kElevatorTrimLowerHalf, kElevatorTrim, Op::kStep, kTrimStep, -kTrimRange, kTrimRange},
};

// Floor brings negatives into range where truncation would not: -1 / 360 floors to -1, giving 359,
// and 360 gives 0, so a knob turns on past north.
double wrap360(double v) { return v - std::floor(v / 360.0) * 360.0; }
// Going through int32 recovers negative parameters: 0xFFFFFFFF becomes -1, where a direct
// conversion would give 4294967295.
double signed_parameter(std::uint32_t p) { return static_cast<double>(static_cast<std::int32_t>(p)); }

}  // namespace

// Writes just the settings listed; others, such as flaps, trims and lights, keep what the store
// holds.
void Controls::reset() {
  struct Initial {
    std::uint32_t token;
    double value;
  };
  // The codes are BCD, each hex digit a decimal one, and the com and nav frequencies leave out the
  // leading 1: 0x1850 is 18.50, for 118.50.
  static constexpr Initial kInitial[] = {
      {kBatterySwitch, 1}, {kAlternatorSwitch, 1}, {kAvionicsMaster, 1},
      {kCom1Frequency, 0x1850}, {kCom2Frequency, 0x1850},  // 118.50
      {kNav1Frequency, 0x1030}, {kNav2Frequency, 0x1030},  // 110.30
      {kAdfFrequency, 0x350}, {kAdfFrequencyExtension, 0},  // 350 kHz
      {kTransponderCode, 0x1200},
      {kDmeSource, 1},
      {kNav1Course, 0}, {kNav2Course, 0}, {kHsiHeadingMarker, 0},
      {kKollsmanMillibars, 1013.25}, {kKollsmanInches, 29.92},
      {kFuelSelector, 1},
      {kRightMagneto, 1}, {kLeftMagneto, 1}, {kStarter, 0},
      {kThrottleLever, 0.75 * simunit::kLeverFull},
      {kPropellerLever, simunit::kLeverFull}, {kMixtureLever, simunit::kLeverFull},
      {kAltitudeTarget, 0},
      {kDecisionHeight, simunit::feet_to_metres(kDecisionHeightStartFeet)},
  };
  for (const Initial& i : kInitial) settings_.set(i.token, i.value);
  since_start_ = 0;
}

// Key positions: 0 OFF, 1 R, 2 L, 3 BOTH, 4 START.
namespace {
// Positions 0 to 3 double as a bit mask, 1 for the right magneto and 2 for the left, so BOTH is 1
// + 2; START lies outside it.
constexpr int kKeyBoth = 3, kKeyStart = 4;
}  // namespace

// The position itself is not stored: it is spread over three settings, from which step_magnetos
// works it out again. START keeps both magnetos on, so springing back to BOTH changes the starter
// alone.
void Controls::set_key(int position) {
  settings_.set(kStarter, position == kKeyStart ? 1 : 0);
  settings_.set(kRightMagneto, position == kKeyStart || position == 1 || position == kKeyBoth ? 1 : 0);
  settings_.set(kLeftMagneto, position >= 2 ? 1 : 0);
}

// The starter is looked at first because START and BOTH have the same magnetos on. Otherwise the
// mask gives the position: right off and left on is 0 + 2, L, and one step toward START makes it
// 3, BOTH.
void Controls::step_magnetos(int direction) {
  const int position = settings_.simulated(kStarter) == 1.0
                           ? kKeyStart
                           : (settings_.simulated(kRightMagneto) != 0 ? 1 : 0) +
                                 2 * (settings_.simulated(kLeftMagneto) != 0 ? 1 : 0);
  // The clamp stops the key at both ends. A further START event at START therefore sets 4 again
  // and restarts the time below, which is how a held key stays there.
  set_key(std::clamp(position + direction, 0, kKeyStart));
  since_start_ = 0;
}

void Controls::step(double seconds) {
  if (settings_.simulated(kStarter) != 1.0) return;
  since_start_ += seconds;
  if (since_start_ > kStartSpringBack) set_key(kKeyBoth);
}

void Controls::step_flaps(int direction) {
  const double step = simunit::kFlapsFull / simunit::kFlapSteps;
  // The detent is worked out from the present position and rounded to the nearest, so the
  // whole-number rounding of the stored position below does not add up over many steps.
  const double detent =
      std::clamp(std::round(settings_.simulated(kFlapsPosition1) / step) + direction, 0.0, double{simunit::kFlapSteps});
  settings_.set(kFlapsPosition1, std::round(detent * step));
  settings_.set(kFlapsPosition2, std::round(detent * step));
}

// The EGT reference knob of each engine: a hundredth of its travel a step.
bool Controls::step_egt_reference(std::uint32_t event) {
  // Each engine has its own event and variable numbers, so the engine is found by trying them in
  // turn; direction 0 means the event is neither of engine k's.
  for (int k = 1; k <= gauge::kMaxEngines; ++k) {
    const double direction = event == gauge::engine_event(kEgtReferenceUp, k)     ? 1
                             : event == gauge::engine_event(kEgtReferenceDown, k) ? -1
                                                                                   : 0;
    if (direction == 0) continue;
    const std::uint32_t token = gauge::engine_var(kEgtReference, k);
    settings_.set(token, std::clamp(settings_.simulated(token) + direction * kEgtReferenceStep, 0.0, kEgtReferenceFull));
    return true;
  }
  return false;
}

bool Controls::on_event(std::uint32_t event, std::uint32_t parameter) {
  for (const Rule& r : kRules) {
    if (r.event != event) continue;
    const double now = settings_.simulated(r.token);
    switch (r.op) {
      case Op::kSetParameter: settings_.set(r.token, parameter); break;
      case Op::kSetSigned: settings_.set(r.token, signed_parameter(parameter)); break;
      case Op::kSetLever:
        // Read as signed before clamping, so a parameter of -1 closes the lever; taken as unsigned
        // it would be huge and open it fully.
        settings_.set(r.token, std::clamp(signed_parameter(parameter), 0.0, simunit::kLeverFull));
        break;
      case Op::kSetConstant: settings_.set(r.token, r.amount); break;
      case Op::kToggle: settings_.set(r.token, now != 0 ? 0 : 1); break;
      case Op::kStep: settings_.set(r.token, std::clamp(now + r.amount, r.low, r.high)); break;
      case Op::kStepWrap360: settings_.set(r.token, wrap360(now + r.amount)); break;
    }
    return true;
  }
  switch (event) {
    case kElevatorTrimSet:
      // Scales control travel to radians of trim: half of kControlFull gives half of kTrimRange.
      settings_.set(kElevatorTrim, signed_parameter(parameter) / simunit::kControlFull * kTrimRange);
      return true;
    case kStrobesSet: settings_.set(kStrobeLights, parameter != 0 ? 1 : 0); return true;
    case kCourse1Set: settings_.set(kNav1Course, wrap360(signed_parameter(parameter))); return true;
    case kMagnetoTowardOff: step_magnetos(-1); return true;
    case kMagnetoTowardStart: step_magnetos(1); return true;
    case kFlapsDownStep: step_flaps(1); return true;
    case kFlapsUpStep: step_flaps(-1); return true;
    case kDecisionHeightUp:
    case kDecisionHeightDown: {  // in feet, held on whole steps
      const double now = simunit::metres_to_feet(settings_.simulated(kDecisionHeight));
      // The setting is in metres, and converting back may land a hair off the whole step; rounding
      // first keeps that from building up. 200 ft rises to 210, and a height of 204 ft would also
      // go to 210.
      const double feet = std::round(now / kDecisionHeightStepFeet) * kDecisionHeightStepFeet +
                          (event == kDecisionHeightUp ? kDecisionHeightStepFeet : -kDecisionHeightStepFeet);
      settings_.set(kDecisionHeight, simunit::feet_to_metres(std::clamp(feet, 0.0, kDecisionHeightTopFeet)));
      return true;
    }
    case kBarometricUp:
    case kBarometricDown: {  // one millibar
      const double mb = std::clamp(settings_.simulated(kKollsmanMillibars) + (event == kBarometricUp ? 1.0 : -1.0),
                                   900.0, 1100.0);
      settings_.set(kKollsmanMillibars, mb);
      // Inches follow from the clamped millibars, so the two scales move together: 1013.25 goes up
      // to 1014.25, about 29.95 inches.
      settings_.set(kKollsmanInches, mb * kInchesPerMillibar);
      return true;
    }
    case kEgtIndicatorConnect: settings_.set(kEgtReference, parameter); return true;
    default: return step_egt_reference(event);
  }
}

}  // namespace bench
