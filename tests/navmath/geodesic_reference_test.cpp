// The destination point against an independent geodesy library:
// GeographicLib's direct problem on a sphere of this library's own radius
// (NM_PER_RADIAN nautical miles, flattening 0), for a table of starts,
// courses and distances over the whole globe: near and over both poles,
// past a quarter turn of longitude, round more than half the earth.  Where
// the two agree the points lie within a millionth of a nautical mile of
// each other (longitudes are compared through the distance between the
// points, which stays meaningful beside a pole).
#include <GeographicLib/Geodesic.hpp>
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "navmath/geometry.h"

namespace navmath {
namespace {

const GeographicLib::Geodesic& sphere() {
  static const GeographicLib::Geodesic g(NM_PER_RADIAN, 0);
  return g;
}

// Nautical miles between two points on the same sphere.
double apart(double lat1, double lon1, double lat2, double lon2) {
  double s12 = 0;
  sphere().Inverse(lat1, lon1, lat2, lon2, s12);
  return s12;
}

struct Case {
  double lat, lon, course, distance;
};

void expect_as_the_reference(const Case& c) {
  double lat = 0, lon = 0, want_lat = 0, want_lon = 0;
  gc_destination(c.lat, c.lon, c.course, c.distance, &lat, &lon);
  sphere().Direct(c.lat, c.lon, c.course, c.distance, want_lat, want_lon);
  EXPECT_NEAR(lat, want_lat, 1e-9) << c.lat << ", " << c.lon << " course " << c.course << " for " << c.distance;
  EXPECT_LT(apart(lat, lon, want_lat, want_lon), 1e-6)
      << c.lat << ", " << c.lon << " course " << c.course << " for " << c.distance << ": " << lat << ", " << lon
      << " where the reference has " << want_lat << ", " << want_lon;
  EXPECT_GE(lon, -180.0);
  EXPECT_LT(lon, 180.0);
}

TEST(GreatCircleReference, DestinationsChosenAtTheEdges) {
  const Case cases[] = {
      {89, 0, 0, 120},       {89, 0, 1, 120},       {89, 0, 359, 120},    {89, 0, 179, 120},
      {-89, 40, 180, 120},   {-89, 40, 181, 120},   {-89, 40, 1, 120},    {80, -100, 10, 900},
      {80, -100, 350, 900},  {85, 0, 90, 389},      {85, 0, 270, 389},    {88, 170, 45, 300},
      {0, 0, 45, 5400},      {0, 0, 45, 8100},      {0, 0, 89, 10000},    {30, 60, 70, 10800},
      {-45, -120, 200, 15000}, {60, 10, 0, 5400},   {60, 10, 180, 12000}, {10, 179.9, 90, 60},
      {-10, -179.9, 270, 60},  {47, 8, 60, 250},    {47, 8, 300, 3000},   {0, 0, 90, 60},
  };
  for (const Case& c : cases) expect_as_the_reference(c);
}

TEST(GreatCircleReference, DestinationsAtRandomOverTheGlobe) {
  std::mt19937_64 random(20270104);
  std::uniform_real_distribution<double> latitude(-89.999, 89.999), longitude(-180, 180), course(0, 360),
      distance(0.1, 10799);
  for (int i = 0; i < 5000; ++i) expect_as_the_reference({latitude(random), longitude(random), course(random), distance(random)});
  // And close to the poles, as a DME held there places its station.
  std::uniform_real_distribution<double> polar(80, 89.999), near(0.1, 390);
  for (int i = 0; i < 5000; ++i) {
    const double lat = (i % 2 ? 1 : -1) * polar(random);
    expect_as_the_reference({lat, longitude(random), course(random), near(random)});
  }
}

}  // namespace
}  // namespace navmath
