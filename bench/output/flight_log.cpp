/*
 * Turns a flight record into plain text in one pass: a summary of time, route and distance, then a
 * thinned track, then the autopilot's moments if there were any. The helpers each render one
 * sample's position or radio state, so every section words them alike. Distance is summed over all
 * samples, not over the thinned ones that are printed.
 */
#include "bench/output/flight_log.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "framework/sim_names.h"
#include "navmath/geometry.h"

namespace bench {

namespace {

// A deviation of 127 units reads as 5.0 dots, and a glideslope deviation of 120 as 2.5.
constexpr double kDotsPerUnit = 5.0 / 127.0;      // course deviation: five dots full scale
constexpr double kGlideDotsPerUnit = 2.5 / 120.0; // glideslope: two and a half dots

// A piece longer than 255 characters is cut short, so longer lines are joined from several pieces.
std::string format(const char* f, auto... args) {
  char line[256];
  std::snprintf(line, sizeof line, f, args...);
  return line;
}

std::string position(const FlightSample& s) {
  const AircraftState& a = s.aircraft;
  return format("%.4f %s %.4f %s, %.0f ft, heading %03.0f, %.0f kt", std::fabs(a.latitude), a.latitude < 0 ? "S" : "N",
                std::fabs(a.longitude), a.longitude < 0 ? "W" : "E", a.altitude, a.heading, a.airspeed);
}

std::string nav(const FlightSample& s) {
  if (!s.nav_signal) return "nav 1 no signal";
  std::string t = format("nav 1 %s %+.1f dots", s.station.c_str(), s.deviation * kDotsPerUnit);
  if (s.glideslope) t += format(", glideslope %+.1f dots", s.glideslope_deviation * kGlideDotsPerUnit);
  // A negative DME means no distance to show, while zero is still printed.
  if (s.dme >= 0) t += format(", DME %.1f nm", s.dme);
  return t;
}

// Flat-earth distance at 60 nm a degree, with longitude narrowed by the cosine of the mean
// latitude: at 60 degrees north, one degree east counts 30 nm.
double distance_nm(const AircraftState& a, const AircraftState& b) {
  const double mean = (a.latitude + b.latitude) / 2 / navmath::DEG_PER_RADIAN;
  const double dn = (b.latitude - a.latitude) * 60;
  const double de = (b.longitude - a.longitude) * 60 * std::cos(mean);
  return std::hypot(dn, de);
}

}  // namespace

std::string flight_log_text(const FlightRecord& record) {
  const auto& samples = record.samples();
  const FlightSample* last = record.last();
  if (last == nullptr || samples.empty()) return "Flight: the aircraft has not moved\n";
  const FlightSample& first = samples.front();
  std::string out = format("Flight: %.0f s from %s\n", last->time - first.time, position(first).c_str());
  double flown = 0;
  for (std::size_t i = 1; i < samples.size(); ++i) flown += distance_nm(samples[i - 1].aircraft, samples[i].aircraft);
  // The record's last state can lie beyond the last kept sample; this adds that final leg, or zero
  // when they coincide.
  flown += distance_nm(samples.back().aircraft, last->aircraft);
  out += format("  to %s, %.1f nm flown\n", position(*last).c_str(), flown);
  out += "  now " + nav(*last) + "\n";
  // The track, a line every few samples so that a long flight stays short.
  const std::size_t every = std::max<std::size_t>(1, samples.size() / 12);
  out += "Track:\n";
  // With 100 samples the step is 8, giving 13 lines; below 24 samples each one is printed.
  for (std::size_t i = 0; i < samples.size(); i += every) {
    const FlightSample& s = samples[i];
    out += format("  %6.0f s  ", s.time) + position(s) + "; " + nav(s) + "\n";
  }
  if (!record.moments().empty()) {
    out += "Autopilot:\n";
    for (const FlightMoment& m : record.moments()) {
      // An event without a known name is shown by its number.
      const sim::KeyEventInfo* info = sim::find_key_event(m.event);
      const std::string name = info ? std::string(info->name) : std::to_string(m.event);
      out += format("  %6.0f s  ", m.time) + name + " at " + position(m.where) + "; " + nav(m.where) + "\n";
    }
  }
  return out;
}

}  // namespace bench
