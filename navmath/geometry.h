// Great-circle and turn geometry on a spherical earth.
//
// Latitude and longitude in degrees, north and east positive; longitudes the
// library produces lie in [-180, 180).  Courses are true, clockwise from
// north, in degrees.  Distances and radii in nautical miles, speeds in knots.
// All functions are pure and compute in double precision.
#pragma once

namespace navmath {

inline constexpr double DEG_PER_RADIAN = 57.29577951308232;
inline constexpr double NM_PER_RADIAN = 3437.7467707849396;
inline constexpr double TURN_CONSTANT = 68654.304;  // kt^2 per nm of radius at tan(bank) = 1
inline constexpr double kMaxGreatCircleNm = 10800.0;  // half the circumference
inline constexpr double kNmPerDegree = 60.0;

// c reduced into [0, 360).
double reduce_course(double c);
// x folded into [-180, 180).
double fold_angle(double x);

// Turn radius at a bank; banks below one degree in magnitude count as one.
double turn_radius(double speed, double bank);
// Bank for a turn radius, signed like the radius; 0 for a radius of 0 or of
// 10800 nm and more.
double turn_bank(double speed, double radius);

// Bisector of two headings in 0..360: (10, 50) is 30, (350, 10) is 360.
double mean_heading(double a, double b);
// a - b folded once each way: (10, 350) is 20, (180, 0) is 180.
double heading_difference(double a, double b);

// Flat-earth distance from point 1 to point 2; writes the course.
double flat_distance_course(double* course, double lat1, double lon1, double lat2, double lon2);

// Great-circle distance between a point and a station; writes the radial of
// the station on which the point lies (the course from the station to it).
double gc_distance_radial(double* radial, double lat_p, double lon_p, double lat_s, double lon_s);

// Position reached after flying `course` for `distance` from (lat, lon).
void gc_destination(double lat, double lon, double course, double distance, double* out_lat, double* out_lon);

}  // namespace navmath
