#include "base/bar_list.h"

int CountBars(const Text& list) {
  int bars = 0;
  for (char c : list) bars += c == '|';
  return bars;
}

int CountBarItems(const Text& list) {
  int bars = CountBars(list);
  return bars == 0 && !list.empty() ? 1 : bars;
}

Text BarField(const Text& list, int k) {
  size_t start = 0;
  for (int field = 1; field < k; ++field) {
    size_t bar = list.find('|', start);
    if (bar == Text::npos) return Text();
    start = bar + 1;
  }
  size_t end = list.find('|', start);
  return list.substr(start, end == Text::npos ? Text::npos : end - start);
}
