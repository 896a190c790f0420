#include "ui/login_dialog.h"

#include <cstddef>
#include <cstdint>

#include "platform/gadgets.h"
#include "platform/message_box.h"
#include "ui/wizard_texts.h"

namespace {

// Overwrites all the memory the text holds, through a volatile pointer so
// that the compiler cannot leave the stores out because the text is freed
// next, and empties it.
void WipeText(Text* text) {
  text->resize(text->capacity());
  volatile char* bytes = &(*text)[0];
  for (size_t i = 0; i < text->size(); ++i) bytes[i] = 0;
  text->clear();
}

// Creates the hidden dialog; null when the window cannot be opened.
platform::Window* OpenLoginDialog() {
  platform::Window* dialog = platform::OpenGadgetWindow(" " + WizardText("LoginAdmin", "Window"), 260, 135,
                                                        platform::kSystemMenu | platform::kStartHidden);
  if (!dialog) return nullptr;
  platform::AddLabel(dialog, kLoginUserLabelId, 20, 27, 90, 15, WizardText("LoginAdmin", "User"),
                     platform::Alignment::kRight);
  platform::AddTextField(dialog, kLoginUserFieldId, 115, 25, 120, 20, false);
  platform::AddLabel(dialog, kLoginPasswordLabelId, 20, 62, 90, 15, WizardText("LoginAdmin", "Password"),
                     platform::Alignment::kRight);
  platform::AddTextField(dialog, kLoginPasswordFieldId, 115, 60, 120, 20, true);
  platform::AddButton(dialog, kLoginButtonId, 90, 104, 80, 22, WizardText("Buttons", "Login"), false);
  platform::SetGadgetFont(dialog, kLoginButtonId, "System", 10, true);
  platform::AddFrame(dialog, kLoginFrameId, 10, 10, 240, 85);
  return dialog;
}

// One press of Login: the token of a successful log-on, else 0. The
// password lives only for the log-on call: then its copy is wiped and its
// field erased.
Handle TryLogOn(platform::Window* dialog, LogOnFunction logOn) {
  Text user = platform::GadgetText(dialog, kLoginUserFieldId);
  Text password;
  platform::ReadGadgetText(dialog, kLoginPasswordFieldId, &password);
  // An empty name is no account: the system is not even asked.
  Handle token = user.empty() ? 0 : logOn(user, ".", password);
  WipeText(&password);
  platform::EraseGadgetText(dialog, kLoginPasswordFieldId);
  if (token) return token;
  platform::ShowMessageBox(WizardText("Requester", "RQ7_Titel"), WizardText("Requester", "RQ7_Msg"),
                           platform::kErrorBox);
  platform::SetGadgetText(dialog, kLoginUserFieldId, Text());
  return 0;
}

}  // namespace

Handle RunLoginDialog(LogOnFunction logOn) {
  platform::Window* dialog = OpenLoginDialog();
  if (!dialog) return 0;
  platform::ShowGadgetWindow(dialog);
  Handle token = 0;
  for (;;) {
    platform::Event event = platform::WaitForEvent();
    if (event.kind == platform::EventKind::kQuit) break;
    if (event.window != dialog) continue;  // events of other windows are dropped
    if (event.kind == platform::EventKind::kCloseRequest) break;
    if (event.gadget == kLoginButtonId && (token = TryLogOn(dialog, logOn)) != 0) break;
  }
  platform::CloseGadgetWindow(dialog);
  return token;
}
