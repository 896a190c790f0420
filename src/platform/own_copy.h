// A running program cannot remove its own file. A copy of it in the
// temporary folder can, once the program has ended: the copy is handed this
// process to wait for, and goes itself when it ends. Windows only.
#pragma once

#include <cstdint>

#include "base/text.h"

namespace platform {

// A handle of this process that the programs StartOwnCopy starts inherit,
// with the right to wait for its end; 0 when none could be made. Its number
// is the same in the copy, which is told it on its command line.
uintptr_t HandleOfThisProcessForCopy();

// Copies the own program into the user's temporary folder under a new name
// and starts the copy with the parameters (the program name goes in
// front), handing it the handle above. The copy's file is removed by the
// system when the copy ends; where that cannot be arranged it is marked for
// removal at the next restart. The copy's path; empty when it could not be
// made or started (its file is then removed again).
Text StartOwnCopy(const Text& parameters);

}  // namespace platform
