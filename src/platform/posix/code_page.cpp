/*
 * On POSIX, Windows-1252 plays the ANSI code page; both directions go through its conversion
 * routines.
 */
#include "platform/code_page.h"

#include "base/windows_1252.h"

namespace platform {

Text AnsiFromUtf8(const Text& utf8) { return Utf8ToWindows1252Lossy(utf8); }

Text Utf8FromAnsi(const Text& ansi) { return Windows1252ToUtf8(ansi); }

}  // namespace platform
