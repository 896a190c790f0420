// Which language file the installation speaks: the only one of a package
// with one language, else the one of the user's language, else the one the
// user picks. Loads the wizard texts from it.
#pragma once

#include "base/text.h"

// Sets installer.userLanguageId to the user's language ID AND 0x1FF and
// returns the file of the list entry with that number, or empty.
Text ChooseLanguageFile(const Text& languageList);

// Chooses the language file for installer.languageList and loads the wizard
// texts from installer.setupFolder + its name; with no file chosen every
// text keeps its default.
void SelectLanguage();
