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
