// A flag or count the host keeps in a 64-bit float, taken as a whole
// number: truncated toward zero; a value no 32-bit integer holds (or NaN)
// counts as 0 instead of being undefined.
#pragma once

#include <cmath>
#include <cstdint>

namespace gauge {

inline std::int32_t whole_number(double v) { return std::fabs(v) < 2147483648.0 ? static_cast<std::int32_t>(v) : 0; }

}  // namespace gauge
