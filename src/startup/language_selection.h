// Which language file the installation speaks: the only one of a package
// with one language, else the one of the user's language, else the one the
// user picks. Loads the wizard texts from it.
#pragma once

#include <cstdint>

#include "base/text.h"

// The user's language number: the system's default language ID AND 0x1FF.
int32_t UserLanguageNumber();

// Sets installer.userLanguageId to the user's language number and returns
// the file of the list entry with that number, or empty.
Text ChooseLanguageFile(const Text& languageList, int32_t userLanguageNumber);

// Chooses the language file for installer.languageList, given the user's
// language number, and loads the wizard texts from the setup folder's file
// of that name; with no file chosen every text keeps its default. Sets
// installer.userLanguageId and, when a list with a choice matched,
// installer.languageFile.
void SelectLanguage(int32_t userLanguageNumber);
