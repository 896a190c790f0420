// Shortcut files (".lnk") written through the shell's link object.
// Windows only.
#pragma once

#include <cstdint>

#include "base/text.h"

namespace platform {

// The icon file that stands for the target's own icon.
constexpr char kTargetIcon[] = "|";

// Writes linkFile, a shortcut to target (a path or a web address), with its
// working folder, arguments, show command (SW_SHOWNORMAL is 1), comment,
// hotkey (the key in the low byte, HOTKEYF_ flags in the high byte) and
// icon. iconFile kTargetIcon takes the icon from the target, iconIndex -1
// means the first icon. The link's folder must exist. True when the file
// was saved.
bool CreateShellLink(const Text& target, const Text& linkFile, const Text& workingFolder, const Text& arguments,
                     int32_t showCommand, const Text& description, uint16_t hotkey, const Text& iconFile,
                     int32_t iconIndex);

}  // namespace platform
