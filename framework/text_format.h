// Text for string elements, formatted the same in every build.
//
// Gauges write their readouts with printf-style formats ("%3d", "%02d",
// "%6.2f", "%3.0f \xB0C").  The C library's printf would do, but on Windows
// it drags the C99 formatting runtime with its locale machinery into every
// module, and its rounding differs between the simulator's C runtime and the
// bench's.  This is the subset the gauges use, with one behaviour everywhere:
//
//   %d %i %u %x %c %s %f %%, flags '-' '0' '+' ' ', a width and a
//   precision (digits or '*' are not taken: widths are written in the format).
//   %f rounds half away from zero, after scaling by 10^precision in double
//   arithmetic; precision is at most 9 (default 6); infinities and NaN read
//   "inf", "-inf", "nan"; values of 1e19 or more in size are written as
//   their first 15 significant digits followed by zeros.
//   A conversion it does not know is copied as it stands.
//
// The output is cut to `room` - 1 characters and always ended by a null
// (nothing is written when room is 0).  The return value is the length of
// the text written.
#pragma once

#include <cstdarg>
#include <cstddef>

namespace gauge {

std::size_t format_text(char* out, std::size_t room, const char* format, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 3, 4)))
#endif
    ;

std::size_t format_text_v(char* out, std::size_t room, const char* format, std::va_list args);

}  // namespace gauge
