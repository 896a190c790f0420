/*
 * Counts the items of "|"-separated setup lists and picks their fields, leaving the scanning to
 * the shared text rules.
 */
#include "base/bar_list.h"

#include "base/text_rules.h"

int CountBars(const Text& list) { return int(CountOf(list, '|')); }

int CountBarItems(const Text& list) {
  int bars = CountBars(list);
  // So "" counts 0 items, "a" counts 1, and both "a|" and "a|b" count 1.
  return bars == 0 && !list.empty() ? 1 : bars;
}

Text BarField(const Text& list, int k) { return FieldOf(list, '|', k); }
