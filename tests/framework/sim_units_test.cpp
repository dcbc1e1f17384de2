// The variable encodings shared by the bench's simulation and the gauges:
// each pair gives back what it was given, the position's west-longitude
// mark falls where the names table puts it, the flaps run from up to full
// in three equal steps, and the BCD radio words hold the digits at the ends
// of their bands.
#include "framework/sim_units.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

namespace {

using namespace simunit;

TEST(SimUnits, LatitudeRoundTrips) {
  const double degrees[] = {-90, -33.5, -0.000001, 0, 8.0, 47.0, 89.999, 90};
  for (double d : degrees) {
    EXPECT_NEAR(latitude_from_units(latitude_to_units(d)), d, 1e-12) << d;
    EXPECT_EQ(latitude_to_units(d) < 0, d < 0) << d << ": south reads negative";
  }
  EXPECT_DOUBLE_EQ(latitude_to_units(1), 111130.555557) << "units of one degree";
}

TEST(SimUnits, LongitudeRoundTripsEitherSideOfTheWestMark) {
  struct Case {
    double degrees;
    bool west;  // held above the west-longitude mark
  };
  const Case cases[] = {
      {0, false},     {8.0, false},   {90, false},    {179.999, false},
      {-0.0001, true}, {-70.25, true}, {-90, true},    {-179.999, true},
  };
  for (const Case& c : cases) {
    const double units = longitude_to_units(c.degrees);
    EXPECT_EQ(units > kWestLongitudeAbove, c.west) << c.degrees;
    EXPECT_GE(units, 0) << c.degrees << ": held from 0 to 360 degrees";
    EXPECT_NEAR(longitude_from_units(units), c.degrees, 1e-9) << c.degrees;
  }
  // The mark itself is 180 degrees east; the next value up is 180 west.
  EXPECT_NEAR(kWestLongitudeAbove / kLongitudeUnitsPerDegree, 180, 1e-9);
  EXPECT_NEAR(longitude_from_units(kWestLongitudeAbove), 180, 1e-9);
  EXPECT_NEAR(longitude_from_units(std::nextafter(kWestLongitudeAbove, 1e300)), -180, 1e-9);
}

TEST(SimUnits, FlapsFromUpToFullInEqualSteps) {
  EXPECT_EQ(flaps_fraction(0), 0.0) << "up";
  EXPECT_EQ(flaps_fraction(kFlapsFull), 1.0) << "full";
  EXPECT_EQ(kFlapSteps, 3) << "UP, 10, 20, FULL";
  for (int stop = 0; stop <= kFlapSteps; ++stop) {
    const double position = std::round(stop * kFlapsFull / kFlapSteps);
    EXPECT_NEAR(flaps_fraction(position), static_cast<double>(stop) / kFlapSteps, 0.5 / kFlapsFull) << stop;
  }
}

TEST(SimUnits, RadioFrequenciesInBcd) {
  struct Case {
    std::uint32_t hundredths;  // of a MHz
    std::uint32_t bcd;
  };
  const Case cases[] = {
      {10000, 0x0000},  // 100.00, the lowest the word holds
      {10800, 0x0800},  // 108.00, the nav band's bottom
      {11030, 0x1030},  // 110.30, a localizer
      {11795, 0x1795},  // 117.95, the nav band's top
      {11800, 0x1800},  // 118.00, the com band's bottom
      {11850, 0x1850},
      {13597, 0x3597},  // 135.97, the com band's top
      {19999, 0x9999},  // 199.99, the highest the word holds
  };
  for (const Case& c : cases) {
    EXPECT_EQ(radio_frequency_to_bcd(c.hundredths), c.bcd) << c.hundredths;
    EXPECT_EQ(radio_frequency_from_bcd(c.bcd), c.hundredths) << std::hex << c.bcd;
    EXPECT_NEAR(radio_frequency_mhz(c.bcd), c.hundredths / 100.0, 1e-12) << std::hex << c.bcd;
  }
}

TEST(SimUnits, AdfFrequenciesInBcd) {
  struct Case {
    AdfFrequency f;
    AdfFrequencyBcd bcd;
    double khz;
  };
  const Case cases[] = {
      {{0, 0}, {0x000, 0x000}, 0},
      {{200, 0}, {0x200, 0x000}, 200},      // the band's bottom
      {{350, 0}, {0x350, 0x000}, 350},
      {{999, 99}, {0x999, 0x099}, 999.99},  // the last below the thousands
      {{1000, 0}, {0x000, 0x100}, 1000},    // the thousands in the extension
      {{1699, 50}, {0x699, 0x150}, 1699.5}, // the band's top
      {{1999, 99}, {0x999, 0x199}, 1999.99},
  };
  for (const Case& c : cases) {
    const AdfFrequencyBcd bcd = adf_frequency_to_bcd(c.f);
    EXPECT_EQ(bcd.low, c.bcd.low) << c.f.khz;
    EXPECT_EQ(bcd.extension, c.bcd.extension) << c.f.khz;
    const AdfFrequency f = adf_frequency_from_bcd(c.bcd);
    EXPECT_EQ(f.khz, c.f.khz) << c.f.khz;
    EXPECT_EQ(f.extension, c.f.extension) << c.f.khz;
    EXPECT_NEAR(adf_frequency_khz(f), c.khz, 1e-9) << c.f.khz;
  }
}

TEST(SimUnits, TransponderCodesInBcd) {
  struct Case {
    std::int32_t code;
    std::uint32_t bcd;
  };
  const Case cases[] = {{0, 0x0000}, {7, 0x0007}, {1200, 0x1200}, {7000, 0x7000}, {7777, 0x7777}};
  for (const Case& c : cases) {
    EXPECT_EQ(transponder_code_to_bcd(c.code), c.bcd) << c.code;
    EXPECT_EQ(transponder_code_from_bcd(c.bcd), c.code) << c.code;
  }
}

TEST(SimUnits, RadialAsA16BitAngle) {
  struct Case {
    double degrees;
    double units;  // truncated down
  };
  const Case cases[] = {{0, 0}, {1, 182}, {90, 16384}, {180, 32768}, {268, 48787}, {359.999, 65535}};
  for (const Case& c : cases) {
    EXPECT_EQ(radial_to_units(c.degrees), c.units) << c.degrees;
    const double back = radial_from_units(radial_to_units(c.degrees));
    EXPECT_LE(back, c.degrees) << c.degrees;
    EXPECT_GT(back, c.degrees - kDegreesPerRadialUnit) << c.degrees << ": within one unit";
  }
}

TEST(SimUnits, HeightsAndVerticalSpeedRoundTrip) {
  const double feet[] = {-3000, -500, 0, 10, 200, 500, 2500, 99999};
  for (double f : feet) {
    EXPECT_NEAR(metres_to_feet(feet_to_metres(f)), f, 1e-9) << f;
    EXPECT_NEAR(vertical_speed_to_feet_per_minute(vertical_speed_to_units(f)), f, 1e-9) << f << " ft/min";
  }
  EXPECT_NEAR(feet_to_metres(200), 60.96, 1e-4) << "a 200 ft decision height";
  EXPECT_NEAR(vertical_speed_to_units(60 * kFeetPerMetre), 256, 1e-9) << "one metre a second";
  EXPECT_LT(vertical_speed_to_units(-500), 0) << "a descent reads negative";
}

TEST(SimUnits, RateOfTurn) {
  struct Case {
    double degrees_per_second;  // right positive
    double marks;               // the variable over kTurnRateUnits
  };
  const Case cases[] = {{0, 0}, {3, kStandardRateTurn}, {-3, -kStandardRateTurn}, {1.5, kStandardRateTurn / 2}};
  for (const Case& c : cases)
    EXPECT_NEAR(turn_rate_to_units(c.degrees_per_second) / kTurnRateUnits, c.marks, 1e-12) << c.degrees_per_second;
}

TEST(SimUnits, EnginePressuresInPoundsPerSquareFoot) {
  // The simulator's factor is within a few hundredths of a percent of the
  // physical one (2116.2 pounds per square foot at 29.92 inches).
  EXPECT_NEAR(29.92 * kPsfPerInchOfMercury, 2116.2, 0.5) << "standard sea-level pressure";
  EXPECT_EQ(kPsfPerPsi, 144.0) << "12 x 12 square inches";
}

}  // namespace
