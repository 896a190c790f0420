// A folder that belongs to the user alone. Windows only.
#pragma once

#include <vector>

#include "base/text.h"

namespace platform {

// The security descriptor such a folder is made with, in self-relative
// form; empty when it cannot be built (a system without security).
std::vector<unsigned char> PrivateFolderDescriptor();

// Creates one folder level that only the user who started the installer
// (and the account the thread acts as after an administrator log-on), the
// Administrators group and SYSTEM may use, with full access each, and that
// inherits nothing from its parent; files made in it inherit the same
// rights. False when the folder could not be created, also when it already
// exists. Where the system keeps no
// security descriptors the folder is created plainly.
bool CreatePrivateFolder(const Text& path);

}  // namespace platform
