/*
 * Native names are UTF-8 and pack names Windows-1252; display paths use slashes, and terminal
 * detection checks descriptor 2.
 */
#include "platform/names.h"

#include <unistd.h>

#include "base/windows_1252.h"

namespace platform {

bool PackNameFromNative(const Text& native, Text* packName) { return Utf8ToWindows1252(native, packName); }

Text NativeNameFromPack(const Text& packName) { return Windows1252ToUtf8(packName); }

Text DisplayPath(const Text& path) {
  Text shown = path;
  for (char& c : shown) {
    if (c == '\\') c = '/';
  }
  return shown;
}

bool StandardErrorIsTerminal() { return isatty(2) != 0; }

}  // namespace platform
