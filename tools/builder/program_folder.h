// Where the running tool lies, to find the programs it ships with
// ("ombrix.exe" and "Uninstall.exe" beside ombrix-pack).
#pragma once

#include "base/text.h"

// The folder of the running program's file, with a trailing separator;
// empty when the system does not tell.
Text RunningProgramFolder();
