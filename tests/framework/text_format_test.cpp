// The readout formatter: the formats the gauges use give what the C library
// gives where both round the same way, the cut at the buffer's room always
// leaves a null, and the cases where it departs from the C library on
// purpose (ties round away from zero, huge values) are pinned.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>

#include "framework/text_format.h"

namespace gauge {
namespace {

// The formats are the cases' own, passed through as they stand.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-security"
#pragma GCC diagnostic ignored "-Wformat-nonliteral"

template <typename... A>
std::string ours(const char* format, A... args) {
  char buf[512];
  format_text(buf, sizeof buf, format, args...);
  return buf;
}

template <typename... A>
std::string libc(const char* format, A... args) {
  char buf[512];
  std::snprintf(buf, sizeof buf, format, args...);
  return buf;
}

#pragma GCC diagnostic pop

TEST(TextFormat, IntegersAsTheCLibraryWritesThem) {
  const char* formats[] = {"%d", "%3d", "%02d", "%-5d|", "%+d", "% d", "%05d", "%.3d", "%8.3d", "%x", "%04x", "%u"};
  const int values[] = {0, 7, -7, 42, 118, 999, -1000, 123456, std::numeric_limits<int>::min(),
                        std::numeric_limits<int>::max()};
  for (const char* f : formats) {
    for (int v : values) EXPECT_EQ(ours(f, v), libc(f, v)) << f << " of " << v;
  }
  // Written as a subtraction because 9223372036854775808 does not fit in a signed 64-bit integer
  // before the minus is applied.
  EXPECT_EQ(ours("%lld", -9223372036854775807LL - 1), "-9223372036854775808");
  EXPECT_EQ(ours("%zu", static_cast<std::size_t>(12)), "12");
}

TEST(TextFormat, DecimalsAsTheCLibraryWritesThemAwayFromTies) {
  const char* formats[] = {"%f", "%3.0f", "%6.2f", "%05.1f", "%02.0f", "%.9f", "%-8.2f|", "%+.1f", " 0%1.0f"};
  // The small additions move values off a tie: 12.25 exactly would be one at one decimal, where
  // the two formatters may differ. -0.04 at one decimal checks that the sign stays on a result of
  // zero.
  const double values[] = {0.0, 1.0, -1.0, 0.3, 12.25 + 1e-9, 29.92, -40.0, 59.99, 123.456, -0.04, 999.96,
                           1e10 + 0.3, 4294967296.75 + 1e-6, 1234567890123.0};
  for (const char* f : formats) {
    for (double v : values) EXPECT_EQ(ours(f, v), libc(f, v)) << f << " of " << v;
  }
}

TEST(TextFormat, StringsCharactersAndPercent) {
  struct Case {
    const char* format;
    const char* text;
  } cases[] = {{"%s", "188"}, {"%5s|", "88"}, {"%-5s|", "88"}, {"%.2s", "abcdef"}, {"[%s]", ""}};
  for (const Case& c : cases) EXPECT_EQ(ours(c.format, c.text), libc(c.format, c.text)) << c.format;
  // The literal is split after \xB0 because C is a hex digit and would be read as part of the
  // escape.
  EXPECT_EQ(ours("%4.0f \xB0""C", -12.0), " -12 \xB0""C");
  EXPECT_EQ(ours("%c%c", 'O', 'K'), "OK");
  EXPECT_EQ(ours("100%%"), "100%");
}

TEST(TextFormat, DepartsFromTheCLibraryWhereDocumented) {
  struct Case {
    const char* what;
    const char* format;
    double value;
    const char* expected;
  } cases[] = {
      {"a tie rounds away from zero", "%3.0f", 2.5, "  3"},
      {"a negative tie too", "%.0f", -0.5, "-1"},
      {"a tie in the decimals", "%.1f", 0.25, "0.3"},
      {"infinity", "%6.1f", HUGE_VAL, "   inf"},
      {"minus infinity, zero padding ignored", "%06.1f", -HUGE_VAL, "  -inf"},
      {"not a number", "%f", std::nan(""), "nan"},
      {"precision above 9 is 9", "%.12f", 0.5, "0.500000000"},
  };
  for (const Case& c : cases) EXPECT_EQ(ours(c.format, c.value), c.expected) << c.what;
  // Past 64-bit integers: 15 significant digits, then zeros to the true length.
  EXPECT_EQ(ours("%.0f", DBL_MAX), "179769313486232" + std::string(309 - 15, '0'));
  // Just past the 64-bit range, so it takes the path for huge values: 1 and 19 zeros, with the
  // sign and the decimal still written.
  EXPECT_EQ(ours("%.1f", -1e19), "-10000000000000000000.0");
}

TEST(TextFormat, CutAtTheRoomAndAlwaysEnded) {
  // The full text has 12 characters, so every room from 1 to 8 cuts it. The result is the count
  // written, room - 1, and not the full length that snprintf would return.
  for (std::size_t room = 1; room <= 8; ++room) {
    char buf[16];
    // The fill makes any write past the room visible, as the bytes after it must still be 'Z'.
    std::memset(buf, 'Z', sizeof buf);
    const std::size_t n = format_text(buf, room, "%6.2f|%s", 1234.5678, "tail");
    EXPECT_EQ(n, room - 1);
    EXPECT_EQ(buf[room - 1], '\0');
    EXPECT_EQ(std::string(buf), std::string("1234.57|tail").substr(0, room - 1));
    for (std::size_t i = room; i < sizeof buf; ++i) EXPECT_EQ(buf[i], 'Z') << "written past the room at " << i;
  }
  char untouched = 'Z';
  // With no room there is no place even for the null, so nothing may be written.
  EXPECT_EQ(format_text(&untouched, 0, "%d", 5), 0u);
  EXPECT_EQ(untouched, 'Z');
  char huge[8];
  format_text(huge, sizeof huge, "%3.0f \xB0""C", 1e300);  // a temperature that cannot fit
  EXPECT_EQ(std::string(huge), "1000000");
}

TEST(TextFormat, UnknownConversionsAreCopied) {
  // Covers a letter that is no conversion and a lone percent at the very end, where there is
  // nothing after it to read.
  EXPECT_EQ(ours("%q and %"), "%q and %");
  EXPECT_EQ(ours("%5.1e", 1.0), "%5.1e");
}

}  // namespace
}  // namespace gauge
