// Rules for the names of pack members.
#pragma once

#include "base/text.h"

// True when destination + name stays inside the destination folder. Refused:
// empty names; rooted or absolute names ("\x", "C:x", "\\server\share\x");
// any ":" (drive letters and NTFS streams); empty components, or components
// that are only dots and blanks (".", "..", ".. ", which Windows trims to a
// parent reference); and device names (CON, NUL, COM1, LPT1, ...) that would
// write to a device instead of a file. "/" counts as a separator like "\".
// A folder name may end with one separator.
bool IsSafeMemberName(const Text& name);

// True for a name that Windows opens as a device in any folder and with any
// extension: CON, PRN, AUX, NUL, CONIN$, CONOUT$, CLOCK$, and COM or LPT
// with a digit 1 to 9 (also the superscript digits of Windows-1252),
// without regard to case and to blanks before the extension.
bool IsDeviceName(const Text& component);

// The text after the last dot, provided no backslash or slash follows that
// dot; empty when there is none.
Text MemberExtension(const Text& name);

// True when the name's extension equals one of the first `count` items of
// the "|"-separated list (exact, case-sensitive). An empty item matches
// names without extension.
bool HasExcludedExtension(const Text& name, const Text& list, int count);
