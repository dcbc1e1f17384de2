// Reading a gauge's parameters string: the keyword search shared by the
// gauges that take options, number reading, and the style parameters that
// set a string element's font face and colour.
//
// Keywords are found by plain, case-sensitive substring search.  A '/', '#'
// or apostrophe anywhere before the first occurrence turns it into comment:
// "SenseGps" selects the behaviour, "//SenseGps" does not.  Every routine
// accepts a null text and never writes outside the element it is given.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "framework/records.h"

namespace gauge {

inline constexpr std::size_t kNotFound = std::string_view::npos;

// Offset of `keyword` in `text`, or kNotFound.
std::size_t find_parameter(std::string_view text, std::string_view keyword);

// Pointer form: the position of the keyword inside `text`, or null (also for
// a null text or keyword).
const char* find_parameter(const char* text, const char* keyword);

// 1 if the gauge has a non-empty parameters string in which the keyword is
// found, else 0.
int has_parameter(const GaugeHeader* gauge, const char* keyword);

// Stores the decimal number after the keyword (blanks skipped; no number
// reads as 0) in *value.  Without a parameters string, without the keyword
// or without an output the default in *value stands.
void parameter_value(const GaugeHeader* gauge, const char* keyword, double* value);

// The whole decimal number at the start of `text` after blanks, with an
// optional sign; no digits read as 0.  Reading stops at the first character
// that is not a digit.  Beyond the 64-bit range the value saturates at
// +-INT64_MAX instead of overflowing.
std::int64_t read_integer(std::string_view text);

// The decimal number at the start of `text` after blanks, and how many
// characters it took (0 when there is none, and then the value is 0).
double read_decimal(std::string_view text, std::size_t* consumed = nullptr);

// Style parameters: after the first blank, `f` and the rest of the text name
// a font face; `r`, `g` and `b` with a decimal integer set colour
// components.  A component outside 0..255 becomes 255; a missing one keeps
// the string's own.
struct StyleParameters {
  bool has_face = false;
  char face[32] = {};  // at most 31 characters, NUL-terminated
  std::int32_t red = -1, green = -1, blue = -1;  // -1: not given
};

StyleParameters read_style_parameters(const char* parameters);

// Applies the style to one string element.
void apply_style(const StyleParameters& style, GaugeString* string);

}  // namespace gauge
