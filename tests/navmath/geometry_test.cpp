// Great-circle and turn geometry: closed forms, worked examples and
// extreme geometry (poles, antimeridian, antipodes, zero distances).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "navmath/geometry.h"

namespace navmath {
namespace {

constexpr double kPi = 3.14159265358979323846;

// EXPECT_EQ on doubles allows no rounding slack, so a constant shortened to a few decimals fails
// here. 10800 is 180 degrees of 60 nautical miles each, which makes one degree of arc exactly 60
// miles, the figure most distances below are built from.
TEST(Constants, HaveTheirExactValues) {
  EXPECT_EQ(DEG_PER_RADIAN, 180.0 / 3.14159265358979323846);
  EXPECT_EQ(NM_PER_RADIAN, 10800.0 / 3.14159265358979323846);
  EXPECT_EQ(TURN_CONSTANT, 68654.304);
}

// The folded range is half open: -180 belongs to it and 180 does not, so 180 comes back as -180.
// Several turns are taken out at once: 725 loses 720 and leaves 5, and -540 gains 360 and leaves
// -180.
TEST(Folding, ReduceAndFold) {
  EXPECT_EQ(reduce_course(-90.0), 270.0);
  EXPECT_EQ(reduce_course(360.0), 0.0);
  EXPECT_EQ(reduce_course(725.0), 5.0);
  EXPECT_EQ(fold_angle(180.0), -180.0);
  EXPECT_EQ(fold_angle(-180.0), -180.0);
  EXPECT_EQ(fold_angle(190.0), -170.0);
  EXPECT_EQ(fold_angle(-540.0), -180.0);
}

// The expected radius is speed squared over TURN_CONSTANT over the tangent of the bank: 14400 /
// 68654.304 is about 0.2097, and dividing by tan 30 gives 0.363. A bank of 0 would divide by zero,
// hence the one-degree floor. The radius is a magnitude, so the sign of the bank drops out.
TEST(Turn, RadiusTreatsSmallBanksAsOneDegree) {
  const double one_degree = 14400.0 / 68654.304 / std::tan(1.0 / DEG_PER_RADIAN);
  EXPECT_EQ(turn_radius(120, 0), one_degree);
  EXPECT_EQ(turn_radius(120, 1), one_degree);
  EXPECT_EQ(turn_radius(120, -1), one_degree);
  EXPECT_EQ(turn_radius(120, 0.5), one_degree);
  EXPECT_NEAR(one_degree, 12.02, 0.01);
  EXPECT_NEAR(turn_radius(120, 30), 0.363, 0.001);
  EXPECT_EQ(turn_radius(120, -30), turn_radius(120, 30));
}

// The bank takes the sign of the radius. A radius of zero and one of 10800 either way must give
// exactly 0, although the plain arc tangent at 10800 would still leave about a thousandth of a
// degree. The inverse holds only for banks above one degree, since smaller ones share a single
// radius.
TEST(Turn, BankFromRadius) {
  EXPECT_EQ(turn_bank(120, 0), 0.0);
  EXPECT_EQ(turn_bank(120, 10800), 0.0);
  EXPECT_EQ(turn_bank(120, -10800), 0.0);
  EXPECT_NEAR(turn_bank(120, -0.3633), -30.0, 0.01);
  EXPECT_NEAR(turn_bank(120, turn_radius(120, 25)), 25.0, 1e-9);  // inverse of turn_radius
}

// The mean lies on the shorter side between the headings: 350 and 10 average to 180 arithmetically
// but must give 360. North reached that way is 360, not 0, while two zeros stay 0. Opposite
// headings give the same answer in either order.
TEST(Headings, MeanHeading) {
  struct Case {
    double a, b, expected;
  } cases[] = {{10, 50, 30}, {350, 10, 360}, {90, 270, 180}, {270, 90, 180}, {0, 0, 0}, {300, 60, 360}};
  for (const Case& c : cases) EXPECT_EQ(mean_heading(c.a, c.b), c.expected) << c.a << " " << c.b;
}

// The result is a minus b with at most one turn added or removed: 10 - 350 = -340 becomes 20, but
// 720 - 0 only comes down to 360. Unlike fold_angle, both 180 and -180 are kept as they are.
TEST(Headings, DifferenceFoldsOnceEachWay) {
  struct Case {
    double a, b, expected;
  } cases[] = {{10, 350, 20}, {350, 10, -20}, {180, 0, 180}, {0, 180, -180}, {720, 0, 360}, {-720, 0, -360}};
  for (const Case& c : cases) EXPECT_EQ(heading_difference(c.a, c.b), c.expected) << c.a << " " << c.b;
}

TEST(FlatEarth, DistanceAndCourse) {
  double course = -1;
  EXPECT_NEAR(flat_distance_course(&course, 0, 179.5, 0, -179.5), 60.0, 1e-9);  // across the antimeridian
  EXPECT_NEAR(course, 90.0, 1e-9);
  EXPECT_NEAR(flat_distance_course(&course, 0, 0, -1, 0), 60.0, 1e-9);
  EXPECT_NEAR(course, 180.0, 1e-9);
  EXPECT_NEAR(flat_distance_course(&course, 60, 0, 60, 1), 30.0, 1e-9);  // a degree of longitude at 60N
  EXPECT_NEAR(course, 90.0, 1e-9);
  // The course still holds 270 or 90 from an earlier call, so the next check also proves that
  // coincident points write a course of 0 rather than leave it alone.
  EXPECT_EQ(flat_distance_course(&course, 10, 10, 10, 10), 0.0);
  EXPECT_EQ(course, 0.0);
  EXPECT_NEAR(flat_distance_course(&course, 0, 0, 0, -1), 60.0, 1e-9);
  EXPECT_NEAR(course, 270.0, 1e-9);
}

// The suffix p marks the point and s the station. The radial is the bearing at the station towards
// the point, so a point to the west is on radial 270.
struct RadialCase {
  const char* what;
  double lat_p, lon_p, lat_s, lon_s;
  double distance, radial, tolerance;
};

// Radials are compared without wrapping, so a result just under 360 fails where 0 is expected.
// Coincident points must give exactly 180, as their tolerance is zero, whereas the flat-earth
// function gives 0 for them.
TEST(GreatCircle, DistanceAndRadial) {
  const double quarter = 5400.0;
  const RadialCase cases[] = {
      {"point west of the station", 0, 0, 0, 1, 60.0, 270.0, 1e-9},
      {"point north of the station", 1, 0, 0, 0, 60.0, 0.0, 1e-6},
      {"point south of the station", 0, 0, 1, 0, 60.0, 180.0, 1e-6},
      {"point east of the station", 0, 1, 0, 0, 60.0, 90.0, 1e-9},
      {"coincident points", 45, 45, 45, 45, 0.0, 180.0, 0.0},
      {"half the equator", 0, -90, 0, 90, 10800.0, 270.0, 1e-9},
      {"across the antimeridian, point east", 0, -179.5, 0, 179.5, 60.0, 90.0, 1e-6},
      {"point at the north pole", 90, 0, 0, 0, quarter, 0.0, 1e-6},
  };
  for (const RadialCase& c : cases) {
    double radial = -1;
    const double d = gc_distance_radial(&radial, c.lat_p, c.lon_p, c.lat_s, c.lon_s);
    EXPECT_NEAR(d, c.distance, 1e-6) << c.what;
    EXPECT_NEAR(radial, c.radial, c.tolerance) << c.what;
  }
}

TEST(GreatCircle, StationOnAPoleGivesTheDistanceAndAFiniteRadial) {
  // Every course from a pole leads the same way; the radial is arbitrary
  // there but must be a number the instruments can draw.
  const struct {
    double lat_p, lon_p, lat_s, distance;
  } cases[] = {{0, 0, 90, 5400}, {10, 20, -90, 6000}, {-30, 170, -90, 3600}, {89, -45, 90, 60}};
  for (const auto& c : cases) {
    // Starting from NaN makes a radial that was never written fail the finite check.
    double radial = std::numeric_limits<double>::quiet_NaN();
    EXPECT_NEAR(gc_distance_radial(&radial, c.lat_p, c.lon_p, c.lat_s, 0), c.distance, 1e-6);
    EXPECT_TRUE(std::isfinite(radial));
    EXPECT_GE(radial, 0.0);
    EXPECT_LE(radial, 360.0);
  }
}

TEST(GreatCircle, AntipodalPointsGiveAFiniteRadial) {
  for (double lat : {0.0, 30.0, -45.0}) {
    double radial = std::numeric_limits<double>::quiet_NaN();
    // The antipode of (lat, 10) is (-lat, -170), half a circumference or 180 * 60 = 10800 miles
    // away. Every great circle through one passes through the other, so no particular radial can
    // be expected.
    const double d = gc_distance_radial(&radial, lat, 10, -lat, -170);
    EXPECT_NEAR(d, 10800.0, 1e-6) << lat;
    EXPECT_TRUE(std::isfinite(radial)) << lat;
    EXPECT_GE(radial, 0.0);
    EXPECT_LE(radial, 360.0);
  }
}

TEST(GreatCircle, ShortDistancesOnOneMeridianStayFinite) {
  // Rounding can carry the acos argument past 1 for points on one meridian;
  // the arc cosine loses precision there, but the radial still points north.
  for (double lat : {0.0, 12.345678, 51.4775, 89.999}) {
    for (double offset : {1e-7, 1e-9}) {
      double radial = std::numeric_limits<double>::quiet_NaN();
      gc_distance_radial(&radial, lat + offset, 3.0, lat, 3.0);
      EXPECT_TRUE(std::isfinite(radial)) << lat << " " << offset;
      // This is the angle from north on either side: a radial of 358 counts as 2 degrees off, not
      // 358.
      EXPECT_LT(std::min(radial, 360.0 - radial), 10.0) << lat << " " << offset;
    }
  }
}

TEST(GreatCircle, SwappingPointsGivesTheReverseCourse) {
  double out = 0, back = 0;
  // The first pair is the point and the second the station, so this radial is the one at New York;
  // the next call's is the one at London.
  const double d1 = gc_distance_radial(&out, 51.5, -0.1, 40.6, -73.8);
  const double d2 = gc_distance_radial(&back, 40.6, -73.8, 51.5, -0.1);
  EXPECT_NEAR(d1, d2, 1e-9);
  EXPECT_NEAR(d1, 2999.0, 5.0);  // London to New York
  EXPECT_NEAR(back, 288.0, 1.0);  // initial course from London toward New York
}

struct DestinationCase {
  const char* what;
  double lat, lon, course, distance;
  double lat_out, lon_out;
};

TEST(GreatCircle, Destination) {
  const DestinationCase cases[] = {
      {"east along the equator", 0, 0, 90, 60, 0, 1},
      {"north by the meridian branch", 0, 0, 0, 60, 1, 0},
      {"south by the general branch", 0, 0, 180, 60, -1, 0},
      {"zero distance, any course", 12, 34, 123, 0, 12, 34},
      {"course 360 is course 0", 10, 20, 360, 120, 12, 20},
      {"course -270 is course 270", 0, 0, -270, 60, 0, -1},
      {"negative distance is its magnitude", 0, 0, 90, -60, 0, 1},
      {"over the north pole by the meridian: down the opposite one", 80, 0, 0, 900, 85, -180},
      {"east across the antimeridian", 0, 179.5, 90, 60, 0, -179.5},
      {"west across the antimeridian", 0, -179.5, 270, 60, 0, 179.5},
      {"to the north pole by the general branch", 0, 0, 180, -10800 / 2.0, -90, 0},
  };
  for (const DestinationCase& c : cases) {
    double lat = -999, lon = -999;
    gc_destination(c.lat, c.lon, c.course, c.distance, &lat, &lon);
    EXPECT_NEAR(lat, c.lat_out, 1e-6) << c.what;
    EXPECT_NEAR(lon, c.lon_out, 1e-6) << c.what;
  }
}

// Destinations known in closed form: over a pole on the meridian from
// either hemisphere and either way round, a quarter turn of longitude and
// more on a great circle crossing the equator at 45 degrees (at arc s from
// its node: latitude asin(sin 45 sin s), longitude atan2(cos 45 sin s,
// cos s)), and half the circumference, which lands on the antipode.
TEST(GreatCircle, DestinationOverThePolesAndPastAQuarterTurn) {
  const double quarter = NM_PER_RADIAN * kPi / 2, half = NM_PER_RADIAN * kPi;
  // At 135 degrees of arc the latitude is asin(0.7071 * 0.7071) = 30 and the longitude about
  // 144.7. Only a two-argument arc tangent gives that, as a plain one would return -35.3.
  const double s135 = 135 * kPi / 180;
  const DestinationCase cases[] = {
      {"89N course 0 over the pole", 89, 0, 0, 120, 89, -180},
      {"89N 30E course 0 over the pole", 89, 30, 0, 120, 89, -150},
      {"89N course 180 away from it", 89, 0, 180, 120, 87, 0},
      {"89S course 180 over the pole", -89, 0, 180, 120, -89, -180},
      {"89S 100W course 180 over the pole", -89, -100, 180, 120, -89, 80},
      {"89S course 0 away from it", -89, 0, 0, 120, -87, 0},
      {"over the north pole and on to the equator", 60, 10, 0, 90 * 60, 30, -170},
      {"round the whole meridian", 10, 20, 0, 360 * 60, 10, 20},
      {"a quarter turn of longitude at 45 degrees", 0, 0, 45, quarter, 45, 90},
      {"past a quarter turn", 0, 0, 45, NM_PER_RADIAN * s135,
       std::asin(std::sin(kPi / 4) * std::sin(s135)) * 180 / kPi,
       std::atan2(std::cos(kPi / 4) * std::sin(s135), std::cos(s135)) * 180 / kPi},
      {"half the circumference: the antipode", 10, 20, 70, half, -10, -160},
  };
  for (const DestinationCase& c : cases) {
    double lat = -999, lon = -999;
    gc_destination(c.lat, c.lon, c.course, c.distance, &lat, &lon);
    EXPECT_NEAR(lat, c.lat_out, 1e-9) << c.what;
    // Folding the difference accepts a longitude a rounding error away across the antimeridian,
    // such as 179.99999999 for -180. The range checks that follow still reject 180 itself.
    EXPECT_NEAR(fold_angle(lon - c.lon_out), 0, 1e-7) << c.what << ": longitude " << lon;
    EXPECT_GE(lon, -180.0) << c.what;
    EXPECT_LT(lon, 180.0) << c.what;
  }
}

TEST(GreatCircle, DestinationNearThePoleStaysFinite) {
  double lat = 0, lon = 0;
  gc_destination(89.9, 0, 90, 3000, &lat, &lon);
  EXPECT_TRUE(std::isfinite(lat));
  EXPECT_TRUE(std::isfinite(lon));
  EXPECT_GE(lon, -180.0);
  EXPECT_LT(lon, 180.0);
  gc_destination(90, 0, 45, 100, &lat, &lon);  // starting on the pole itself
  EXPECT_TRUE(std::isfinite(lat) && std::isfinite(lon));
}

TEST(GreatCircle, DestinationThenDistanceRoundTrips) {
  double lat = 0, lon = 0, radial = 0;
  gc_destination(47.0, 8.0, 60.0, 250.0, &lat, &lon);
  // The start must be passed as the station: the radial is then the initial course of 60. Swapped,
  // it would be the bearing back from the far end.
  const double d = gc_distance_radial(&radial, lat, lon, 47.0, 8.0);
  EXPECT_NEAR(d, 250.0, 1e-6);
  EXPECT_NEAR(radial, 60.0, 1e-6);
}

}  // namespace
}  // namespace navmath
