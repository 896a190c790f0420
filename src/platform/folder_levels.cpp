// Folder paths made level by level, where the system has no call for it.
#include "platform/files.h"
#include "platform/folders.h"

namespace platform {

bool MakeFolderLevels(const Text& path) {
  size_t end = path.find_last_of("\\/");
  if (end == Text::npos) return false;
  Text folder = path.substr(0, end + 1);
  if (IsFolder(folder)) return true;
  // A level that exists or cannot be made is passed over; the test at the
  // end tells whether the whole path is there.
  for (size_t i = 1; i <= end; ++i) {
    if (path[i] != '\\' && path[i] != '/') continue;
    Text level = path.substr(0, i);
    if (!IsFolder(level)) MakeFolder(level);
  }
  return IsFolder(folder);
}

}  // namespace platform
