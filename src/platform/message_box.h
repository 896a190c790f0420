// The system's message box, as every question and error of the installer
// shows it.
#pragma once

#include <cstdint>

#include "base/text.h"

namespace platform {

// Message box flags by name, with the values of the system's MB_* flags.
enum MessageBoxFlags : uint32_t {
  kOkButton = 0x00,
  kOkCancelButtons = 0x01,
  kYesNoButtons = 0x04,
  kErrorIcon = 0x10,
  kQuestionIcon = 0x20,
  kWarningIcon = 0x30,
  kSecondButtonDefault = 0x100,
  kErrorBox = kOkButton | kErrorIcon,
};

// The button pressed, with the values of the system's ID* answers.
enum MessageBoxAnswer : int {
  kNoAnswer = 0,  // the box could not be shown
  kOkPressed = 1,
  kCancelPressed = 2,
  kYesPressed = 6,
  kNoPressed = 7,
};

// Shows a message box with the flags and returns the button pressed, or
// kNoAnswer when the box could not be shown. It is owned by the installer's
// active window, if it has one, and the installer's other windows are
// disabled while it is open.
int ShowMessageBox(const Text& caption, const Text& text, uint32_t flags);

}  // namespace platform
