// Creating and testing folders and files, on every system.
#include "config/folders.h"
#include "platform/files.h"
#include "platform/folders.h"

namespace {

// The longest path the system's folder test looks at.
constexpr size_t kMaxPath = 260;

// "C:" or "C:\", the root of a drive.
bool IsDriveAlone(const Text& path) {
  if (path.size() < 2 || path.size() > 3 || path[1] != ':') return false;
  if (path.size() == 3 && path[2] != '\\') return false;
  char letter = path[0];
  return (letter >= 'A' && letter <= 'Z') || (letter >= 'a' && letter <= 'z');
}

}  // namespace

bool CreateFolderPath(const Text& path) { return platform::MakeFolderPath(WithTrailingBackslash(path)); }

bool FolderExists(const Text& path) {
  Text examined = path.substr(0, kMaxPath);
  if (IsDriveAlone(examined)) return platform::DrivePresent(examined[0]);
  return platform::IsFolder(examined);
}
