/*
 * Keeps a bounded history of a flight and writes it out as text. Each record call refreshes the
 * newest state, but only some calls add a track sample; an autopilot event is stored with the
 * newest state, so it is placed where the aircraft was last recorded. The text is built from the
 * samples and moments still kept, joined to the newest state.
 */
#include "bench/flight_log.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "framework/sim_names.h"
#include "navmath/geometry.h"

namespace bench {

namespace {

constexpr double kDotsPerUnit = 5.0 / 127.0;      // course deviation: five dots full scale
constexpr double kGlideDotsPerUnit = 2.5 / 120.0; // glideslope: two and a half dots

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
  // The ident is kept as text, so a stored sample does not need the station afterwards.
  if (n.station != nullptr) s.station = n.station->ident;
  return s;
}

template <typename T>
void keep_bounded(std::deque<T>& d, std::size_t most) {
  // Drops the oldest half in one go, not one entry per call: with a limit of 100, the 101st entry
  // leaves the newest 51.
  if (d.size() > most) d.erase(d.begin(), d.begin() + static_cast<std::ptrdiff_t>(most / 2));
}

std::string format(const char* f, auto... args) {
  char line[256];
  // Text past 255 characters is cut off, so each piece formatted here has to stay short.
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
  if (s.dme >= 0) t += format(", DME %.1f nm", s.dme);
  return t;
}

double distance_nm(const AircraftState& a, const AircraftState& b) {
  // Flat-earth distance, good for the short legs between samples: a degree of latitude is 60 nm,
  // one of longitude 60 nm times the cosine of the mean latitude, so 30 nm at 60 degrees north.
  const double mean = (a.latitude + b.latitude) / 2 / navmath::DEG_PER_RADIAN;
  const double dn = (b.latitude - a.latitude) * 60;
  const double de = (b.longitude - a.longitude) * 60 * std::cos(mean);
  return std::hypot(dn, de);
}

}  // namespace

bool autopilot_moment(std::uint32_t event) {
  using namespace keyevent;
  // For approach, heading, nav and back course only the Off event is listed; master, glideslope
  // and altitude count both ways.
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

void FlightLog::clear() { *this = FlightLog{}; }

void FlightLog::record(double time, const AircraftState& aircraft, const ReceiverOutputs& receivers) {
  last_ = sample_of(time, aircraft, receivers);
  have_last_ = true;
  if (time + 1e-9 < next_sample_) return;
  samples_.push_back(last_);
  keep_bounded(samples_, kMaxSamples);
  // Aims at the next whole multiple of the interval, so late calls do not shift the grid: with 5 s
  // between samples, a record at 12.3 s sets the next to 15 s. The small tolerance keeps a time
  // just under a multiple from rounding down.
  next_sample_ = std::floor(time / kSampleSeconds + 1e-9) * kSampleSeconds + kSampleSeconds;
}

void FlightLog::on_event(double time, std::uint32_t event) {
  if (!autopilot_moment(event)) return;
  // Repeats of the same event in one instant (a held rocker) count once.
  if (!moments_.empty() && moments_.back().event == event && moments_.back().time == time) return;
  moments_.push_back({time, event, last_});
  keep_bounded(moments_, kMaxMoments);
}

std::string FlightLog::text() const {
  if (!have_last_ || samples_.empty()) return "Flight: the aircraft has not moved\n";
  const FlightSample& first = samples_.front();
  std::string out = format("Flight: %.0f s from %s\n", last_.time - first.time, position(first).c_str());
  double flown = 0;
  for (std::size_t i = 1; i < samples_.size(); ++i) flown += distance_nm(samples_[i - 1].aircraft, samples_[i].aircraft);
  // The newest state may be later than the last sample, so the leg between them is added; it is
  // zero when they are the same.
  flown += distance_nm(samples_.back().aircraft, last_.aircraft);
  out += format("  to %s, %.1f nm flown\n", position(last_).c_str(), flown);
  out += "  now " + nav(last_) + "\n";
  // The track, a line every few samples so that a long flight stays short.
  const std::size_t every = std::max<std::size_t>(1, samples_.size() / 12);
  out += "Track:\n";
  for (std::size_t i = 0; i < samples_.size(); i += every) {
    const FlightSample& s = samples_[i];
    out += format("  %6.0f s  ", s.time) + position(s) + "; " + nav(s) + "\n";
  }
  if (!moments_.empty()) {
    out += "Autopilot:\n";
    for (const FlightMoment& m : moments_) {
      const sim::KeyEventInfo* info = sim::find_key_event(m.event);
      const std::string name = info ? std::string(info->name) : std::to_string(m.event);
      out += format("  %6.0f s  ", m.time) + name + " at " + position(m.where) + "; " + nav(m.where) + "\n";
    }
  }
  return out;
}

}  // namespace bench
