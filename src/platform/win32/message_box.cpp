#include "platform/message_box.h"

#include <windows.h>

namespace platform {

int ShowMessageBox(const Text& caption, const Text& text, uint32_t flags) {
  // Without an owner, task-modal disables every window of this thread, so
  // no other installer window takes input while the box is open.
  HWND owner = GetActiveWindow();
  if (!owner) flags |= MB_TASKMODAL;
  return MessageBoxA(owner, text.c_str(), caption.c_str(), flags);
}

}  // namespace platform

static_assert(platform::kOkCancelButtons == MB_OKCANCEL && platform::kYesNoButtons == MB_YESNO &&
                  platform::kErrorIcon == MB_ICONERROR && platform::kQuestionIcon == MB_ICONQUESTION &&
                  platform::kWarningIcon == MB_ICONWARNING && platform::kSecondButtonDefault == MB_DEFBUTTON2,
              "the flags are the system's");
static_assert(platform::kOkPressed == IDOK && platform::kCancelPressed == IDCANCEL && platform::kYesPressed == IDYES &&
                  platform::kNoPressed == IDNO,
              "the answers are the system's");
