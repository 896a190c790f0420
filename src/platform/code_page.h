// Conversion between UTF-8 and the ANSI code page in which the installer
// handles all text. On Windows that is the system's ANSI code page; on POSIX
// systems it is Windows-1252. A character the ANSI code page lacks becomes
// "?".
#pragma once

#include "base/text.h"

namespace platform {

Text AnsiFromUtf8(const Text& utf8);
Text Utf8FromAnsi(const Text& ansi);

}  // namespace platform
