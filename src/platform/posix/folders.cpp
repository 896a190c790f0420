// Folder paths on POSIX systems, for the pack tool and the host tests.
#include "platform/folders.h"

#include "platform/files.h"

namespace platform {

bool MakeFolderPath(const Text& path) {
  // Each level in turn; a level that exists or cannot be made is passed
  // over, and the test at the end tells whether the whole path is there.
  for (size_t i = 1; i < path.size(); ++i) {
    if (path[i] == '\\' || path[i] == '/') MakeFolder(path.substr(0, i));
  }
  MakeFolder(path);
  return IsFolder(path);
}

bool DrivePresent(char) { return false; }

}  // namespace platform
