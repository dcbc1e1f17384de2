// BCD frequencies and codes, clock codes, rounding and the level schedule.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "navmath/encodings.h"

namespace navmath {
namespace {

// The digits of value are taken in base from and weighed again in base to: 0x1A from 16 to 10
// gives 1 * 10 + 10 = 20, so a digit too big for the target base carries.
struct RebaseCase {
  const char* what;
  std::uint32_t value, from, to;
  // Signed, so an expected pattern with its top bit set, such as 0x99999999, needs the cast in its
  // row.
  std::int32_t expected;
};

TEST(RebaseDigits, Cases) {
  const RebaseCase cases[] = {
      {"zero is zero", 0, 10, 16, 0},
      {"pack 1200 into BCD", 1200, 10, 16, 0x1200},
      {"pack a nav frequency", 1850, 10, 16, 0x1850},
      {"unpack 0x7700", 0x7700, 16, 10, 7700},
      {"unpack a transponder code", 0x1200, 16, 10, 1200},
      {"a digit not below the target base carries", 0x1A, 16, 10, 20},
      {"single digit", 7, 10, 16, 7},
      {"base 2 reads the bits as decimal digits", 5, 2, 10, 101},
      {"eight digits fill 32 bits", 99999999, 10, 16, static_cast<std::int32_t>(0x99999999u)},
      {"ten digits wrap in 32 bits", UINT32_MAX, 10, 16, static_cast<std::int32_t>(0x94967295u)},
      {"from base below 2 leaves the value", 1234, 1, 16, 1234},
      {"from base 0 leaves the value", 1234, 0, 16, 1234},
  };
  for (const RebaseCase& c : cases) {
    EXPECT_EQ(rebase_digits(c.value, c.from, static_cast<std::int32_t>(c.to)), c.expected) << c.what;
  }
}

TEST(Bcd, ToDecimalTakesFiveDigits) {
  EXPECT_EQ(bcd_to_decimal(0x1850), 1850);
  EXPECT_EQ(bcd_to_decimal(0x11850), 11850);
  // The sixth digit from the right is dropped, leaving 23456.
  EXPECT_EQ(bcd_to_decimal(0x123456), 23456);
  EXPECT_EQ(bcd_to_decimal(0), 0);
  EXPECT_EQ(bcd_to_decimal(0xA), 10);  // a nibble above 9 counts as it is
}

TEST(Bcd, FromDecimalTakesFourDigits) {
  EXPECT_EQ(decimal_to_bcd(7777), 0x7777);
  // Only the lowest four digits are packed, so 10000 leaves 0 and 12345 loses its 1.
  EXPECT_EQ(decimal_to_bcd(10000), 0);
  EXPECT_EQ(decimal_to_bcd(12345), 0x2345);
  EXPECT_EQ(decimal_to_bcd(0), 0);
  EXPECT_EQ(decimal_to_bcd(-1), -1);  // truncating digits of a negative number
  EXPECT_EQ(decimal_to_bcd(INT_MIN), decimal_to_bcd(INT_MIN));  // defined, no overflow trap
}

TEST(Bcd, FrequencyDropsTheLeadingOne) {
  // 118 loses its hundred and puts 18 in the upper two digits; 50 fills the lower two.
  EXPECT_EQ(frequency_to_bcd(118, 50), 0x1850);
  EXPECT_EQ(frequency_to_bcd(108, 0), 0x0800);
  EXPECT_EQ(frequency_to_bcd(136, 97), 0x3697);
  EXPECT_EQ(frequency_to_bcd(117, 95), 0x1795);
  // Round trip through the display digits.
  EXPECT_EQ(bcd_to_decimal(frequency_to_bcd(121, 5)), 2105);
}

// Both directions share this row: one test feeds code and expects seconds, the other the reverse.
struct ClockCase {
  const char* what;
  std::int32_t code;
  std::int32_t seconds;
};

// A code holds hours, two digits of minutes and a tenth of a minute worth six seconds: 12345 gives
// 12 * 3600 + 34 * 60 + 5 * 6 = 45270. A code of -1 is six seconds before midnight, 86400 - 6 =
// 86394.
TEST(ClockCode, ToSeconds) {
  const ClockCase cases[] = {
      {"12:34.5", 12345, 45270},
      {"midnight", 0, 0},
      {"24:00.0 wraps to midnight", 24000, 0},
      {"5.9 minutes", 59, 354},
      {"minutes are not range-checked", 700, 4200},
      {"a tenth before midnight", -1, 86394},
      {"23:59.9", 23599, 86394},
  };
  for (const ClockCase& c : cases) EXPECT_EQ(clock_code_to_seconds(c.code), c.seconds) << c.what;
}

// Seconds wrap into one day first, then round down to a tenth: -1 becomes 86399, which is 14399
// whole tenths, or 23:59.9.
TEST(ClockCode, FromSeconds) {
  const ClockCase cases[] = {
      {"12:34.5", 12345, 45270},
      {"seconds within a tenth dropped", 12345, 45275},
      {"last second of the day", 23599, 86399},
      {"one day wraps", 0, 86400},
      {"one second before midnight", 23599, -1},
      {"six seconds before midnight", 23599, -6},
  };
  for (const ClockCase& c : cases) EXPECT_EQ(seconds_to_clock_code(c.seconds), c.code) << c.what;
}

TEST(ClockCode, ExtremeInputsStayDefined) {
  // No overflow at the ends of the integer range; the results stay within a day.
  EXPECT_GT(clock_code_to_seconds(INT_MAX), -86400);
  EXPECT_LT(clock_code_to_seconds(INT_MAX), 86400);
  // 23599, for 23:59.9, is the largest code a day can give.
  EXPECT_LE(seconds_to_clock_code(INT_MAX), 23599);
  EXPECT_LE(seconds_to_clock_code(INT_MIN), 23599);
}

struct RoundCase {
  const char* what;
  double value;
  std::int32_t places;
  double expected;
};

// The value is scaled by ten once per place, rounded with halves away from zero, then scaled back:
// 2.675 goes through 26.75 and 267.5 to 268, giving 2.68.
TEST(RoundToPlaces, Cases) {
  const RoundCase cases[] = {
      {"two places up", 2.345, 2, 2.35},
      {"half away from zero, negative", -2.5, 0, -3.0},
      {"tens of hundreds", 1234.0, -2, 1200.0},
      {"stepwise scaling keeps 267.5 exact", 2.675, 2, 2.68},
      {"half up", 0.5, 0, 1.0},
      {"half down for negatives", -0.5, 0, -1.0},
      {"one place", 1.25, 1, 1.3},
      {"below half a hundred", 149.0, -2, 100.0},
      {"half a hundred", 150.0, -2, 200.0},
      {"zero", 0.0, 3, 0.0},
      {"huge places overflow to infinity", 1.0, 400, 1.0},
      {"huge negative places underflow to zero", 5.0, -400, 0.0},
  };
  for (const RoundCase& c : cases) {
    const double got = round_to_places(c.value, c.places);
    // This row's expected 1.0 is never compared; the overflow is checked as infinity instead.
    if (c.places == 400) {
      EXPECT_TRUE(std::isinf(got)) << c.what;  // 1e400 is beyond any double
    } else {
      // Compared without tolerance, so the result must be the very double the literal names.
      EXPECT_EQ(got, c.expected) << c.what;
    }
  }
}

TEST(RoundToPlaces, ExtremePlacesReturnPromptly) {
  // A count of billions would take seconds; past a few hundred steps nothing changes.
  EXPECT_EQ(round_to_places(5.0, INT_MIN), 0.0);
  // 5 passes the largest double after 308 multiplications by ten, and infinity divided by ten
  // stays infinite.
  EXPECT_TRUE(std::isinf(round_to_places(5.0, INT_MAX)));
  // Zero stays zero at every step, whereas zero times a ready-made infinite factor would be NaN.
  EXPECT_EQ(round_to_places(0.0, INT_MAX), 0.0);
}

// The level sets a base and the value adds to it per whole ten above 190: three up to level 150,
// five above. So 250 at level 100 gives 205 + 6 * 3 = 223, and 290 at level 300 gives 210 + 10 * 5
// = 260.
TEST(LevelSchedule, Cases) {
  struct Case {
    const char* what;
    std::int32_t value, level, expected;
  } cases[] = {
      {"base at a low level", 190, 100, 205},
      {"whole steps of 10 above 190", 250, 100, 223},
      {"a level above 999 is divided by 100", 190, 25000, 208},
      {"top of the schedule", 100, 500, 215},
      {"level exactly 150", 190, 150, 205},
      {"between 150 and 200", 190, 199, 205},
      {"level 200", 190, 200, 206},
      {"level 350", 190, 350, 212},
      {"level 400", 190, 400, 215},
      {"value below 190 counts as 190", 0, 300, 210},
      {"negative level counts as 0", 200, -5, 208},
      {"five per step above level 150", 290, 300, 210 + 50},
      {"lowest value does not overflow", INT_MIN, 100, 205},
  };
  for (const Case& c : cases) EXPECT_EQ(level_schedule(c.value, c.level), c.expected) << c.what;
}

}  // namespace
// Two conditions must hold: a frequency within 108 to 111.95 and an odd tenths digit. 0x1210 has
// odd tenths, so only the band limit turns it down.
TEST(Encodings, LocalizerFrequencies) {
  const struct {
    // Packed without the leading 1, as frequency_to_bcd returns it: 0x1030 is 110.30, whose tenths
    // digit is 3.
    std::uint32_t bcd;
    bool localizer;
    const char* what;
  } cases[] = {
      {0x0810, true, "108.10: odd tenths"},       {0x0800, false, "108.00: even tenths"},
      {0x1030, true, "110.30"},                   {0x1020, false, "110.20"},
      {0x1195, true, "111.95: the band's last"},  {0x1210, false, "112.10: above the band"},
      {0x1155, true, "111.55: tenths 5"},
  };
  for (const auto& c : cases) EXPECT_EQ(is_localizer_frequency(c.bcd), c.localizer) << c.what;
}

}  // namespace navmath
