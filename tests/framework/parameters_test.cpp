// Parameters strings: keyword search with comments, numbers after keywords,
// and the style parameters of string elements.
#include <gtest/gtest.h>

#include <cfloat>
#include <cstdint>
#include <cstring>
#include <string>

#include "framework/declare.h"
#include "framework/parameters.h"

namespace gauge {
namespace {

// Checks how a gauge's free-text parameters string is read, from finding a keyword to applying a
// style. The larger tests are tables: one loop feeds each row to the routine and prints the row's
// description when it fails. The keyword search comes first because the number readers depend on
// where it stops. Numbers then get their own cases, and the last group reads a style from the
// string and applies it to a freshly built string element. Headers come from gauge_with, which
// borrows the text it is given.
constexpr std::size_t kNone = kNotFound;

struct FindCase {
  const char* what;
  const char* text;
  const char* keyword;
  // Offset of the keyword in the text, so 0 means found at the very start; a failed search is
  // kNone.
  std::size_t expected;
};

// The first slash, hash or apostrophe hides a keyword that starts after it, but not one that
// starts at or before it: "/b" in "a/b" is found at 1, the comment character's own offset.
const FindCase kFindCases[] = {
    {"keyword alone", "SenseGps", "SenseGps", 0},
    {"keyword after other words", "abc SenseGps", "SenseGps", 4},
    {"slash before the keyword", "/SenseGps", "SenseGps", kNone},
    {"hash before the keyword", "#SenseGps", "SenseGps", kNone},
    {"apostrophe before the keyword", "'SenseGps", "SenseGps", kNone},
    {"comment character well before", "x/y z SenseGps", "SenseGps", kNone},
    {"comment after the keyword", "SenseGps // off", "SenseGps", 0},
    {"a later keyword is never looked at", "elev_trim 0.3 elev 2", "elev", 0},
    {"case-sensitive", "sensegps", "SenseGps", kNone},
    {"missing", "elev 2", "ail", kNone},
    {"empty text", "", "s", kNone},
    {"only the first comment character of each kind counts", "a b#c#d", "b", 2},
    {"a keyword that begins with the comment character", "a/b", "/b", 1},
};

TEST(FindParameter, Cases) {
  for (const FindCase& c : kFindCases) {
    EXPECT_EQ(find_parameter(std::string_view(c.text), std::string_view(c.keyword)), c.expected) << c.what;
    // The pointer form must agree with the offset form. Null is turned into kNone before the
    // subtraction, which has a meaning only for a pointer into the same text.
    const char* at = find_parameter(c.text, c.keyword);
    EXPECT_EQ(at == nullptr ? kNone : static_cast<std::size_t>(at - c.text), c.expected) << c.what;
  }
}

TEST(FindParameter, NullTextOrKeywordFindsNothing) {
  EXPECT_EQ(find_parameter(nullptr, "s"), nullptr);
  EXPECT_EQ(find_parameter("s", nullptr), nullptr);
}

GaugeHeader gauge_with(const char* parameters) {
  GaugeHeader g{};
  // The field points to writable characters, so the const is cast away. The header keeps the
  // caller's pointer: the text must outlive it, and writing through it into a literal would be
  // undefined.
  g.parameters = const_cast<char*>(parameters);
  return g;
}

// A null gauge, string or keyword gives 0 just as a commented keyword does, so a caller need not
// test for null first.
TEST(HasParameter, NeedsAPresentNonEmptyStringHoldingTheKeyword) {
  GaugeHeader present = gauge_with("SenseGps");
  GaugeHeader commented = gauge_with("# SenseGps");
  GaugeHeader empty = gauge_with("");
  GaugeHeader absent = gauge_with(nullptr);
  EXPECT_EQ(has_parameter(&present, "SenseGps"), 1);
  EXPECT_EQ(has_parameter(&commented, "SenseGps"), 0);
  EXPECT_EQ(has_parameter(&empty, "SenseGps"), 0);
  EXPECT_EQ(has_parameter(&absent, "SenseGps"), 0);
  EXPECT_EQ(has_parameter(nullptr, "SenseGps"), 0);
  EXPECT_EQ(has_parameter(&present, nullptr), 0);
}

struct ValueCase {
  const char* what;
  const char* parameters;
  const char* keyword;
  double expected;  // the default is 7.5
};

// Only the first match counts, and the number must begin right behind it, after blanks or tabs at
// most. In "elev_trim 0.3 elev 2" elev matches at 0, the next character is an underscore, and the
// result is 0, not 2. A keyword found without a number thus replaces the default; an absent one
// leaves it alone.
const ValueCase kValueCases[] = {
    {"plain number", "elev 0.5", "elev", 0.5},
    {"blanks and a sign", "elev   -2.25 ail 3", "elev", -2.25},
    {"second keyword", "elev   -2.25 ail 3", "ail", 3.0},
    {"plus sign", "ail +4", "ail", 4.0},
    {"tab before the number", "ail\t6", "ail", 6.0},
    {"exponent", "ail 1e2", "ail", 100.0},
    {"reading stops where the number does", "ail 4.5.6", "ail", 4.5},
    {"keyword inside a longer keyword reads 0", "elev_trim 0.3 elev 2", "elev", 0.0},
    {"keyword with no number reads 0", "elev", "elev", 0.0},
    {"letters after the keyword read 0", "elevx 3", "elev", 0.0},
    {"a lone point reads 0", "ail .", "ail", 0.0},
    {"a lone sign reads 0", "ail -", "ail", 0.0},
    {"fraction without leading digit", "ail .25", "ail", 0.25},
    {"letter keyword with digit", "s1", "s", 1.0},
    {"absent keyword keeps the default", "elev 2", "ail", 7.5},
    {"commented keyword keeps the default", "/ail 5", "ail", 7.5},
    {"empty string keeps the default", "", "ail", 7.5},
    {"too large a number saturates", "ail 1e999", "ail", DBL_MAX},
    {"too small a number is 0", "ail 1e-999", "ail", 0.0},
};

TEST(ParameterValue, Cases) {
  for (const ValueCase& c : kValueCases) {
    GaugeHeader g = gauge_with(c.parameters);
    // Set afresh for each row, so a kept default can be told from a written 0 and no earlier
    // result shows through.
    double value = 7.5;
    parameter_value(&g, c.keyword, &value);
    EXPECT_EQ(value, c.expected) << c.what;
  }
}

TEST(ParameterValue, NullGaugeStringOrOutputChangesNothing) {
  double value = 7.5;
  parameter_value(nullptr, "ail", &value);
  GaugeHeader absent = gauge_with(nullptr);
  parameter_value(&absent, "ail", &value);
  // One check serves both calls above, since a write by either would have replaced 7.5.
  EXPECT_EQ(value, 7.5);
  GaugeHeader g = gauge_with("ail 3");
  parameter_value(&g, "ail", nullptr);  // must not crash
}

TEST(ReadDecimal, ReportsHowMuchItRead) {
  // Starts at a count none of these texts could give, so a first call that failed to write it
  // would show.
  std::size_t used = 99;
  EXPECT_EQ(read_decimal("  12.5x", &used), 12.5);
  // Two skipped blanks plus the four characters of 12.5: leading blanks are part of the count.
  EXPECT_EQ(used, 6u);
  EXPECT_EQ(read_decimal("x", &used), 0.0);
  EXPECT_EQ(used, 0u);
  EXPECT_EQ(read_decimal("3e", &used), 3.0);  // an exponent needs digits
  EXPECT_EQ(used, 1u);
}

struct IntegerCase {
  const char* what;
  const char* text;
  std::int64_t expected;
};

// Saturation is symmetric: text far below the range gives -kLargest, which is one above INT64_MIN.
constexpr std::int64_t kLargest = INT64_MAX;

const IntegerCase kIntegerCases[] = {
    {"plain", "42", 42},
    {"blanks and tabs first", " \t 7", 7},
    {"plus sign", "+12", 12},
    {"minus sign", "-310", -310},
    {"stops at the first non-digit", "25x3", 25},
    {"a fraction is cut", "3.9", 3},
    {"no digits read 0", "abc", 0},
    {"a lone sign reads 0", "-", 0},
    {"empty text reads 0", "", 0},
    {"blanks between sign and digits end it", "- 5", 0},
    {"two signs read 0", "+-5", 0},
    {"the largest value", "9223372036854775807", kLargest},
    {"one past the largest saturates", "9223372036854775808", kLargest},
    {"far beyond saturates", "99999999999999999999999", kLargest},
    {"far below saturates", "-99999999999999999999999", -kLargest},
};

TEST(ReadInteger, Cases) {
  for (const IntegerCase& c : kIntegerCases) EXPECT_EQ(read_integer(c.text), c.expected) << c.what;
}

struct StyleCase {
  const char* what;
  const char* parameters;
  const char* face;      // expected face
  std::uint32_t colour;  // expected colour, starting from 0x2DA3FE (r FE, g A3, b 2D)
};

// Red is the low byte, then green, then blue, so r10 g20 b30 gives 0x1E140A. Letters match
// anywhere after the first blank: in "x rabc" neither r nor b has a number behind it, so both
// become 0 while green keeps A3, giving 0x00A300. The face takes the rest of the text, so colours
// have to stand before it.
const StyleCase kStyleCases[] = {
    {"no blank: nothing changes", "SenseGps", "Quartz", 0x2DA3FE},
    {"null string: nothing changes", nullptr, "Quartz", 0x2DA3FE},
    {"commented blank: nothing changes", "/x r10", "Quartz", 0x2DA3FE},
    {"all three components", "x r10 g20 b30", "Quartz", 10 + 20 * 256 + 30 * 65536},
    {"any order", "x b30 r10 g20", "Quartz", 10 + 20 * 256 + 30 * 65536},
    {"missing components keep the string's own", "x g0", "Quartz", 0x2D00FE},
    {"red above 255 becomes 255", "x r300", "Quartz", 0x2DA3FF},
    {"negative becomes 255", "x g-1", "Quartz", 0x2DFFFE},
    {"huge becomes 255", "x b99999999999999999999999", "Quartz", 0xFFA3FE},
    {"not a number gives 0", "x rxyz", "Quartz", 0x2DA300},
    {"letters are found inside words", "x rabc", "Quartz", 0x00A300},
    {"commented component keeps its value", "x g1 /r10", "Quartz", 0x2D01FE},
    {"before the first blank is not searched", "r10 g5", "Quartz", 0x2D05FE},
    {"face only", "x fArial", "Arial", 0x2DA3FE},
    {"face with blanks after colours", "x r1 g2 b3 fTimes New Roman", "Times New Roman", 0x030201},
    {"letters inside the face are not colours", "x fArial r10", "Arial r10", 0x2DA3FE},
    {"registration with style", "tN123AB r0 g255 b0", "Quartz", 0x00FF00},
    {"long face cut to 31 characters", "x fABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789", "ABCDEFGHIJKLMNOPQRSTUVWXYZ01234",
     0x2DA3FE},
    {"empty face", "x f", "", 0x2DA3FE},
};

TEST(StyleParameters, Cases) {
  for (const StyleCase& c : kStyleCases) {
    constexpr TextStyle style{"Quartz", 0x2DA3FE, 0, 0xFFFFFF};
    // Built anew for each row, so whatever a row leaves out shows this style's own value and not
    // one applied by the row before.
    GaugeString s = ElementRows{nullptr}.string(at(0, 0), box(10, 10), 0x3, nullptr, text_vars(), nullptr, style, 7);
    apply_style(read_style_parameters(c.parameters), &s);
    EXPECT_STREQ(s.font_face, c.face) << c.what;
    EXPECT_EQ(s.text_colour, c.colour) << c.what;
    EXPECT_EQ(s.font_weight, 400u) << c.what;  // the field after the face is untouched
  }
}

TEST(StyleParameters, FaceIsNulPaddedAndApplyToNullIsHarmless) {
  GaugeString s{};
  // Filled with a visible character first, so the zeros found below must have been written by
  // apply_style.
  std::memset(s.font_face, 'X', sizeof(s.font_face));
  apply_style(read_style_parameters("x fAb"), &s);
  EXPECT_STREQ(s.font_face, "Ab");
  for (std::size_t i = 2; i < sizeof(s.font_face); ++i) EXPECT_EQ(s.font_face[i], '\0') << i;
  apply_style(read_style_parameters("x r1"), nullptr);
}

TEST(StyleParameters, DoesNotWriteIntoTheParametersString) {
  // A writable array rather than a literal, so a stray write would succeed and be caught by the
  // comparison.
  char text[] = "x r1 fArial";
  (void)read_style_parameters(text);
  EXPECT_STREQ(text, "x r1 fArial");
}

}  // namespace
}  // namespace gauge
