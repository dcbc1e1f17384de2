#include "framework/parameters.h"

#include <cfloat>
#include <cmath>
#include <cstring>
#include <limits>

#include <fast_float/fast_float.h>

namespace gauge {

namespace {

bool is_blank(char c) { return c == ' ' || c == '\t'; }
bool is_digit(char c) { return c >= '0' && c <= '9'; }

std::string_view view_of(const char* text) { return text ? std::string_view(text) : std::string_view(); }

// The text from position `at` on (empty past the end).  The library's
// substr checks the same by throwing, which modules do not link.
std::string_view from(std::string_view text, std::size_t at) {
  return at < text.size() ? std::string_view(text.data() + at, text.size() - at) : std::string_view();
}

const char* parameters_of(const GaugeHeader* gauge) {
  if (gauge == nullptr || gauge->parameters == nullptr || gauge->parameters[0] == '\0') return nullptr;
  return gauge->parameters;
}

// Position after leading blanks and an optional sign, and whether the sign
// was a minus.
std::size_t skip_blanks_and_sign(std::string_view text, bool* negative) {
  std::size_t i = 0;
  while (i < text.size() && is_blank(text[i])) ++i;
  *negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) *negative = text[i++] == '-';
  return i;
}

// Colour component as read: any value outside 0..255, negative ones taken as
// large unsigned numbers, becomes 255.
std::int32_t colour_component(std::int64_t n) { return (n < 0 || n > 255) ? 255 : static_cast<std::int32_t>(n); }

}  // namespace

std::size_t find_parameter(std::string_view text, std::string_view keyword) {
  const std::size_t at = text.find(keyword);
  if (at == std::string_view::npos) return kNotFound;
  for (char comment : {'/', '#', '\''}) {
    const std::size_t c = text.find(comment);
    if (c != std::string_view::npos && c < at) return kNotFound;
  }
  return at;
}

const char* find_parameter(const char* text, const char* keyword) {
  if (text == nullptr || keyword == nullptr) return nullptr;
  const std::size_t at = find_parameter(std::string_view(text), std::string_view(keyword));
  return at == kNotFound ? nullptr : text + at;
}

int has_parameter(const GaugeHeader* gauge, const char* keyword) {
  const char* text = parameters_of(gauge);
  return text != nullptr && find_parameter(text, keyword) != nullptr ? 1 : 0;
}

std::int64_t read_integer(std::string_view text) {
  bool negative;
  std::size_t i = skip_blanks_and_sign(text, &negative);
  constexpr std::int64_t kLargest = std::numeric_limits<std::int64_t>::max();
  std::int64_t n = 0;
  for (; i < text.size() && is_digit(text[i]); ++i) {
    const int digit = text[i] - '0';
    n = n > (kLargest - digit) / 10 ? kLargest : n * 10 + digit;
  }
  return negative ? -n : n;
}

double read_decimal(std::string_view text, std::size_t* consumed) {
  bool negative;
  std::size_t i = skip_blanks_and_sign(text, &negative);
  const std::size_t mantissa = i;
  std::size_t digits = 0;
  while (i < text.size() && is_digit(text[i])) ++i, ++digits;
  if (i < text.size() && text[i] == '.') {
    ++i;
    while (i < text.size() && is_digit(text[i])) ++i, ++digits;
  }
  if (digits == 0) {
    if (consumed) *consumed = 0;
    return 0.0;
  }
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    std::size_t e = i + 1;
    if (e < text.size() && (text[e] == '+' || text[e] == '-')) ++e;
    if (e < text.size() && is_digit(text[e])) {
      while (e < text.size() && is_digit(text[e])) ++e;
      i = e;
    }
  }
  // Read correctly rounded and without regard to the host's locale: the
  // simulator's process may have set any, and a module must not touch it.
  // The sign was taken above; an exponent too large overflows to infinity
  // and is held at the largest double, one too small underflows to zero.
  double value = 0.0;
  const char* first = text.data() + mantissa;
  const char* last = text.data() + i;
  fast_float::from_chars(first, last, value, fast_float::chars_format::general);
  if (std::isinf(value)) value = DBL_MAX;
  if (consumed) *consumed = i;
  return negative ? -value : value;
}

void parameter_value(const GaugeHeader* gauge, const char* keyword, double* value) {
  const char* text = parameters_of(gauge);
  if (text == nullptr || value == nullptr) return;
  const char* at = find_parameter(text, keyword);
  if (at == nullptr) return;
  *value = read_decimal(std::string_view(at + std::strlen(keyword)));
}

StyleParameters read_style_parameters(const char* parameters) {
  StyleParameters style;
  std::string_view text = view_of(parameters);
  const std::size_t blank = find_parameter(text, " ");
  if (blank == kNotFound) return style;
  text.remove_prefix(blank + 1);

  const std::size_t f = find_parameter(text, "f");
  if (f != kNotFound) {
    std::string_view face = from(text, f + 1);
    if (face.size() > sizeof(style.face) - 1) face = std::string_view(face.data(), sizeof(style.face) - 1);
    style.has_face = true;
    if (!face.empty()) std::memcpy(style.face, face.data(), face.size());
    style.face[face.size()] = '\0';
    text = std::string_view(text.data(), f);  // the face name is not searched for r, g, b
  }

  const auto component = [&](const char* letter) -> std::int32_t {
    const std::size_t at = find_parameter(text, letter);
    if (at == kNotFound) return -1;
    return colour_component(read_integer(from(text, at + 1)));
  };
  style.red = component("r");
  style.green = component("g");
  style.blue = component("b");
  return style;
}

void apply_style(const StyleParameters& style, GaugeString* string) {
  if (string == nullptr) return;
  if (style.has_face) {
    std::memset(string->font_face, 0, sizeof(string->font_face));
    std::memcpy(string->font_face, style.face, std::strlen(style.face));
  }
  const std::uint32_t colour = string->text_colour;
  const std::uint32_t red = style.red >= 0 ? static_cast<std::uint32_t>(style.red) : (colour & 0xFF);
  const std::uint32_t green = style.green >= 0 ? static_cast<std::uint32_t>(style.green) : ((colour >> 8) & 0xFF);
  const std::uint32_t blue = style.blue >= 0 ? static_cast<std::uint32_t>(style.blue) : ((colour >> 16) & 0xFF);
  string->text_colour = red + 256 * green + 65536 * blue;
}

}  // namespace gauge
