// Reading the bench's text files (panel configurations, scenario scripts,
// world files): blanks, words and numbers, and the error every reader
// stops with, "file:line: message"; and the gauges' own text in UTF-8.
#pragma once

#include <cstdint>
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

// Numbers as scripts and the live server's requests write them, read
// whole: no blanks around them, nothing after them.  A whole number is an
// optional sign and decimal digits, or an optional sign, 0x and
// hexadecimal digits (BCD frequencies read best in hex): not 1e3, not 5.0.
// nullopt for anything else and past 64 bits.
std::optional<long long> parse_whole_number(std::string_view text);
// A number: a whole number as above, or decimal digits with a fraction or
// an exponent (0.5, 2e-3); nullopt for anything else, and for what is not
// finite (1e400, nan, inf).
std::optional<double> parse_number(std::string_view text);
// A whole decimal number as panel files write their fields: blanks around
// it are passed over ("gauge00=M!G, 10, 20").  nullopt for anything else
// (including overflow).
std::optional<long long> parse_integer(std::string_view text);

// Takes the next line off `text`: it ends at "\r\n", "\n" or a lone "\r"
// (files from old editors).  A UTF-8 byte-order mark at the very start is
// skipped.
std::string_view next_line(std::string_view& text);
std::string_view without_byte_order_mark(std::string_view text);

// Text as an error message shows it: a control character (NUL, a line
// break, ESC) or a byte that is not UTF-8 as \xHH, so that a message is
// one line of text, whole, whatever bytes it quotes.
std::string escaped_text(std::string_view text);
// An offending word as error messages quote it, escaped: cut after 40
// characters.
std::string quote_word(std::string_view word);

// Text as a gauge wrote it (Windows Latin-1 bytes) in UTF-8; bytes the
// code page leaves unassigned become U+FFFD.
std::string windows_latin1_to_utf8(std::string_view text);
// UTF-8 text in Windows Latin-1, nullopt when it is no UTF-8 or holds a
// character the code page has not.
std::optional<std::string> utf8_to_windows_latin1(std::string_view text);

// The length of the UTF-8 sequence at the start of `s` (1 to 4), 0 when
// it is not one; whether all of `s` is UTF-8.
std::size_t utf8_sequence(std::string_view s);
bool valid_utf8(std::string_view s);
// Text a person wrote in a file (a panel's window titles): as it is when it
// is UTF-8, else read as Windows Latin-1, as files of that era are.
std::string text_as_utf8(std::string_view text);

// Scripts, panels and worlds are text files of a few kilobytes: the whole
// file, or RunError naming it when it is not a regular file or is larger
// than kLargestTextFile.
inline constexpr std::uintmax_t kLargestTextFile = 16u << 20;
std::string read_text_file(const std::string& path);

// Calls `line(text)` for each line of a file that is neither blank nor a
// comment ('#' first); whatever error it throws comes back as a ParseError
// "file:line: message".
template <typename Line>
void for_each_line(std::string_view text, const std::string& file_name, Line&& line) {
  int number = 0;
  text = without_byte_order_mark(text);
  while (!text.empty()) {
    ++number;
    const std::string_view content = trim(next_line(text));
    if (content.empty() || content.front() == '#') continue;
    try {
      line(content);
    } catch (const std::exception& e) {
      throw ParseError(file_name + ":" + std::to_string(number) + ": " + e.what());
    }
  }
}

}  // namespace bench
