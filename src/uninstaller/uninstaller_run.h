// The uninstaller's run from its command line to its exit code: it reads
// "uninstall.dat" beside itself, asks the user in its window (or, with
// "/Q", nobody), removes what the record names and hands the removal of
// its own file and folder to a copy of itself. Windows only.
#pragma once

// Runs the uninstaller and ends the process with its exit code: 0 when
// everything was removed, 1 when something was skipped or could not be
// removed, 2 when nothing was removed (no record, the program running in
// a quiet run, Cancel).
[[noreturn]] void RunUninstaller();
