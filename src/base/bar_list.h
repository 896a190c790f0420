// Lists inside setup values: items separated by "|", each followed by one
// (ini|dat|). The number of items is the number of "|" characters, or 1
// when a non-empty list has none; fields are counted from 1.
#pragma once

#include "base/text.h"

int CountBarItems(const Text& list);

// The number of "|" characters.
int CountBars(const Text& list);

// The k-th "|"-separated field (k from 1); empty beyond the last.
Text BarField(const Text& list, int k);
