// Whole numbers between the host's 64-bit floats and its 32-bit words.
#pragma once

#include <cmath>
#include <cstdint>

namespace gauge {

// A flag or count the host keeps in a 64-bit float, taken as a whole
// number: truncated toward zero; a value no 32-bit integer holds (or NaN)
// counts as 0 instead of being undefined.
inline std::int32_t whole_number(double v) { return std::fabs(v) < 2147483648.0 ? static_cast<std::int32_t>(v) : 0; }

// A key event's position parameter: the value truncated towards zero, held
// within the 32-bit range (NaN gives 0), as the host reads it back signed.
inline std::uint32_t key_event_parameter(double value) {
  if (!(value == value)) return 0;
  const double limited = std::fmax(std::fmin(std::trunc(value), 2147483647.0), -2147483648.0);
  return static_cast<std::uint32_t>(static_cast<std::int32_t>(limited));
}

}  // namespace gauge
