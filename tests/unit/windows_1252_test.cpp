/*
 * Tests conversion between Windows-1252 bytes and UTF-8 in both directions. Every byte from 1 to
 * 255 must survive a round trip, while characters outside the code page and malformed sequences
 * make Utf8ToWindows1252 return false.
 */
#include "base/windows_1252.h"

#include <gtest/gtest.h>

TEST(Windows1252, RoundTripsEveryByte) {
  Text all;
  // The zero byte is left out, so the text holds 255 bytes.
  for (int b = 1; b < 256; ++b) all += char(b);
  Text back;
  ASSERT_TRUE(Utf8ToWindows1252(Windows1252ToUtf8(all), &back));
  EXPECT_EQ(back, all);
}

TEST(Windows1252, MapsTheSpecialRange) {
  Text ansi;
  ASSERT_TRUE(Utf8ToWindows1252("\xE2\x82\xAC \xC3\xA4", &ansi));  // euro sign, a umlaut
  EXPECT_EQ(ansi, "\x80 \xE4");
  EXPECT_EQ(Windows1252ToUtf8("\x9C"), "\xC5\x93");  // oe ligature
}

TEST(Windows1252, RefusesWhatItCannotRepresent) {
  Text ansi;
  EXPECT_FALSE(Utf8ToWindows1252("\xE6\x97\xA5", &ansi));  // a CJK character
  EXPECT_FALSE(Utf8ToWindows1252("\xC3", &ansi));          // cut sequence
  EXPECT_FALSE(Utf8ToWindows1252("\xC0\xAF", &ansi));      // overlong slash
  EXPECT_FALSE(Utf8ToWindows1252("\xFF", &ansi));
}
