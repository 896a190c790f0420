#include "ui/language_dialog.h"

#include <cstdint>

#include "platform/gadgets.h"
#include "config/language_list.h"

namespace {

// Creates the hidden dialog with one item per language entry; null when the
// window cannot be opened.
platform::Window* OpenLanguageDialog(const Text& languageList) {
  platform::Window* dialog = platform::OpenGadgetWindow(" Ombrix", 140, 55, platform::kStartHidden);
  if (!dialog) return nullptr;
  platform::AddDropDownList(dialog, kLanguageComboId, 5, 5, 130, 200);
  platform::AddButton(dialog, kLanguageOkButtonId, 40, 32, 60, 18, "OK", true);
  for (const Text& item : LanguageDialogItems(languageList)) platform::AddListItem(dialog, kLanguageComboId, item);
  platform::SelectListItem(dialog, kLanguageComboId, 0);
  return dialog;
}

}  // namespace

Text RunLanguageDialog(const Text& languageList) {
  platform::Window* dialog = OpenLanguageDialog(languageList);
  if (!dialog) return Text();
  platform::ShowGadgetWindow(dialog);
  Text chosen;
  for (;;) {
    platform::Event event = platform::WaitForEvent();
    if (event.kind == platform::EventKind::kQuit) break;
    if (event.window != dialog) continue;  // other windows wait
    if (event.kind == platform::EventKind::kCloseRequest) break;
    if (event.gadget == kLanguageOkButtonId) {
      // The index is held in a signed byte: lists of more than 128 languages
      // are not supported.
      int index = int8_t(platform::SelectedListItem(dialog, kLanguageComboId));
      if (index < 0) continue;
      chosen = LanguageEntryFileName(languageList, index + 1);
      break;
    }
  }
  platform::CloseGadgetWindow(dialog);
  return chosen;
}
