// Folder paths on POSIX systems, for the pack tool and the host tests.
#include "platform/folders.h"

namespace platform {

bool MakeFolderPath(const Text& path) { return MakeFolderLevels(path); }

bool DrivePresent(char) { return false; }

}  // namespace platform
