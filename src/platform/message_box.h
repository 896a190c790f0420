// The system's message box, as every question and error of the installer
// shows it.
#pragma once

#include <cstdint>

#include "base/text.h"

namespace platform {

// Shows a message box with the flags (MB_* values) and returns the button
// pressed (IDOK, IDCANCEL, ...), 0 when the box could not be shown. It is
// owned by the installer's active window, if it has one, and the
// installer's other windows are disabled while it is open.
int ShowMessageBox(const Text& caption, const Text& text, uint32_t flags);

}  // namespace platform
