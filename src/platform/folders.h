// Folders beyond single files: whole folder paths and drives.
#pragma once

#include "base/text.h"

namespace platform {

// Creates every missing folder up to the path's last separator (so
// "a\b\" makes a and b, "a\b" only a); true when that folder exists after.
// Paths are ANSI texts with backslashes; on POSIX systems backslashes are
// taken as slashes.
bool MakeFolderPath(const Text& path);

// The same, one level after the other with MakeFolder, on every system.
bool MakeFolderLevels(const Text& path);

// True when the system reports a drive of that letter (either case).
// Systems without drive letters have none.
bool DrivePresent(char letter);

}  // namespace platform
