#include "platform/folders.h"

#include <windows.h>

#include "platform/runtime.h"

namespace platform {

namespace {

using MakeSureDirectoryPathExistsFunction = BOOL(WINAPI*)(PCSTR path);

// MakeSureDirectoryPathExists from imagehlp.dll, or null. The DLL is loaded
// by its full path in the system folder: a DLL of the same name planted
// beside an installer in a download folder must never be loaded.
MakeSureDirectoryPathExistsFunction LoadMakeSureDirectoryPathExists() {
  return LibraryFunction<MakeSureDirectoryPathExistsFunction>(LoadSystemLibrary("imagehlp.dll"),
                                                              "MakeSureDirectoryPathExists");
}

}  // namespace

bool MakeFolderPath(const Text& path) {
  // Looked up once; the installer has one thread.
  static bool looked = false;
  static MakeSureDirectoryPathExistsFunction makeSure = nullptr;
  if (!looked) {
    makeSure = LoadMakeSureDirectoryPathExists();
    looked = true;
  }
  if (makeSure) return makeSure(path.c_str());
  return MakeFolderLevels(path);
}

bool DrivePresent(char letter) {
  if (letter >= 'a' && letter <= 'z') letter = char(letter - 'a' + 'A');
  if (letter < 'A' || letter > 'Z') return false;
  return (GetLogicalDrives() >> (letter - 'A')) & 1;
}

}  // namespace platform
