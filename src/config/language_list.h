// The package's language list, [Settings] "Language": entries of a file
// name, "#" and a primary language number, each followed by "|", as in
// "deutsch.lng#7|english.lng#9|". Only entries followed by "|" count when
// there is more than one.
#pragma once

#include <cstdint>
#include <vector>

#include "base/text.h"

// The file of a list with at most one "|": the text before the first "#",
// cut again before the first "|".
Text SingleLanguageFileName(const Text& list);

// The file of the last entry whose language number is languageId, or empty.
Text LanguageFileForId(const Text& list, int32_t languageId);

// The file name of entry k (counted from 1): its text before the first "#".
Text LanguageEntryFileName(const Text& list, int k);

// The items the language dialog lists: a blank and each entry's file name up
// to its first ".".
std::vector<Text, PlainAllocator<Text>> LanguageDialogItems(const Text& list);
