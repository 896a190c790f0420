/*
 * On Windows, pack names, native names and display paths are the same text, so each conversion
 * returns its input unchanged.
 */
#include "platform/names.h"

#include <io.h>

namespace platform {

bool PackNameFromNative(const Text& native, Text* packName) {
  *packName = native;
  return true;
}

Text NativeNameFromPack(const Text& packName) { return packName; }

Text DisplayPath(const Text& path) { return path; }

// Descriptor 2 is standard error, and _isatty reports nonzero when it is a character device such
// as a console.
bool StandardErrorIsTerminal() { return _isatty(2) != 0; }

}  // namespace platform
