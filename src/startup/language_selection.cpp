#include "startup/language_selection.h"

#include "base/bar_list.h"
#include "platform/system.h"
#include "startup/installer_state.h"
#include "startup/language_list.h"
#include "ui/language_dialog.h"
#include "ui/wizard_texts.h"

namespace {

// The low nine bits of the language ID, which hold the primary language.
int32_t UserLanguageNumber() { return platform::UserDefaultLanguageId() & 0x1FF; }

}  // namespace

Text ChooseLanguageFile(const Text& languageList) {
  installer.userLanguageId = UserLanguageNumber();
  return LanguageFileForId(languageList, installer.userLanguageId);
}

void SelectLanguage() {
  const Text& list = installer.languageList;
  if (CountBars(list) <= 1) {
    // "%LanguageID%" means the user's language for every package, not only
    // for those with a choice of languages.
    installer.userLanguageId = UserLanguageNumber();
    LoadWizardTexts(installer.setupFolder + SingleLanguageFileName(list));
    return;
  }
  installer.languageFile = ChooseLanguageFile(list);
  Text chosen = installer.languageFile;
  if (chosen.empty()) chosen = RunLanguageDialog(list);
  LoadWizardTexts(installer.setupFolder + chosen);
}
