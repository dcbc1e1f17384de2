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

// Calls `line(text)` for each line of a file that is neither blank nor a
// comment ('#' first); whatever error it throws comes back as a ParseError
// "file:line: message".
template <typename Line>
void for_each_line(std::string_view text, const std::string& file_name, Line&& line) {
  int number = 0;
  while (!text.empty()) {
    ++number;
    const std::size_t eol = text.find('\n');
    const std::string_view content = trim(text.substr(0, eol));
    text = eol == std::string_view::npos ? std::string_view() : text.substr(eol + 1);
    if (content.empty() || content.front() == '#') continue;
    try {
      line(content);
    } catch (const std::exception& e) {
      throw ParseError(file_name + ":" + std::to_string(number) + ": " + e.what());
    }
  }
}

}  // namespace bench
