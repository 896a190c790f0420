// The end of a removal: the uninstaller cannot remove its own file while it
// runs, so a copy of it in the temporary folder does, once the uninstaller
// has ended, and then the installation folder when it is empty. The copy's
// own file goes when the copy ends. Windows only.
#pragma once

#include "base/text.h"
#include "uninstaller/command_switches.h"

// Starts the copy, which waits for this process; logFile (a full path, may
// be empty) is where it goes on logging. The copy's path; empty when it
// could not be started: the uninstaller and its folder then stay.
Text StartFinishingCopy(const Text& uninstaller, const Text& logFile);

// The copy's run: waits for the uninstaller's process to end, removes the
// uninstaller (trying again for a few seconds while the system still holds
// the file), then its folder when empty. The exit code: 0 when the
// uninstaller is gone.
int FinishRemoval(const UninstallerSwitches& switches);
