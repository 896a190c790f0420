// The start of a program of ours that is linked without the C runtime's
// start-up code (the installer and the uninstaller end with ExitProcess and
// need nothing else of it).
#pragma once

namespace platform {

// Runs the constructors of the global objects, as the runtime's start-up
// would: the first thing the entry point does.
void RunGlobalConstructors();

}  // namespace platform
