// The standard atmosphere the bench's aircraft flies in: outside air
// temperature and pressure by altitude.
#pragma once

#include <cmath>

namespace bench {

inline constexpr double kSeaLevelInches = 29.92;
inline constexpr double kSeaLevelCelsius = 15.0;

// Degrees Celsius: 1.98 a thousand feet colder up to the tropopause.
inline double outside_air_celsius(double altitude_feet) {
  return kSeaLevelCelsius - 1.98 * std::fmin(std::fmax(altitude_feet, -2000.0), 36089.0) / 1000.0;
}

// Inches of mercury.
inline double outside_air_inches(double altitude_feet) {
  const double h = std::fmin(std::fmax(altitude_feet, -2000.0), 36089.0);
  return kSeaLevelInches * std::pow(1.0 - 6.8755856e-6 * h, 5.2558797);
}

inline double fahrenheit(double celsius) { return celsius * 1.8 + 32.0; }

}  // namespace bench
