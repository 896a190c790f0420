// Copying one setup file to a destination chosen by the package (the
// file-copy tasks), over a file that may be there already: in the wizard the
// user is asked whether to replace it, in a silent installation the
// versions of the two files decide. Each copy is written to the install log.
#pragma once

#include "base/text.h"

namespace platform {
struct Window;
}

// Copies a setup file to its destination; over a present file the user decides in
// the wizard (the owner window, may be null) and the version rule decides under "/Q".
void CopyWithVersionCheck(const Text& source, const Text& target, platform::Window* wizard);

// Asks the user whether the present target is to be replaced by source,
// showing both files' version information, and replaces it after Yes.
void AskReplaceFile(const Text& source, const Text& target, platform::Window* wizard);

// Copies source over target; true when it succeeded. When the copy fails, a
// user without administrator rights is offered the log-in and the copy is
// tried once more; a second failure is told in the copy error message. An
// administrator's failure is told nothing, and a silent installation offers
// and shows nothing.
bool CopyFileWithLogin(const Text& source, const Text& target);
