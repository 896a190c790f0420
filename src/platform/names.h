// File names as the system spells them, and as packs store them: in the
// ANSI code page (Windows-1252). On Windows the installer and tools use the
// ANSI functions, so the two are the same; on POSIX systems names are UTF-8.
#pragma once

#include "base/text.h"

namespace platform {

// False when the name cannot be written in the ANSI code page.
bool PackNameFromNative(const Text& native, Text* packName);

Text NativeNameFromPack(const Text& packName);

// A path as the system writes it, for messages: "\" becomes "/" on POSIX.
Text DisplayPath(const Text& path);

// True when standard error is a terminal, where long runs show progress.
bool StandardErrorIsTerminal();

}  // namespace platform
