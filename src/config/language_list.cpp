/*
 * Splits the language list into its "|" entries with CountBars and BarField and cuts each entry at
 * "#" with Before.
 */
#include "config/language_list.h"

#include "base/bar_list.h"
#include "base/decimal.h"
#include "base/text_rules.h"

Text SingleLanguageFileName(const Text& list) { return Before(Before(list, '#'), '|'); }

Text LanguageFileForId(const Text& list, int32_t languageId) {
  Text found;
  int entries = CountBars(list);
  for (int k = 1; k <= entries; ++k) {
    Text entry = BarField(list, k);
    size_t hash = entry.find('#');
    // The number is the text between the first and the second "#". An entry without "#" gives
    // empty text, which parses as 0 and so matches languageId 0.
    Text number = hash == Text::npos ? Text() : Before(entry.substr(hash + 1), '#');
    // No early stop: with two entries of one language the later one wins.
    if (ParseDecimal(number) == languageId) found = Before(entry, '#');
  }
  return found;
}

Text LanguageEntryFileName(const Text& list, int k) { return Before(BarField(list, k), '#'); }

std::vector<Text, PlainAllocator<Text>> LanguageDialogItems(const Text& list) {
  std::vector<Text, PlainAllocator<Text>> items;
  int entries = CountBars(list);
  // "deutsch.lng#7" gives the item " deutsch".
  for (int k = 1; k <= entries; ++k) items.push_back(" " + Before(LanguageEntryFileName(list, k), '.'));
  return items;
}
