/*
 * Decides which language file the wizard texts load from, and records the user's language number
 * in the shared installer state.
 */
#include "startup/language_selection.h"

#include "actions/installer_state.h"
#include "base/bar_list.h"
#include "config/language_list.h"
#include "platform/system.h"
#include "ui/language_dialog.h"
#include "ui/wizard_texts.h"

int32_t UserLanguageNumber() { return platform::UserDefaultLanguageId() & 0x1FF; }

Text ChooseLanguageFile(const Text& languageList, int32_t userLanguageNumber) {
  installer.userLanguageId = userLanguageNumber;
  return LanguageFileForId(languageList, userLanguageNumber);
}

void SelectLanguage(int32_t userLanguageNumber) {
  const Text& list = installer.languageList;
  // "%LanguageID%" means the user's language for every package, not only
  // for those with a choice of languages.
  installer.userLanguageId = userLanguageNumber;
  // A list with at most one entry loads its only file directly, with no match and no dialog, and
  // installer.languageFile stays as it was.
  if (CountBars(list) <= 1) {
    LoadWizardTexts(SetupFilePath(SingleLanguageFileName(list)));
    return;
  }
  installer.languageFile = ChooseLanguageFile(list, userLanguageNumber);
  Text chosen = installer.languageFile;
  // A file picked in the dialog is loaded but is not kept in installer.languageFile.
  if (chosen.empty()) chosen = RunLanguageDialog(list);
  LoadWizardTexts(SetupFilePath(chosen));
}
