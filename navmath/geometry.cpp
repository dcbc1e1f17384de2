#include "navmath/geometry.h"

#include <algorithm>
#include <cmath>

namespace navmath {

namespace {

double radians(double degrees) { return degrees / DEG_PER_RADIAN; }
double degrees(double radians) { return radians * DEG_PER_RADIAN; }

// Arc functions for quotients that rounding can carry just outside -1..1.
double clamped_unit(double x) { return std::clamp(x, -1.0, 1.0); }

}  // namespace

double reduce_course(double c) { return c - std::floor(c / 360.0) * 360.0; }

// Adding half a turn before the floor puts the seam at 180: 190 gives -170, and 180 itself gives
// -180.
double fold_angle(double x) { return x - std::floor(x / 360.0 + 0.5) * 360.0; }

double turn_radius(double speed, double bank) {
  double b = std::fabs(bank);
  // A bank of zero would divide by a zero tangent; the one-degree floor keeps the radius finite.
  // 120 kt at 25 degrees gives about 0.45 nm.
  if (b < 1.0) b = 1.0;
  return speed * speed / TURN_CONSTANT / std::tan(radians(b));
}

double turn_bank(double speed, double radius) {
  if (std::fabs(radius) >= kMaxGreatCircleNm || radius == 0.0) return 0.0;
  return degrees(std::atan(speed * speed / TURN_CONSTANT / radius));
}

double mean_heading(double a, double b) {
  const double m = (a + b) / 2.0;
  // The plain mean can point the wrong way across north: for 350 and 10 it is 180, which lies 170
  // degrees from 350, so the opposite heading, 360, is returned.
  double o = m + 180.0;
  if (o > 360.0) o -= 360.0;
  return std::cos(radians(m - a)) > 0.0 ? m : o;
}

double heading_difference(double a, double b) {
  double d = a - b;
  if (d > 180.0) d -= 360.0;
  if (d < -180.0) d += 360.0;
  return d;
}

double flat_distance_course(double* course, double lat1, double lon1, double lat2, double lon2) {
  const double dlat = heading_difference(lat2, lat1);
  const double dlon = heading_difference(lon2, lon1);
  // A degree of longitude shrinks with the cosine of latitude, taken here at point 1, so swapping
  // the points can change the distance.
  const double east = dlon * std::cos(radians(lat1));
  if (course) *course = reduce_course(degrees(std::atan2(east, dlat)));
  return std::hypot(dlat, east) * kNmPerDegree;
}

double gc_distance_radial(double* radial, double lat_p, double lon_p, double lat_s, double lon_s) {
  const double hl = radians((lat_s - lat_p) * 0.5);
  const double hn = radians((lon_s - lon_p) * 0.5);
  const double phi_p = radians(lat_p);
  const double phi_s = radians(lat_s);
  const double h = std::sin(hl) * std::sin(hl) + std::sin(hn) * std::sin(hn) * std::cos(phi_p) * std::cos(phi_s);

  double distance = h;
  double r = 180.0;
  if (h > 0.0) {
    const double root = std::sqrt(h);
    distance = root < 1.0 ? 2.0 * std::asin(root) * NM_PER_RADIAN : kMaxGreatCircleNm;
    const double delta = distance / NM_PER_RADIAN;
    const double q = (std::sin(phi_p) - std::cos(delta) * std::sin(phi_s)) / (std::sin(delta) * std::cos(phi_s));
    // A station on a pole or an antipodal point leaves the radial undefined
    // (0/0): it keeps its starting value of 180.
    if (!std::isnan(q)) r = degrees(std::acos(clamped_unit(q)));
  }
  // acos gives 0 to 180 and cannot tell east from west. A station east of the point has the point
  // on its western side, so 90 becomes 270; the default of 180 mirrors onto itself.
  if (std::sin(radians(lon_s - lon_p)) > 0.0) r = 360.0 - r;
  if (radial) *radial = r;
  return distance;
}

void gc_destination(double lat, double lon, double course, double distance, double* out_lat, double* out_lon) {
  const double d = std::fabs(distance);
  const double c = radians(std::fmod(std::fabs(course), 360.0));
  double new_lat = lat;
  double new_lon = lon;
  if (d != 0.0) {
    if (std::sin(c) == 0.0) {
      // Along the meridian: past a pole the path comes down the opposite
      // meridian, the latitude folding back from 90.
      const double a = std::cos(c) > 0.0 ? lat + d / kNmPerDegree : lat - d / kNmPerDegree;
      const double turn = a - std::floor((a + 180.0) / 360.0) * 360.0;  // -180 <= turn < 180
      new_lat = turn;
      if (turn > 90.0) {
        new_lat = 180.0 - turn;
        new_lon = fold_angle(lon + 180.0);
      } else if (turn < -90.0) {
        new_lat = -180.0 - turn;
        new_lon = fold_angle(lon + 180.0);
      }
    } else {
      const double delta = d / NM_PER_RADIAN;
      const double phi = radians(lat);
      const double s = std::sin(phi) * std::cos(delta) + std::cos(phi) * std::sin(delta) * std::cos(c);
      if (s >= 1.0) {
        new_lat = degrees(std::asin(1.0));
      } else if (s <= -1.0) {
        new_lat = -degrees(std::asin(1.0));
      } else {
        new_lat = degrees(std::asin(s));
        if (std::fabs(lat) == 90.0) {
          // From a pole every course leads away along the meridian the
          // course names: the sine rule gives it, where the quadrant form
          // is 0/0.
          const double x = std::sin(c) * std::sin(delta) / std::cos(std::asin(s));
          if (!std::isnan(x)) new_lon = fold_angle(lon + degrees(std::asin(clamped_unit(x))));
        } else {
          // The longitude change in its own quadrant, past a quarter turn
          // and over the pole alike.
          const double east = std::sin(c) * std::sin(delta) * std::cos(phi);
          const double north = std::cos(delta) - std::sin(phi) * s;
          new_lon = fold_angle(lon + degrees(std::atan2(east, north)));
        }
      }
    }
  }
  if (out_lat) *out_lat = new_lat;
  if (out_lon) *out_lon = new_lon;
}

}  // namespace navmath
