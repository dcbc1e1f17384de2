/*
 * Converts between plain integers and the packed forms used for radio frequencies and clock times,
 * and adds a decimal rounder and a level table. Packing a frequency goes through the general digit
 * rebaser, while the two BCD converters run their own fixed-length loops. The functions share no
 * state, so they can be called in any order.
 */
#include "navmath/encodings.h"

#include <cmath>

namespace navmath {

std::int32_t rebase_digits(std::uint32_t value, std::uint32_t from_base, std::int32_t to_base) {
  if (from_base < 2) return static_cast<std::int32_t>(value);
  // Digits, least significant first; 32 is enough for base 2.
  std::uint32_t digits[32];
  int count = 0;
  for (std::uint32_t v = value; v != 0; v /= from_base) digits[count++] = v % from_base;
  // The number is rebuilt from its top digit down: 1850 from base 10 to 16 grows as 1, 0x18,
  // 0x185, 0x1850. A value of 0 yields no digits and stays 0.
  std::uint32_t result = 0;
  const auto base = static_cast<std::uint32_t>(to_base);
  while (count > 0) result = result * base + digits[--count];
  return static_cast<std::int32_t>(result);
}

std::int32_t bcd_to_decimal(std::int32_t bcd) {
  std::int32_t result = 0;
  std::int32_t weight = 1;
  for (int i = 0; i < 5; ++i) {
    result += (bcd % 16) * weight;
    bcd /= 16;
    weight *= 10;
  }
  return result;
}

// A fifth digit is lost: 12345 gives 0x2345.
std::int32_t decimal_to_bcd(std::int32_t n) {
  std::int32_t d[4];
  for (int i = 0; i < 4; ++i) {
    d[i] = n % 10;
    n /= 10;
  }
  return ((d[3] * 16 + d[2]) * 16 + d[1]) * 16 + d[0];
}

std::int32_t frequency_to_bcd(std::int32_t mhz, std::int32_t hundredths) {
  const std::int64_t decimal = (std::int64_t{mhz} - 100) * 100 + hundredths;
  return rebase_digits(static_cast<std::uint32_t>(decimal), 10, 16);
}

std::int32_t clock_code_to_seconds(std::int32_t code) {
  const std::int64_t s = std::int64_t{code % 1000} * 6 + std::int64_t{code / 1000} * 3600;
  return static_cast<std::int32_t>((s + 86400) % 86400);
}

std::int32_t seconds_to_clock_code(std::int32_t seconds) {
  const std::int64_t s = (std::int64_t{seconds} + 86400) % 86400;
  const std::int64_t tenths = s / 6;
  return static_cast<std::int32_t>(((tenths / 600) % 24) * 1000 + tenths % 600);
}

double round_to_places(double value, std::int32_t places) {
  // Past a few hundred steps every double has become 0 or infinity, so a
  // larger count changes nothing but the time taken.
  constexpr std::int64_t kMaxSteps = 1000;
  const double sign = value < 0 ? -1.0 : 1.0;
  double a = std::fabs(value);
  const double factor = places < 0 ? 0.1 : 10.0;
  std::int64_t steps = places < 0 ? -std::int64_t{places} : std::int64_t{places};
  if (steps > kMaxSteps) steps = kMaxSteps;
  for (std::int64_t i = 0; i < steps; ++i) a *= factor;
  // 2.675 to two places arrives here as 267.5 and leaves as 268. The sign is already off, so
  // halves move away from zero.
  a = std::fmod(a, 1.0) >= 0.5 ? std::ceil(a) : std::floor(a);
  for (std::int64_t i = 0; i < steps; ++i) a /= factor;
  return sign * a;
}

std::int32_t level_schedule(std::int32_t value, std::int32_t level) {
  if (level < 0) level = 0;
  if (level > 999) level = level / 100;
  std::int64_t k = std::int64_t{value} - 190;
  if (k < 0) k = 0;
  const std::int64_t steps = k / 10;
  if (level < 150) return static_cast<std::int32_t>(205 + 3 * steps);
  // Later tests override earlier ones, so their rising order matters. Level 35000 has been cut to
  // 350 by now, which gives base 212; value 215 adds 5 * 2 for 222.
  std::int32_t base = 205;
  if (level > 150) base = (level - 150) / 50 + 205;
  if (level > 200) base = (2 * level - 400) / 50 + 206;
  if (level > 350) base = 3 * (level - 350) / 50 + 212;
  if (level > 400) base = 215;
  return static_cast<std::int32_t>(base + 5 * steps);
}

}  // namespace navmath
