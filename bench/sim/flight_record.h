// The flight record: where the aircraft went since it was last placed, for
// the flight log a pilot reads after a flight on the bench (output/flight_log.h).
// A sample of where the aircraft is and what nav 1 shows every half minute
// of simulated time, and the moments the autopilot's modes changed (the
// key events that turn the host's holds and master on and off, among them
// the glideslope capture).
//
// Reads:   the aircraft's state, the receivers' outputs and the key events,
//          as the simulation hands them over.
// Writes:  nothing but its own record.
//
// Memory is bounded: past kMaxSamples samples or kMaxMoments moments the
// oldest half is dropped.
#pragma once

#include <cstdint>
#include <deque>
#include <string>

#include "bench/sim/aircraft.h"
#include "bench/sim/receivers.h"

namespace bench {

struct FlightSample {
  double time = 0;  // seconds since the start
  AircraftState aircraft;
  bool nav_signal = false;
  double deviation = 0;             // nav 1, -127..127, positive: fly right
  bool glideslope = false;
  double glideslope_deviation = 0;  // nav 1, -120..120, positive: above the path
  double dme = -1;                  // nav 1's DME, nm; negative without one
  std::string station;              // nav 1's station ident, if received
};

struct FlightMoment {
  double time = 0;
  std::uint32_t event = 0;
  FlightSample where;
};

class FlightRecord {
 public:
  static constexpr double kSampleSeconds = 30;
  static constexpr std::size_t kMaxSamples = 4000;
  static constexpr std::size_t kMaxMoments = 1000;

  // After every step of the simulation.
  void record(double time, const AircraftState& aircraft, const ReceiverOutputs& receivers);
  // A key event the simulation acted on; only the autopilot's are kept.
  void on_event(double time, std::uint32_t event);
  void clear();

  const std::deque<FlightSample>& samples() const { return samples_; }
  const std::deque<FlightMoment>& moments() const { return moments_; }
  // The latest state recorded (every step's, sampled or not); null before
  // the first.
  const FlightSample* last() const { return have_last_ ? &last_ : nullptr; }

 private:
  FlightSample last_;
  bool have_last_ = false;
  double next_sample_ = 0;
  std::deque<FlightSample> samples_;
  std::deque<FlightMoment> moments_;
};

// Whether a key event is one of the autopilot's that the log keeps.
bool autopilot_moment(std::uint32_t event);

}  // namespace bench
