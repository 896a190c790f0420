// Conversion between UTF-8 (file names on POSIX systems) and Windows-1252,
// the ANSI code page in which packs store their member names.
#pragma once

#include "base/text.h"

// False when the text is not valid UTF-8 or holds a character that
// Windows-1252 cannot represent.
bool Utf8ToWindows1252(const Text& utf8, Text* ansi);

Text Windows1252ToUtf8(const Text& ansi);

// As Utf8ToWindows1252, but a character that cannot be written, or a byte
// that is not valid UTF-8, becomes "?".
Text Utf8ToWindows1252Lossy(const Text& utf8);
