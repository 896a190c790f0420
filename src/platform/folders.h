// Folders beyond single files: whole folder paths and drives.
#pragma once

#include "base/text.h"

namespace platform {

// Creates the folder and every missing parent; true when it exists after.
// Paths are ANSI texts with backslashes; on POSIX systems backslashes are
// taken as slashes.
bool MakeFolderPath(const Text& path);

// True when the system reports a drive of that letter (either case).
// Systems without drive letters have none.
bool DrivePresent(char letter);

}  // namespace platform
