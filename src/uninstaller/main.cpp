// The uninstaller's entry point. Like the installer it needs nothing of the
// C runtime's own start-up (it ends with ExitProcess), so it is linked
// without it.
#include "platform/program_start.h"
#include "uninstaller/uninstaller_run.h"

extern "C" void __stdcall OmbrixUninstallStart() {
  platform::RunGlobalConstructors();
  RunUninstaller();
}
