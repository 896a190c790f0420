/*
 * Copies a file over any existing target, returning the call's success.
 */
#include "platform/file_copy.h"

#include <windows.h>

namespace platform {

bool CopyFileReplacing(const Text& source, const Text& target) {
  return CopyFileA(source.c_str(), target.c_str(), FALSE) != 0;
}

}  // namespace platform
