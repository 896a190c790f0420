// Copying one file, as the installer's file-copy tasks do. Windows only.
#pragma once

#include "base/text.h"

namespace platform {

// Copies the file, replacing the target when it exists; false when the
// source cannot be read or the target cannot be written.
bool CopyFileReplacing(const Text& source, const Text& target);

}  // namespace platform
