// The texts of the file version question and the version rule of a silent
// installation's copies.
#include "platform/version_rules.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "actions/quiet_copy_rule.h"

namespace {

using platform::FixedVersion;

// The language fills the upper four hex digits and the code page the lower four, each zero-padded.
TEST(VersionRules, TranslationKeyIsEightUpperCaseHexDigits) {
  struct {
    uint16_t language, codePage;
    const char* key;
  } cases[] = {
      {0x0409, 0x04B0, "040904B0"},  // U.S. English, UTF-16
      {0x0407, 0x04E4, "040704E4"},  // German, Windows-1252
      {0x0409, 0xFDE9, "0409FDE9"},  // UTF-8: upper-case letters
      {0x0000, 0x0000, "00000000"}, {0xFFFF, 0xFFFF, "FFFFFFFF"},
  };
  for (const auto& c : cases) EXPECT_EQ(platform::TranslationKey(c.language, c.codePage), c.key) << c.key;
}

TEST(VersionRules, FixedVersionTextShowsFourParts) {
  // The 64-bit value splits into four 16-bit parts from high to low: 0x000A0014001E0028 gives
  // 0x000A=10, 0x0014=20, 0x001E=30, 0x0028=40.
  EXPECT_EQ(platform::FixedVersionText(0x0001000200000000), "1.2.0.0");
  EXPECT_EQ(platform::FixedVersionText(0x000A0014001E0028), "10.20.30.40");
  EXPECT_EQ(platform::FixedVersionText(0xFFFF000000000001), "65535.0.0.1");
  EXPECT_EQ(platform::FixedVersionText(0), "0.0.0.0");
}

// Year, month, day, hour and minute are zero-padded, with two spaces between the date and the
// time.
TEST(VersionRules, DateTextPadsEveryField) {
  struct {
    int64_t seconds;
    const char* text;
  } cases[] = {
      {0, "1970-01-01  00:00"},  // an unreadable time
      {1176125280, "2007-04-09  13:28"},
      {981173159, "2001-02-03  04:05"},   // seconds are cut, not rounded
      {951782400, "2000-02-29  00:00"},   // midnight of a leap day
      {4107628799, "2100-03-01  23:59"},  // 2100 is no leap year
      {253402300740, "9999-12-31  23:59"},
      {-1, "1969-12-31  23:59"},            // before 1970
      {-11644473600, "1601-01-01  00:00"},  // the first FILETIME
  };
  for (const auto& c : cases) EXPECT_EQ(platform::DateText(c.seconds), c.text) << c.seconds;
  // Any value gives a date, never a crash.
  EXPECT_FALSE(platform::DateText(std::numeric_limits<int64_t>::min()).empty());
  // The two int64 extremes check that out-of-range seconds still produce some text.
  EXPECT_FALSE(platform::DateText(std::numeric_limits<int64_t>::max()).empty());
}

TEST(VersionRules, FileTimesCountFrom1601) {
  // 116444736000000000 ticks of 100 ns are the 11644473600 seconds from 1601 to 1970 times 10^7.
  // Adding 9999999 ticks, less than a second, still gives 1176125280, so the division truncates.
  EXPECT_EQ(platform::SecondsSince1970(116444736000000000), 0);
  EXPECT_EQ(platform::SecondsSince1970(116444736000000000 + 1176125280ull * 10000000 + 9999999), 1176125280);
  // FILETIME 0 lies before 1970, so the result is negative.
  EXPECT_EQ(platform::SecondsSince1970(0), -11644473600);
  // UINT64_MAX ticks are about 1.8e12 seconds, a year beyond 60000, so only the start of the text
  // is checked.
  EXPECT_EQ(platform::DateText(platform::SecondsSince1970(UINT64_MAX)).substr(0, 6), "60056-") << "the last FILETIME";
}

// The cases show the rule. The offered file replaces the installed one when its version is equal
// or higher, or when the installed file has none. It is kept when the installed version is higher,
// or when only the new file lacks a version.
TEST(QuietCopyRule, VersionsDecide) {
  const FixedVersion none;
  const FixedVersion v1_0 = {true, 0x0001000000000000};
  const FixedVersion v1_1 = {true, 0x0001000100000000};
  const FixedVersion v1_2 = {true, 0x0001000200000000};
  const FixedVersion v2_0 = {true, 0x0002000000000000};
  // This version differs from v1_1 only in its lowest 16 bits, so the comparison must cover the
  // whole 64-bit value.
  const FixedVersion v1_1_0_1 = {true, 0x0001000100000001};
  struct {
    const char* label;
    FixedVersion offered, installed;
    bool replace;
    const char* reason;
  } cases[] = {
      {"higher", v1_2, v1_1, true, "version 1.2.0.0 over 1.1.0.0"},
      {"equal", v1_1, v1_1, true, "version 1.1.0.0 over 1.1.0.0"},
      {"lower", v1_0, v2_0, false, "installed version 2.0.0.0 is newer than 1.0.0.0"},
      {"higher in the low word", v1_1_0_1, v1_1, true, "version 1.1.0.1 over 1.1.0.0"},
      {"lower in the high word only", v1_1, v1_1_0_1, false, "installed version 1.1.0.1 is newer than 1.1.0.0"},
      {"installed without version", v1_0, none, true, "version 1.0.0.0 over a file without version"},
      {"new without version", none, v1_0, false, "installed version 1.0.0.0; the new file has none"},
      {"both without version", none, none, true, "neither file has a version"},
  };
  for (const auto& c : cases) {
    // The reason text is checked too, because it is what the log records for each decision.
    QuietCopyDecision decision = DecideQuietCopy(c.offered, c.installed);
    EXPECT_EQ(decision.replace, c.replace) << c.label;
    EXPECT_EQ(decision.reason, c.reason) << c.label;
  }
}

}  // namespace
