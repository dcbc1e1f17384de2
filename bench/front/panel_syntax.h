// The small pieces of the panel file format that its reader
// (bench/front/panel.cpp) and its editor (bench/front/panel_document.cpp)
// both read: comments, numbered keys, number fields.
#pragma once

#include <algorithm>
#include <cctype>
#include <optional>
#include <string>
#include <string_view>

#include "bench/base/text.h"

namespace bench::panel_syntax {

inline std::string lower(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

inline bool all_digits(std::string_view s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// A field made of digits after an optional sign: a number, well formed or
// not, never the start of a parameters string.
inline bool looks_numeric(std::string_view field) {
  if (!field.empty() && (field.front() == '-' || field.front() == '+')) field.remove_prefix(1);
  return all_digits(field);
}

// Where a line's comment starts ("//" or ';' anywhere), or its length.
inline std::size_t comment_start(std::string_view line) {
  return std::min({line.find("//"), line.find(';'), line.size()});
}

// "window07" -> 7, for keys like WindowNN and gaugeNN, in any case, with
// at most four digits (a blank between the word and its number is taken in
// section names: "[Window 01]").
inline std::optional<int> numbered(std::string_view key, std::string_view prefix, bool blank_allowed = false) {
  if (key.size() <= prefix.size() || lower(key.substr(0, prefix.size())) != prefix) return std::nullopt;
  std::string_view digits = key.substr(prefix.size());
  if (blank_allowed) digits = trim(digits);
  if (!all_digits(digits) || digits.size() > 4) return std::nullopt;
  return static_cast<int>(*parse_integer(digits));
}

}  // namespace bench::panel_syntax
