// The small window that asks the user for the language of the installation
// when the package has several and none matches the user's language.
#pragma once

#include "base/text.h"

// Gadget ids, also used by the tests that drive the dialog.
constexpr int kLanguageComboId = 101;
constexpr int kLanguageOkButtonId = 102;

// The file name of the language the user picked, or empty when the dialog
// was closed or could not be opened.
Text RunLanguageDialog(const Text& languageList);
