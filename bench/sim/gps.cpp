/*
 * Works out guidance along a route from great-circle distances and bearings. set_route starts the
 * first leg at the aircraft and runs step at once, so the outputs already belong to the new route.
 * step moves active_ forward as waypoints are passed, never back, and measures from the leg it
 * ends on.
 */
#include "bench/sim/gps.h"

#include <algorithm>
#include <cmath>

#include "navmath/geometry.h"

namespace bench {

void Gps::set_route(std::vector<Waypoint> route, const AircraftState& a) {
  route_ = std::move(route);
  leg_start_ = {"", a.latitude, a.longitude};
  active_ = 0;
  out_ = GpsOutputs{};
  step(a);
}

void Gps::step(const AircraftState& a) {
  out_.ground_speed = a.ground_speed;
  out_.track = a.track;
  if (route_.empty()) {
    out_.valid = false;
    out_.active = -1;
    return;
  }
  const auto leg = [&](double* bearing, double* course) {
    const Waypoint& to = route_[active_];
    navmath::gc_distance_radial(course, to.latitude, to.longitude, leg_start_.latitude, leg_start_.longitude);
    return navmath::gc_distance_radial(bearing, to.latitude, to.longitude, a.latitude, a.longitude);
  };
  double bearing, course;
  double distance = leg(&bearing, &course);
  bool passed = distance < kArrivalNm || std::fabs(navmath::fold_angle(bearing - course)) > 90;
  // Close waypoints can all be passed in one step. The last is never left: passed then stays true,
  // which turns to_from to -1.
  while (passed && active_ + 1 < route_.size()) {
    leg_start_ = route_[active_];
    ++active_;
    distance = leg(&bearing, &course);
    passed = distance < kArrivalNm || std::fabs(navmath::fold_angle(bearing - course)) > 90;
  }
  // Cross-track distance from the leg's great circle, right of it positive.
  double course_to_aircraft;
  const double from_start = navmath::gc_distance_radial(&course_to_aircraft, a.latitude, a.longitude,
                                                        leg_start_.latitude, leg_start_.longitude);
  // An aircraft 2.5 nm right of the leg gets a deviation of -0.5, fly left. At the leg's start
  // from_start is 0, so cross is 0 whatever the course.
  const double cross = std::asin(std::sin(from_start / navmath::NM_PER_RADIAN) *
                                 std::sin((course_to_aircraft - course) / navmath::DEG_PER_RADIAN)) *
                       navmath::NM_PER_RADIAN;
  out_.valid = true;
  out_.active = static_cast<int>(active_);
  out_.distance = distance;
  out_.bearing = bearing;
  out_.leg_course = course;
  out_.deviation = std::clamp(-cross / kFullScaleNm, -1.0, 1.0);
  out_.to_from = passed ? -1.0 : 1.0;
}

}  // namespace bench
