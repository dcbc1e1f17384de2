// The GPS channel: a route of waypoints (the script's "route"), flown leg
// by leg from where the aircraft was when the route was given.
//
// Reads:   the aircraft state; the world's variation.
// Writes:  GpsOutputs; publish maps them to 834, 836, 856, 857, 859, 860,
//          and to the navigation source variables (849-854, 858) while the
//          GPS drives the navigation instruments (848).
//
// The active waypoint is passed when the aircraft is within 0.2 nm of it or
// abeam it (its bearing more than 90 degrees off the leg's course); the
// next one becomes active.  After the last waypoint the GPS keeps it and
// reads FROM.  Course deviation: cross-track distance, full scale +-1 at
// 5 nm, positive when the track lies to the right (fly right).
#pragma once

#include <string>
#include <vector>

#include "bench/sim/aircraft.h"

namespace bench {

struct Waypoint {
  std::string ident;
  double latitude = 0, longitude = 0;
};

struct GpsOutputs {
  bool valid = false;       // a route is active
  int active = -1;          // index of the active waypoint
  double distance = 0;      // nm to the active waypoint
  double bearing = 0;       // degrees true from the aircraft to it
  double leg_course = 0;    // degrees true of the active leg
  double deviation = 0;     // -1..1, positive: fly right
  double to_from = 0;       // 1 TO, -1 FROM
  double ground_speed = 0;  // knots
  double track = 0;         // degrees true
};

class Gps {
 public:
  static constexpr double kFullScaleNm = 5.0;
  static constexpr double kArrivalNm = 0.2;

  // A new route from the aircraft's position; an empty route ends it.
  void set_route(std::vector<Waypoint> route, const AircraftState& aircraft);
  const std::vector<Waypoint>& route() const { return route_; }
  const GpsOutputs& outputs() const { return out_; }
  void step(const AircraftState& aircraft);

 private:
  std::vector<Waypoint> route_;
  Waypoint leg_start_;
  std::size_t active_ = 0;
  GpsOutputs out_;
};

}  // namespace bench
