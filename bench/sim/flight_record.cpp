/*
 * Keeps a bounded log of the flight from the simulation's steps and key events. Each step is
 * copied into last_, and a copy joins samples_ once its time reaches next_sample_. An event that
 * autopilot_moment accepts is stored with last_, so it carries the place of the latest recorded
 * step, or a default sample before the first.
 */
#include "bench/sim/flight_record.h"

#include <algorithm>
#include <cmath>

#include "framework/sim_names.h"

namespace bench {

namespace {

FlightSample sample_of(double time, const AircraftState& a, const ReceiverOutputs& r) {
  FlightSample s;
  s.time = time;
  s.aircraft = a;
  const NavReceiver& n = r.nav[0];
  s.nav_signal = n.signal;
  s.deviation = n.deviation;
  s.glideslope = n.glideslope;
  s.glideslope_deviation = n.glideslope_deviation;
  s.dme = n.dme_distance;
  if (n.station != nullptr) s.station = n.station->ident;
  return s;
}

template <typename T>
void keep_bounded(std::deque<T>& d, std::size_t most) {
  // At 4001 samples this drops the oldest 2000 and leaves 2001, so the erase does not run at each
  // append.
  if (d.size() > most) d.erase(d.begin(), d.begin() + static_cast<std::ptrdiff_t>(most / 2));
}

}  // namespace

bool autopilot_moment(std::uint32_t event) {
  using namespace keyevent;
  switch (event) {
    case kAutopilotMasterOn:
    case kAutopilotMasterOff:
    case kGlideslopeHoldOn:
    case kGlideslopeHoldOff:
    case kAltitudeHoldOn:
    case kAltitudeHoldOff:
    case kApproachHoldOff:
    case kHeadingHoldOff:
    case kNavHoldOff:
    case kBackCourseHoldOff:
    case kAutopilotRemovedHeadingMode:
    case kAutopilotRemovedNavMode: return true;
    default: return false;
  }
}

void FlightRecord::clear() { *this = FlightRecord{}; }

void FlightRecord::record(double time, const AircraftState& aircraft, const ReceiverOutputs& receivers) {
  last_ = sample_of(time, aircraft, receivers);
  have_last_ = true;
  if (time + 1e-9 < next_sample_) return;
  samples_.push_back(last_);
  keep_bounded(samples_, kMaxSamples);
  // Samples keep to multiples of 30 s: one taken at 47 s sets the next to 60. The small term lets
  // a time that rounding left just short of 60 count as 60, or the next step would be sampled
  // again.
  next_sample_ = std::floor(time / kSampleSeconds + 1e-9) * kSampleSeconds + kSampleSeconds;
}

void FlightRecord::on_event(double time, std::uint32_t event) {
  if (!autopilot_moment(event)) return;
  // Repeats of the same event in one instant (a held rocker) count once.
  if (!moments_.empty() && moments_.back().event == event && moments_.back().time == time) return;
  moments_.push_back({time, event, last_});
  keep_bounded(moments_, kMaxMoments);
}

}  // namespace bench
