// The installer's run from its start to its end.
#pragma once

// Reads the command line, makes the setup folder, unpacks the setup files
// into it, then hands over to the run dispatch. Never returns: the process
// ends with exit code 0.
[[noreturn]] void RunInstaller();
