// The small text rules every layer shares.
#include "base/text_rules.h"

#include <gtest/gtest.h>

namespace {

TEST(TextRules, AsciiCaseOnly) {
  EXPECT_TRUE(EqualIgnoringAsciiCase("StartMenue", "startmenue"));
  EXPECT_TRUE(EqualIgnoringAsciiCase("", ""));
  EXPECT_FALSE(EqualIgnoringAsciiCase("Task", "Tasks"));
  EXPECT_FALSE(EqualIgnoringAsciiCase("\xE9", "\xC9")) << "é and É are not ASCII letters";
  EXPECT_FALSE(EqualIgnoringAsciiCase("[", "{")) << "only letters fold, not the bytes 0x20 apart";
  EXPECT_EQ(UpperAscii('q'), 'Q');
  EXPECT_EQ(UpperAscii('\xE9'), '\xE9');
  EXPECT_EQ(LowerAscii('Q'), 'q');
  EXPECT_EQ(LowerAscii('@'), '@');
}

TEST(TextRules, Blanks) {
  EXPECT_EQ(WithoutOuterBlanks(" \t Viewer Mutex \t "), "Viewer Mutex");
  EXPECT_EQ(WithoutOuterBlanks(" \t "), "");
  EXPECT_EQ(WithoutOuterBlanks("\nx\n"), "\nx\n") << "only spaces and tabs";
  EXPECT_EQ(WithoutTrailingBlanks(" a b \t"), " a b");
}

// FieldOf counts from one. A k past the last field gives an empty text, and so does an empty field
// between two separators. On a text with no separator, k 0 gives the whole text.
TEST(TextRules, FieldsCountFromOne) {
  struct {
    const char* text;
    char separator;
    int k;
    const char* field;
  } cases[] = {
      {"a|b|c", '|', 1, "a"},  {"a|b|c", '|', 3, "c"}, {"a|b|c", '|', 4, ""}, {"a||c", '|', 2, ""},
      {"C:\\x\\y", '\\', 2, "x"}, {"", '|', 1, ""},      {"abc", '|', 1, "abc"}, {"abc", '|', 0, "abc"},
  };
  // The stream after the check prints the text and k, so a failing case identifies itself.
  for (const auto& c : cases) EXPECT_EQ(FieldOf(c.text, c.separator, c.k), c.field) << c.text << " " << c.k;
  // The text up to the separator is returned, or the whole text when the separator is absent.
  EXPECT_EQ(Before("deutsch.lng#7", '#'), "deutsch.lng");
  EXPECT_EQ(Before("deutsch.lng", '#'), "deutsch.lng");
}

}  // namespace
