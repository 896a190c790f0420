/*
 * Tests the bar-list helpers. CountBarItems counts the bars, or 1 for a nonempty list with none,
 * so "ini|dat" counts 1. BarField numbers fields from 1 and gives empty text past the last field.
 */
#include "base/bar_list.h"

#include <gtest/gtest.h>

TEST(BarList, CountsBarsOrOneForABareItem) {
  struct Case {
    const char* list;
    int count;
  } cases[] = {{"", 0}, {"ini", 1}, {"ini|", 1}, {"ini|dat|", 2}, {"ini|dat", 1}, {"ini||", 2}, {"|", 1}};
  for (const Case& c : cases) EXPECT_EQ(CountBarItems(c.list), c.count) << c.list;
}

TEST(BarList, FieldsCountFromOne) {
  EXPECT_EQ(BarField("a|bb|c", 1), "a");
  EXPECT_EQ(BarField("a|bb|c", 2), "bb");
  EXPECT_EQ(BarField("a|bb|c", 3), "c");
  EXPECT_EQ(BarField("a|bb|c", 4), "");
  EXPECT_EQ(BarField("ini||", 2), "");
}
