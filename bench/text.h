// Reading the bench's text files (panel configurations, scenario scripts,
// world files): blanks, words and numbers, and the error every reader
// stops with, "file:line: message".
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace bench {

struct ParseError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

std::string_view trim(std::string_view text);
// The blank-separated words of a line.
std::vector<std::string_view> words(std::string_view text);

// Whole decimal number with optional sign and surrounding blanks; nullopt
// for anything else (including overflow).
std::optional<long long> parse_integer(std::string_view text);
// Decimal or 0x-hexadecimal number; nullopt when it is not one.
std::optional<double> parse_number(std::string_view text);

}  // namespace bench
