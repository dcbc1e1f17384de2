// Radio encodings: binary-coded decimal frequencies and codes, the packed
// time-of-day clock code, and decimal rounding.
//
// A BCD value keeps one decimal digit per hexadecimal nibble (1200 is held as
// 0x1200).  A BCD radio frequency holds the frequency in hundredths of a MHz
// minus 10000, so the leading 1 of 1xx.xx MHz is implied: 118.50 MHz is
// 0x1850.  A clock code is hours * 1000 + minutes * 10 + tenths of a minute.
//
// Integer division and remainder truncate toward zero throughout.  All
// functions are pure.
#pragma once

#include <cstdint>

namespace navmath {

// Reads the digits of `value` in base `from_base` and writes the same digit
// sequence in base `to_base`, wrapping in 32 bits.  (1850, 10, 16) packs BCD
// 0x1850; (0x1850, 16, 10) unpacks 1850.  A digit not below `to_base` is
// added in as it is: (0x1A, 16, 10) gives 20.  A `from_base` below 2 has no
// digits to read: the value comes back unchanged.
std::int32_t rebase_digits(std::uint32_t value, std::uint32_t from_base, std::int32_t to_base);

// Decimal value of the low five BCD digits.
std::int32_t bcd_to_decimal(std::int32_t bcd);

// BCD of the low four decimal digits.
std::int32_t decimal_to_bcd(std::int32_t n);

// BCD radio frequency of mhz.hundredths: (118, 50) gives 0x1850.
std::int32_t frequency_to_bcd(std::int32_t mhz, std::int32_t hundredths);

// A nav frequency in BCD (hundredths of a MHz less 100: 0x1030 is 110.30) is
// a localizer's below 112.00 MHz with an odd tenths digit.
constexpr bool is_localizer_frequency(std::uint32_t bcd) { return bcd < 0x1200 && ((bcd >> 4) & 1) == 1; }

// Clock code to seconds of day, one day added before the remainder: 12345
// gives 45270, -1 gives 86394.
std::int32_t clock_code_to_seconds(std::int32_t code);

// Seconds (wrapped into one day) to clock code, seconds within a tenth of a
// minute dropped: 45270 and 45275 give 12345.
std::int32_t seconds_to_clock_code(std::int32_t seconds);

// Rounds half away from zero to `places` decimals (negative places round to
// tens, hundreds, ...), scaling by 10 one step at a time: (2.675, 2) is 2.68.
double round_to_places(double value, std::int32_t places);

// Piecewise-linear schedule over a level (a level above 999 is first divided
// by 100) and a value counted from 190 in whole steps of 10.
std::int32_t level_schedule(std::int32_t value, std::int32_t level);

}  // namespace navmath
