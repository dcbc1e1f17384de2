#include "bench/simulation.h"

#include <algorithm>
#include <cmath>

namespace bench {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kTrimRange = 20.0 * kPi / 180.0;  // +-16384 of trim is +-20 degrees
constexpr double kTrimStep = 0.2 * kPi / 180.0;
constexpr double kFlapsFull = 16383.0;
constexpr int kFlapSteps = 3;

// Events that set, toggle or step one variable.
enum class Op { kSetParameter, kSetConstant, kToggle, kStep, kStepWrap360 };
struct Rule {
  std::uint32_t event;
  std::uint32_t token;
  Op op;
  double amount = 0;  // constant, or step
  double low = 0, high = 0;  // clamp for kStep
};

constexpr Rule kRules[] = {
    // Radios and transponder: parameters are BCD, stored as given.
    {65707, 23, Op::kSetParameter},   // com 1
    {66371, 617, Op::kSetParameter},  // com 2
    {65708, 24, Op::kSetParameter},   // nav 1
    {65709, 27, Op::kSetParameter},   // nav 2
    {65714, 16, Op::kSetParameter},   // ADF, three low digits
    {66047, 18, Op::kSetParameter},   // ADF extension
    {65715, 38, Op::kSetParameter},   // transponder code
    {65787, 355, Op::kSetConstant, 1},  // DME source nav 1
    {65788, 355, Op::kSetConstant, 2},  // DME source nav 2
    // Autopilot master and holds.
    {65791, 103, Op::kSetConstant, 0},
    {65792, 103, Op::kSetConstant, 1},
    {65806, 111, Op::kSetConstant, 1},  // glideslope hold on
    {65808, 108, Op::kSetConstant, 1},  // altitude hold on
    {65816, 108, Op::kSetConstant, 0},  // altitude hold off
    {65813, 112, Op::kSetConstant, 0},  // approach hold off
    {65814, 111, Op::kSetConstant, 0},  // glideslope hold off
    {65815, 106, Op::kSetConstant, 0},  // heading hold off
    {65818, 113, Op::kSetConstant, 0},  // back-course hold off
    {65819, 105, Op::kSetConstant, 0},  // nav hold off
    {66035, kAltitudeTargetToken, Op::kSetParameter},
    {66124, kAltitudeTargetToken, Op::kSetParameter},
    // Control positions.
    {65762, kElevatorToken, Op::kSetParameter},
    {65763, kAileronToken, Op::kSetParameter},
    {65697, 128, Op::kSetParameter},  // throttle lever
    {65767, 129, Op::kSetParameter},  // propeller lever
    {65773, 130, Op::kSetParameter},  // mixture lever
    // Switches and lights.
    {65750, 10, Op::kToggle},    // panel lights
    {66379, 619, Op::kToggle},   // navigation lights
    {65751, 14, Op::kToggle},    // landing light
    {66240, 369, Op::kToggle},   // taxi light
    {66239, 368, Op::kToggle},   // beacon
    {65858, 13, Op::kToggle},    // pitot heat
    {66339, 367, Op::kToggle},   // fuel pump
    {66241, 364, Op::kToggle},   // battery
    {66242, 363, Op::kToggle},   // alternator
    {66293, 740, Op::kToggle},   // avionics master
    {66375, 848, Op::kToggle},   // navigation source: receivers / GPS
    {65955, 307, Op::kSetConstant, 0},  // fuel selector off
    {65956, 307, Op::kSetConstant, 1},  // both
    {65957, 307, Op::kSetConstant, 2},  // left
    {65958, 307, Op::kSetConstant, 3},  // right
    // Knobs.
    {65662, 45, Op::kStepWrap360, -1},  // course 1
    {65663, 45, Op::kStepWrap360, 1},
    {65664, 54, Op::kStepWrap360, -1},  // course 2
    {65665, 54, Op::kStepWrap360, 1},
    {65879, 855, Op::kStepWrap360, 1},  // heading marker
    {65880, 855, Op::kStepWrap360, -1},
    {65885, 62, Op::kStep, 1, -180, 180},  // airspeed ring
    {65886, 62, Op::kStep, -1, -180, 180},
    {66318, 612, Op::kStep, 1, -20, 20},  // miniature aircraft height
    {66319, 612, Op::kStep, -1, -20, 20},
    {66321, 615, Op::kStep, 10, 0, 2500},  // decision height
    {66322, 615, Op::kStep, -10, 0, 2500},
    {66243, 362, Op::kStep, 0.1, 0, 1},  // cowl flaps open further
    {66244, 362, Op::kStep, -0.1, 0, 1},
    {66278, 787, Op::kStep, -kTrimStep, -kTrimRange, kTrimRange},  // rudder trim
    {66279, 787, Op::kStep, kTrimStep, -kTrimRange, kTrimRange},
    {65607, 783, Op::kStep, -kTrimStep, -kTrimRange, kTrimRange},  // elevator trim down
    {65615, 783, Op::kStep, kTrimStep, -kTrimRange, kTrimRange},   // elevator trim up
};

double wrap360(double v) { return v - std::floor(v / 360.0) * 360.0; }

// Kohlsman setting: millibars in 75, inches of mercury in 76.
constexpr double kInchesPerMillibar = 0.0295299830714;

}  // namespace

Simulation::Simulation(Variables& variables) : vars_(variables) { reset(); }

void Simulation::reset() {
  struct Initial {
    std::uint32_t token;
    double value;
  };
  static constexpr Initial kInitial[] = {
      {755, 28.0}, {757, 28.0},      // supply voltages
      {364, 1}, {363, 1}, {740, 1},  // battery, alternator, avionics master
      {23, 0x1850}, {617, 0x1850},   // com 118.50
      {24, 0x1030}, {27, 0x1030},    // nav 110.30
      {16, 0x350}, {18, 0},          // ADF 350 kHz
      {38, 0x1200},                  // transponder
      {355, 1},                      // DME source nav 1
      {372, -1}, {31, -1}, {35, -1},  // no DME signal
      {46, 8}, {55, 8},              // no usable nav signal
      {45, 0}, {54, 0}, {855, 0},    // courses and heading marker
      {75, 1013.25}, {76, 29.92},    // barometric setting
      {307, 1},                      // fuel selector both
      {400, 1}, {399, 1},            // magnetos both
      {kAltitudeTargetToken, 0},
  };
  for (const Initial& i : kInitial) vars_.set(i.token, i.value);
  set_time_of_day(12 * 3600.0);
  set_update_step(1.0 / 18.0);
}

void Simulation::set_update_step(double seconds) { vars_.set(kTimeStepToken, seconds * 36.0); }

void Simulation::set_time_of_day(double seconds) {
  time_of_day_ = seconds - std::floor(seconds / 86400.0) * 86400.0;
  const double whole = std::floor(time_of_day_);
  vars_.set(3, std::floor(whole / 3600.0));
  vars_.set(4, std::floor(std::fmod(whole, 3600.0) / 60.0));
  vars_.set(5, std::fmod(whole, 60.0));
}

void Simulation::step(double seconds) {
  if (seconds <= 0) return;
  elapsed_ += seconds;
  set_time_of_day(time_of_day_ + seconds);
  vars_.set(1, elapsed_ * 18.0);  // running count in panel ticks
  vars_.set(557, elapsed_);      // running value in seconds
  if (model_) model_->step(vars_, seconds);
}

void Simulation::step_magnetos(int direction) {
  // Key positions: 0 OFF, 1 R, 2 L, 3 BOTH, 4 START.
  int position = vars_.simulated(401) == 1.0
                     ? 4
                     : static_cast<int>(vars_.simulated(400)) + 2 * static_cast<int>(vars_.simulated(399));
  position = std::clamp(position + direction, 0, 4);
  vars_.set(401, position == 4 ? 1 : 0);
  vars_.set(400, position == 4 || position == 1 || position == 3 ? 1 : 0);
  vars_.set(399, position >= 2 ? 1 : 0);
}

void Simulation::step_flaps(int direction) {
  const double step = kFlapsFull / kFlapSteps;
  const double detent = std::clamp(std::round(vars_.simulated(328) / step) + direction, 0.0, double{kFlapSteps});
  vars_.set(328, std::round(detent * step));
  vars_.set(329, std::round(detent * step));
}

bool Simulation::on_event(std::uint32_t event, std::uint32_t parameter) {
  if (model_ && model_->on_event(vars_, event, parameter)) return true;
  for (const Rule& r : kRules) {
    if (r.event != event) continue;
    const double now = vars_.simulated(r.token);
    switch (r.op) {
      case Op::kSetParameter: {
        // Control positions are signed; packed values are unsigned.
        const bool signed_value = r.token == kElevatorToken || r.token == kAileronToken || r.token == kAltitudeTargetToken;
        vars_.set(r.token, signed_value ? static_cast<double>(static_cast<std::int32_t>(parameter)) : parameter);
        break;
      }
      case Op::kSetConstant: vars_.set(r.token, r.amount); break;
      case Op::kToggle: vars_.set(r.token, now != 0 ? 0 : 1); break;
      case Op::kStep: vars_.set(r.token, std::clamp(now + r.amount, r.low, r.high)); break;
      case Op::kStepWrap360: vars_.set(r.token, wrap360(now + r.amount)); break;
    }
    return true;
  }
  switch (event) {
    case 65706:  // elevator trim: +-16384 for +-20 degrees
      vars_.set(783, static_cast<std::int32_t>(parameter) / 16384.0 * kTrimRange);
      return true;
    case 66054: vars_.set(11, parameter != 0 ? 1 : 0); return true;  // strobes
    case 65716: vars_.set(45, wrap360(static_cast<std::int32_t>(parameter))); return true;  // course 1
    case 65634: step_magnetos(-1); return true;
    case 65635: step_magnetos(1); return true;
    case 65758: step_flaps(1); return true;
    case 65759: step_flaps(-1); return true;
    case 65883:
    case 65884: {  // barometric setting up / down one millibar
      const double mb = std::clamp(vars_.simulated(75) + (event == 65883 ? 1.0 : -1.0), 900.0, 1100.0);
      vars_.set(75, mb);
      vars_.set(76, mb * kInchesPerMillibar);
      return true;
    }
    case 65657: set_time_of_day(time_of_day_ - 3600); return true;  // clock hours down
    case 65658: set_time_of_day(time_of_day_ + 3600); return true;  // hours up
    case 65659: set_time_of_day(time_of_day_ - 60); return true;    // minutes down
    case 65660: set_time_of_day(time_of_day_ + 60); return true;    // minutes up
    case 65661: set_time_of_day(time_of_day_ - std::fmod(time_of_day_, 60.0)); return true;  // seconds zero
    default: return false;
  }
}

}  // namespace bench
