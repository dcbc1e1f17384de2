// The encodings of the simulator's variables and key event parameters, in
// one place beside the names table (sim_names.h): how a quantity in the
// instrument's own units becomes the number the simulator holds, and back.
// The bench's simulation encodes what it publishes and decodes what the
// gauges send with these; the gauges decode what they read and encode what
// they send with the same, so each unit is written once.
//
// Every function is pure and allocation-free, and usable by module code.
// Each keeps the exact arithmetic (the operations and their order) that
// gives the simulator's numbers, so that both sides agree to the last bit.
#pragma once

#include <cmath>
#include <cstdint>

#include "navmath/encodings.h"

namespace simunit {

// ---------------------------------------------------------------------------
// Aircraft position (AircraftLatitude, AircraftLongitude).  Latitude counts
// 111130.555557 units a degree, south negative.  Longitude counts
// 781874935307.4 units a degree east from 0 to 360: a west longitude is held
// as 360 degrees less it, so a value above kWestLongitudeAbove (180 degrees'
// worth) is a west longitude.

inline constexpr double kLatitudeUnitsPerDegree = 111130.555557;
inline constexpr double kLongitudeUnitsPerDegree = 781874935307.4;
inline constexpr double kWestLongitudeAbove = 140737488355332;

constexpr double latitude_to_units(double degrees) { return degrees * kLatitudeUnitsPerDegree; }
constexpr double latitude_from_units(double units) { return units / kLatitudeUnitsPerDegree; }

constexpr double longitude_to_units(double degrees) {
  return (degrees < 0 ? degrees + 360.0 : degrees) * kLongitudeUnitsPerDegree;
}
constexpr double longitude_from_units(double units) {
  return units / kLongitudeUnitsPerDegree - (units > kWestLongitudeAbove ? 360 : 0);
}

// ---------------------------------------------------------------------------
// Flaps (FlapsPosition1, FlapsPosition2): 0 up to 16383 full, in kFlapSteps
// equal steps (UP, 10, 20, FULL).

inline constexpr double kFlapsFull = 16383;
inline constexpr int kFlapSteps = 3;

// The share of full flaps, 0 up to 1 full.
constexpr double flaps_fraction(double position) { return position / kFlapsFull; }

// ---------------------------------------------------------------------------
// Engine levers (ThrottleLever, PropellerLever, MixtureLever, and the events
// that set them): 0 to 16384 full forward.

inline constexpr double kLeverFull = 16384;

// ---------------------------------------------------------------------------
// Control surfaces (ElevatorPosition, AileronPosition, and the events that
// set them): -16384 to 16384 full travel.  ElevatorTrimSet takes the same
// range for kElevatorTrimFullDegrees of trim either way.

inline constexpr double kControlFull = 16384;
inline constexpr double kElevatorTrimFullDegrees = 20;

// ---------------------------------------------------------------------------
// Com and nav frequencies (Com1Frequency, Com2Frequency, Nav1Frequency,
// Nav2Frequency, and the events that set them): the frequency in hundredths
// of a MHz less 10000 (the leading 1 of 1xx.xx implied), in BCD: 118.50 MHz,
// 11850 hundredths, is 0x1850.

inline constexpr std::uint32_t kRadioHundredthsImplied = 10000;

inline std::uint32_t radio_frequency_to_bcd(std::uint32_t hundredths) {
  return static_cast<std::uint32_t>(navmath::rebase_digits(hundredths - kRadioHundredthsImplied, 10, 16));
}
inline std::uint32_t radio_frequency_from_bcd(std::uint32_t bcd) {
  return static_cast<std::uint32_t>(navmath::rebase_digits(bcd, 16, 10) + kRadioHundredthsImplied);
}
inline double radio_frequency_mhz(std::uint32_t bcd) { return radio_frequency_from_bcd(bcd) / 100.0; }

// ---------------------------------------------------------------------------
// ADF frequency (AdfFrequency, AdfFrequencyExtension; AdfSet,
// AdfExtensionSet): the three low digits of the kHz in BCD, and an extension
// word in BCD whose hundreds digit is the thousands of the kHz and whose last
// two digits are hundredths of a kHz (kAdfThousands set for 1000 kHz and up).

inline constexpr std::uint32_t kAdfThousands = 0x100;

struct AdfFrequency {
  std::int32_t khz;        // whole kHz
  std::int32_t extension;  // hundredths of a kHz, 0 to 99
};
struct AdfFrequencyBcd {
  std::uint32_t low;        // AdfFrequency
  std::uint32_t extension;  // AdfFrequencyExtension
};

inline AdfFrequencyBcd adf_frequency_to_bcd(AdfFrequency f) {
  const auto ext = static_cast<std::uint32_t>(navmath::rebase_digits(static_cast<std::uint32_t>(f.extension), 10, 16));
  return {static_cast<std::uint32_t>(navmath::rebase_digits(static_cast<std::uint32_t>(f.khz % 1000), 10, 16)),
          ext + (f.khz >= 1000 ? kAdfThousands : 0)};
}
inline AdfFrequency adf_frequency_from_bcd(AdfFrequencyBcd bcd) {
  const std::int32_t low = navmath::rebase_digits(bcd.low, 16, 10);
  const std::int32_t ext = navmath::rebase_digits(bcd.extension, 16, 10);
  return {low + ext / 100 * 1000, ext % 100};
}
inline double adf_frequency_khz(AdfFrequency f) { return f.khz + f.extension / 100.0; }

// ---------------------------------------------------------------------------
// Transponder code (TransponderCode, TransponderSet): four octal digits in
// BCD, 1200 as 0x1200.

inline std::uint32_t transponder_code_to_bcd(std::int32_t code) {
  return static_cast<std::uint32_t>(navmath::rebase_digits(static_cast<std::uint32_t>(code), 10, 16));
}
inline std::int32_t transponder_code_from_bcd(std::uint32_t bcd) { return navmath::rebase_digits(bcd, 16, 10); }

// ---------------------------------------------------------------------------
// Nav receivers' flag words: Nav1Flags and Nav2Flags have
// kNavFlagsLocalizer set while a localizer is tuned; Nav1Status and
// Nav2Status have kNavStatusNoSignal set without a usable signal and
// kNavStatusLocalizer on a localizer.

inline constexpr std::uint32_t kNavFlagsLocalizer = 2;
inline constexpr std::uint32_t kNavStatusNoSignal = 8;
inline constexpr std::uint32_t kNavStatusLocalizer = 0x80;

// ---------------------------------------------------------------------------
// Nav 1 radial (Nav1Radial): a 16-bit angle, 65536 units a turn, the
// degrees' units truncated down.

inline constexpr double kRadialUnitsPerTurn = 65536;
inline constexpr double kDegreesPerRadialUnit = 360.0 / kRadialUnitsPerTurn;  // 0.0054931640625

inline double radial_to_units(double degrees) { return std::floor(degrees / 360.0 * kRadialUnitsPerTurn); }
constexpr double radial_from_units(double units) { return units * kDegreesPerRadialUnit; }

// ---------------------------------------------------------------------------
// Heights and vertical speed.  RadioAltitude and DecisionHeight are in
// metres; VerticalSpeed in 1/256 metre per second.

inline constexpr double kFeetPerMetre = 3.28084;
inline constexpr double kVerticalSpeedUnitsPerMetrePerSecond = 256;

constexpr double feet_to_metres(double feet) { return feet / kFeetPerMetre; }
constexpr double metres_to_feet(double metres) { return metres * kFeetPerMetre; }

// Feet per minute to the variable: / 60, / 3.28084, x 256, in this order.
constexpr double vertical_speed_to_units(double feet_per_minute) {
  return feet_per_minute / 60.0 / kFeetPerMetre * kVerticalSpeedUnitsPerMetrePerSecond;
}
// The variable to feet per minute: / 256, x 3.28084, x 60, in this order.
constexpr double vertical_speed_to_feet_per_minute(double units) {
  return units / kVerticalSpeedUnitsPerMetrePerSecond * kFeetPerMetre * 60;
}

// ---------------------------------------------------------------------------
// Rate of turn (TurnRate), right positive: divided by kTurnRateUnits, a
// standard-rate turn (3 degrees a second) reads kStandardRateTurn.

inline constexpr double kTurnRateUnits = 256;
inline constexpr double kStandardRateTurn = 4.5;

constexpr double turn_rate_to_units(double degrees_per_second) {
  return degrees_per_second * (kStandardRateTurn / 3.0 * kTurnRateUnits);
}

// ---------------------------------------------------------------------------
// Engine pressures (ManifoldPressure, OilPressure): pounds per square foot.

inline constexpr double kPsfPerInchOfMercury = 70.7328;
inline constexpr double kPsfPerPsi = 144;

}  // namespace simunit
