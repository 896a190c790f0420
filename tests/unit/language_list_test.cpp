/*
 * Checks how a language list of "file#id" entries separated by "|" is read: the single file, the
 * file for an id, the dialog items, entry names by position, and the bar count. Each table case
 * states the rule it pins down.
 */
#include "config/language_list.h"

#include <gtest/gtest.h>

#include <string>

#include "base/bar_list.h"

namespace {

// Copies the text into a std::string so that EXPECT_EQ compares contents, not pointers.
std::string Str(const Text& text) { return text.c_str(); }

TEST(LanguageList, SingleLanguageFileName) {
  struct {
    const char* list;
    const char* expected;
  } cases[] = {
      {"deutsch.lng#7|", "deutsch.lng"},
      {"deutsch.lng", "deutsch.lng"},
      {"a.lng#7|b.lng#9", "a.lng"},  // without the final bar: one bar, the first file
      {"a.lng|", "a.lng"},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(Str(SingleLanguageFileName(c.list)), c.expected) << c.list;
}

TEST(LanguageList, FileForId) {
  struct {
    const char* list;
    int32_t id;
    const char* expected;
  } cases[] = {
      {"deutsch.lng#7|english.lng#9|", 9, "english.lng"},
      {"deutsch.lng#7|english.lng#9|", 7, "deutsch.lng"},
      {"deutsch.lng#7|english.lng#9|", 12, ""},
      {"a.lng#7|b.lng#7|", 7, "b.lng"},       // the later entry of one language wins
      {"a.lng#7x|b.lng#9|", 7, "a.lng"},      // letters after the digits
      {"a.lng#9|b.lng#7", 7, ""},             // only entries followed by "|" count
      {"a.lng#9|b.lng#7|c.lng#7", 7, "b.lng"},
      {"a.lng|b.lng#1|", 0, "a.lng"},         // no number reads as 0
      {"", 9, ""},
  };
  // The list and id are both printed, since one table covers every lookup.
  for (const auto& c : cases) EXPECT_EQ(Str(LanguageFileForId(c.list, c.id)), c.expected) << c.list << " " << c.id;
}

TEST(LanguageList, DialogItemsAndEntries) {
  // The last entry has no final bar, so four items come out, each the name up to its first dot
  // with a leading blank: "x.y.lng" gives " x".
  auto items = LanguageDialogItems("deutsch.lng#7|english.lng#9|fr#12|x.y.lng#1|tail.lng#3");
  ASSERT_EQ(items.size(), 4u);
  EXPECT_EQ(Str(items[0]), " deutsch");
  EXPECT_EQ(Str(items[1]), " english");
  EXPECT_EQ(Str(items[2]), " fr");
  EXPECT_EQ(Str(items[3]), " x");
  // Entry positions count from 1 here: 2 picks the second entry.
  EXPECT_EQ(Str(LanguageEntryFileName("deutsch.lng#7|english.lng#9|", 2)), "english.lng");
  // Every bar counts, also those around empty items: "a|b||" has 3.
  EXPECT_EQ(CountBars("a|b||"), 3);
}

}  // namespace
