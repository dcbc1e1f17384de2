/*
 * Reads and converts the text the bench handles: blanks, lines, words, numbers, UTF-8 and Windows
 * Latin-1. The parsers work on views into the caller's text, which must outlive the views
 * returned, and answer nullopt instead of throwing; only read_text_file throws. utf8_sequence is
 * the one judge of what is UTF-8, and the escaping, validating and converting functions all step
 * through text by the length it gives.
 */
#include "bench/base/text.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "bench/base/run_error.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace bench {

std::string_view trim(std::string_view text) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

// The sign is taken off first and the magnitude read unsigned, so "-0x10" gives -16 and "--5" is
// refused.
std::optional<long long> parse_whole_number(std::string_view text) {
  bool negative = false;
  if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  int base = 10;
  // More than two characters are needed, so a bare "0x" is read as decimal and fails at the x.
  if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    base = 16;
    text.remove_prefix(2);
  }
  // An unsigned reading takes no second sign.
  unsigned long long magnitude = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), magnitude, base);
  if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  constexpr auto kLargest = static_cast<unsigned long long>(std::numeric_limits<long long>::max());
  if (!negative) {
    if (magnitude > kLargest) return std::nullopt;
    return static_cast<long long>(magnitude);
  }
  // A negative number may be one larger in magnitude than a positive one. That value,
  // 9223372036854775808, does not fit a long long before negation, so it is returned as min()
  // directly.
  if (magnitude > kLargest + 1) return std::nullopt;
  return magnitude == kLargest + 1 ? std::numeric_limits<long long>::min() : -static_cast<long long>(magnitude);
}

std::optional<double> parse_number(std::string_view text) {
  // Whole numbers past 64 bits are not lost: decimal digits such as 18446744073709551616 fail here
  // and are read as a double below.
  if (const auto whole = parse_whole_number(text)) return static_cast<double>(*whole);
  bool negative = false;
  if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  // What is left: a fraction or an exponent (hexadecimal numbers are whole
  // numbers, read above).
  if (text.empty() || text.front() == '-' || text.front() == '+' || text.find_first_of("xX") != std::string_view::npos)
    return std::nullopt;
  double value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars reads "inf" and "nan" without an error, so isfinite has to refuse them; 1e400
  // already fails as out of range.
  if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
  return negative ? -value : value;
}

// Decimal only, unlike parse_whole_number: "0x10" stops at the x and gives nullopt.
std::optional<long long> parse_integer(std::string_view text) {
  text = trim(text);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty()) return std::nullopt;
  long long value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::vector<std::string_view> words(std::string_view text) {
  std::vector<std::string_view> out;
  for (;;) {
    // After trimming, the first character is not blank, so each round takes at least one character
    // and the loop ends.
    text = trim(text);
    if (text.empty()) return out;
    std::size_t end = 0;
    while (end < text.size() && text[end] != ' ' && text[end] != '\t') ++end;
    out.push_back(text.substr(0, end));
    text.remove_prefix(end);
  }
}

std::string_view next_line(std::string_view& text) {
  const std::size_t end = text.find_first_of("\r\n");
  const std::string_view line = text.substr(0, end);
  if (end == std::string_view::npos) {
    text = {};
  } else {
    // A "\r\n" pair goes as one break, so "a\r\n\r\nb" gives "a", an empty line and "b", and line
    // numbers stay right.
    const bool crlf = text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n';
    text.remove_prefix(end + (crlf ? 2 : 1));
  }
  return line;
}

std::string_view without_byte_order_mark(std::string_view text) {
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
  return text;
}

std::string escaped_text(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size();) {
    const auto c = static_cast<unsigned char>(text[i]);
    const std::size_t n = utf8_sequence(text.substr(i));
    // Control characters are valid one-byte UTF-8, so they need their own test. Only one byte is
    // escaped at a time; the next is judged afresh, so text after a bad byte survives.
    if (n == 0 || c < 0x20 || c == 0x7F) {
      constexpr char kDigits[] = "0123456789ABCDEF";
      out += "\\x";
      out += kDigits[c >> 4];
      out += kDigits[c & 0xF];
      ++i;
    } else {
      out.append(text.substr(i, n));
      i += n;
    }
  }
  return out;
}

// The limit applies to the bytes before escaping, so the quoted text can come out longer than 40.
std::string quote_word(std::string_view word) {
  constexpr std::size_t kLongest = 40;
  if (word.size() <= kLongest) return "\"" + escaped_text(word) + "\"";
  // Cut where a character starts, not inside one.
  std::size_t cut = kLongest;
  while (cut > 0 && (static_cast<unsigned char>(word[cut]) & 0xC0) == 0x80) --cut;
  return "\"" + escaped_text(word.substr(0, cut)) + "...\" (" + std::to_string(word.size()) + " characters)";
}

namespace {
// 0x80..0x9F of the Windows Latin-1 code page; 0 where the page has none.
constexpr char16_t kLatin1High[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                      0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                      0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};
}  // namespace

std::string windows_latin1_to_utf8(std::string_view text) {
  std::string out;
  for (unsigned char c : text) {
    std::uint32_t code = c;
    // Only 0x80 to 0x9F need the table; every other byte is its own code point. Byte 0x80 becomes
    // U+20AC, written below as E2 82 AC.
    if (c >= 0x80 && c < 0xA0) code = kLatin1High[c - 0x80] ? kLatin1High[c - 0x80] : 0xFFFD;
    if (code < 0x80) {
      out.push_back(static_cast<char>(code));
    } else if (code < 0x800) {
      out.push_back(static_cast<char>(0xC0 | (code >> 6)));
      out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else {
      out.push_back(static_cast<char>(0xE0 | (code >> 12)));
      out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    }
  }
  return out;
}

// The length of the UTF-8 sequence at `s` (1 to 4), 0 when it is not one.
std::size_t utf8_sequence(std::string_view s) {
  // b(0) is read unchecked, so `s` must not be empty; the loops here call it only with text left.
  // Later bytes go through follows, which checks the length.
  const auto b = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
  const auto follows = [&](std::size_t i) { return i < s.size() && (b(i) & 0xC0) == 0x80; };
  const unsigned char c = b(0);
  if (c < 0x80) return 1;
  // 0xC0 and 0xC1 could only start overlong forms of ASCII, so leads begin at 0xC2.
  if (c >= 0xC2 && c <= 0xDF) return follows(1) ? 2 : 0;
  if (c >= 0xE0 && c <= 0xEF) {
    if (!follows(1) || !follows(2)) return 0;
    if ((c == 0xE0 && b(1) < 0xA0) || (c == 0xED && b(1) > 0x9F)) return 0;  // overlong, surrogates
    return 3;
  }
  if (c >= 0xF0 && c <= 0xF4) {
    if (!follows(1) || !follows(2) || !follows(3)) return 0;
    // Below 0x90 after 0xF0 is overlong; above 0x8F after 0xF4 lies past U+10FFFF.
    if ((c == 0xF0 && b(1) < 0x90) || (c == 0xF4 && b(1) > 0x8F)) return 0;
    return 4;
  }
  return 0;
}

std::optional<std::string> utf8_to_windows_latin1(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t n = utf8_sequence(text.substr(i));
    if (n == 0) return std::nullopt;
    const auto b = [&](std::size_t k) { return static_cast<std::uint32_t>(static_cast<unsigned char>(text[i + k])); };
    // No four-byte character is in the code page, so all of them share one value past Unicode's
    // end, refused below.
    const std::uint32_t code = n == 1   ? b(0)
                               : n == 2 ? (b(0) & 0x1F) << 6 | (b(1) & 0x3F)
                               : n == 3 ? (b(0) & 0x0F) << 12 | (b(1) & 0x3F) << 6 | (b(2) & 0x3F)
                                        : 0x110000;
    i += n;
    if (code < 0x80 || (code >= 0xA0 && code <= 0xFF)) {
      out.push_back(static_cast<char>(code));
      continue;
    }
    const auto* high = std::find(std::begin(kLatin1High), std::end(kLatin1High), static_cast<char16_t>(code));
    // The size test matters: 0x110000 cut to 16 bits is 0, which find would match to a gap in the
    // table.
    if (code > 0xFFFF || high == std::end(kLatin1High)) return std::nullopt;
    out.push_back(static_cast<char>(0x80 + (high - std::begin(kLatin1High))));
  }
  return out;
}

bool valid_utf8(std::string_view s) {
  for (std::size_t i = 0; i < s.size();) {
    const std::size_t n = utf8_sequence(s.substr(i));
    if (n == 0) return false;
    i += n;
  }
  return true;
}

// Latin-1 bytes that happen to form valid UTF-8 are taken as UTF-8: C3 A9 stays one character, not
// two.
std::string text_as_utf8(std::string_view text) {
  return valid_utf8(text) ? std::string(text) : windows_latin1_to_utf8(text);
}

std::string read_text_file(const std::string& path) {
  std::error_code ec;
  if (std::filesystem::is_directory(path, ec)) throw RunError(escaped_text(path) + " is a folder, not a file");
  if (!std::filesystem::is_regular_file(path, ec)) throw RunError("cannot open " + escaped_text(path) + " (no such regular file)");
  const std::uintmax_t size = std::filesystem::file_size(path, ec);
  if (ec || size > kLargestTextFile) throw RunError(escaped_text(path) + " is larger than 16 MiB");
  std::ifstream in(path, std::ios::binary);
  if (!in) throw RunError("cannot open " + escaped_text(path));
  std::ostringstream s;
  // An empty file makes this insertion set the stream's fail bit, but str() still returns the
  // empty text.
  s << in.rdbuf();
  return s.str();
}

}  // namespace bench
