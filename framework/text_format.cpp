#include "framework/text_format.h"

#include <cmath>
#include <cstdint>
#include <cstring>

namespace gauge {

namespace {

// Writes into the caller's buffer, never past room - 1 characters.
struct Output {
  char* out;
  std::size_t room;
  std::size_t length = 0;

  void put(char c) {
    if (length + 1 < room) out[length++] = c;
  }
  void put(const char* text, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i) put(text[i]);
  }
  void repeat(char c, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i) put(c);
  }
};

struct Field {
  bool left = false, zero = false, plus = false, space = false;
  std::size_t width = 0;
  int precision = -1;  // none given
};

constexpr int kLargestPrecision = 9;
constexpr std::uint64_t kPowersOfTen[kLargestPrecision + 1] = {1,      10,      100,      1000,      10000,
                                                                100000, 1000000, 10000000, 100000000, 1000000000};

// Digits of n, most significant first, written at the end of buf; returns
// where they start.  At least min_digits digits (leading zeros).
char* digits_of(std::uint64_t n, char* end, int min_digits, unsigned base = 10) {
  char* p = end;
  int count = 0;
  do {
    const unsigned d = static_cast<unsigned>(n % base);
    *--p = static_cast<char>(d < 10 ? '0' + d : 'a' + d - 10);
    n /= base;
    ++count;
  } while (n != 0 || count < min_digits);
  return p;
}

// A number's sign and body (digits, point), padded to the width: zeros go
// between the sign and the digits, blanks before the sign or after all.
void put_number(Output& o, const Field& s, bool negative, const char* body, std::size_t body_length,
                bool zero_allowed = true) {
  const char sign = negative ? '-' : s.plus ? '+' : s.space ? ' ' : '\0';
  const std::size_t length = body_length + (sign ? 1 : 0);
  const std::size_t pad = s.width > length ? s.width - length : 0;
  if (!s.left && !(s.zero && zero_allowed)) o.repeat(' ', pad);
  if (sign) o.put(sign);
  if (!s.left && s.zero && zero_allowed) o.repeat('0', pad);
  o.put(body, body_length);
  if (s.left) o.repeat(' ', pad);
}

void put_integer(Output& o, const Field& s, bool negative, std::uint64_t magnitude, unsigned base) {
  char buf[32];
  char* end = buf + sizeof buf;
  // A precision gives the least number of digits, and turns zero padding off.
  const int min_digits = s.precision >= 0 ? (s.precision > 24 ? 24 : s.precision) : 1;
  char* start = s.precision == 0 && magnitude == 0 ? end : digits_of(magnitude, end, min_digits, base);
  put_number(o, s, negative, start, static_cast<std::size_t>(end - start), s.precision < 0);
}

void put_fixed(Output& o, const Field& s, double value) {
  const bool negative = std::signbit(value);
  const double a = std::fabs(value);
  if (std::isnan(value) || std::isinf(value)) {
    const char* word = std::isnan(value) ? "nan" : "inf";
    put_number(o, s, negative && !std::isnan(value), word, 3, false);
    return;
  }
  const int precision = s.precision < 0 ? 6 : (s.precision > kLargestPrecision ? kLargestPrecision : s.precision);
  const std::uint64_t scale = kPowersOfTen[precision];

  // Beyond 64-bit integers: the first 15 significant digits (all a double
  // holds for certain), then zeros.
  char buf[340];
  char* end = buf + sizeof buf;
  char* start = end;
  std::uint64_t fraction = 0;
  if (a >= 1e19) {
    const int exponent = static_cast<int>(std::floor(std::log10(a)));
    const int zeros = exponent - 14;
    const std::uint64_t leading = static_cast<std::uint64_t>(a / std::pow(10.0, zeros) + 0.5);
    for (int i = 0; i < zeros; ++i) *--start = '0';
    start = digits_of(leading, start, 1);
  } else {
    // The whole part and the fraction are split exactly; the fraction is
    // rounded at the precision, carrying into the whole part.
    std::uint64_t whole = static_cast<std::uint64_t>(a);
    const double rest = a - static_cast<double>(whole);
    fraction = static_cast<std::uint64_t>(rest * static_cast<double>(scale) + 0.5);
    if (fraction >= scale) {
      fraction -= scale;
      ++whole;
    }
    start = digits_of(whole, start, 1);
  }
  char number[360];
  std::size_t n = static_cast<std::size_t>(end - start);
  std::memcpy(number, start, n);
  if (precision > 0) {
    number[n++] = '.';
    char frac[16];
    char* frac_end = frac + sizeof frac;
    char* frac_start = digits_of(fraction, frac_end, precision);
    std::memcpy(number + n, frac_start, static_cast<std::size_t>(frac_end - frac_start));
    n += static_cast<std::size_t>(frac_end - frac_start);
  }
  put_number(o, s, negative, number, n);
}

// Reads flags, width and precision after the '%'; returns where the
// conversion letter is.
const char* read_field(const char* p, Field* s) {
  for (;; ++p) {
    if (*p == '-') s->left = true;
    else if (*p == '0') s->zero = true;
    else if (*p == '+') s->plus = true;
    else if (*p == ' ') s->space = true;
    else break;
  }
  for (; *p >= '0' && *p <= '9'; ++p) s->width = s->width < 1000 ? s->width * 10 + static_cast<std::size_t>(*p - '0') : s->width;
  if (*p == '.') {
    s->precision = 0;
    for (++p; *p >= '0' && *p <= '9'; ++p) s->precision = s->precision < 1000 ? s->precision * 10 + (*p - '0') : s->precision;
  }
  return p;
}

enum class Size { kInt, kLong, kLongLong, kSize };

const char* read_size(const char* p, Size* size) {
  *size = Size::kInt;
  if (p[0] == 'l' && p[1] == 'l') return *size = Size::kLongLong, p + 2;
  if (p[0] == 'l') return *size = Size::kLong, p + 1;
  if (p[0] == 'z') return *size = Size::kSize, p + 1;
  return p;
}

std::int64_t signed_argument(Size size, std::va_list* args) {
  switch (size) {
    case Size::kLong: return va_arg(*args, long);
    case Size::kLongLong: return va_arg(*args, long long);
    case Size::kSize: return static_cast<std::int64_t>(va_arg(*args, std::size_t));
    default: return va_arg(*args, int);
  }
}

std::uint64_t unsigned_argument(Size size, std::va_list* args) {
  switch (size) {
    case Size::kLong: return va_arg(*args, unsigned long);
    case Size::kLongLong: return va_arg(*args, unsigned long long);
    case Size::kSize: return va_arg(*args, std::size_t);
    default: return va_arg(*args, unsigned);
  }
}

}  // namespace

std::size_t format_text_v(char* out, std::size_t room, const char* format, std::va_list args) {
  if (out == nullptr || room == 0) return 0;
  // A copy of the list, so the routines below can take it by pointer
  // whatever type va_list is on the machine.
  std::va_list list;
  va_copy(list, args);
  std::va_list* const arguments = &list;
  Output o{out, room};
  for (const char* p = format ? format : ""; *p != '\0'; ++p) {
    if (*p != '%') {
      o.put(*p);
      continue;
    }
    const char* conversion_start = p;
    Field s;
    Size size;
    p = read_size(read_field(p + 1, &s), &size);
    switch (*p) {
      case '%': o.put('%'); break;
      case 'd':
      case 'i': {
        const std::int64_t v = signed_argument(size, arguments);
        const std::uint64_t magnitude = v < 0 ? 0 - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v);
        put_integer(o, s, v < 0, magnitude, 10);
        break;
      }
      case 'u': put_integer(o, s, false, unsigned_argument(size, arguments), 10); break;
      case 'x': put_integer(o, s, false, unsigned_argument(size, arguments), 16); break;
      case 'c': {
        const char c = static_cast<char>(va_arg(*arguments, int));
        put_number(o, Field{s.left, false, false, false, s.width, -1}, false, &c, 1);
        break;
      }
      case 's': {
        const char* text = va_arg(*arguments, const char*);
        if (text == nullptr) text = "(null)";
        std::size_t n = 0;
        while (text[n] != '\0' && (s.precision < 0 || n < static_cast<std::size_t>(s.precision))) ++n;
        put_number(o, Field{s.left, false, false, false, s.width, -1}, false, text, n);
        break;
      }
      case 'f':
      case 'F': put_fixed(o, s, va_arg(*arguments, double)); break;
      default:
        // Not ours: copied as written (an ending '%' included).
        for (const char* c = conversion_start; c <= p && *c != '\0'; ++c) o.put(*c);
        if (*p == '\0') --p;
        break;
    }
  }
  va_end(list);
  out[o.length] = '\0';
  return o.length;
}

std::size_t format_text(char* out, std::size_t room, const char* format, ...) {
  std::va_list args;
  va_start(args, format);
  const std::size_t n = format_text_v(out, room, format, args);
  va_end(args);
  return n;
}

}  // namespace gauge
