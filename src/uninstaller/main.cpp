// The uninstaller's entry point. Like the installer it needs nothing of the
// C runtime's own start-up (it ends with ExitProcess), so it is linked
// without it: the entry point runs the constructors of the global objects,
// then the uninstaller.
#include "uninstaller/uninstaller_run.h"

using Constructor = void (*)();

// The linker's list of global constructors: -1, the constructors, 0.
extern "C" Constructor __CTOR_LIST__[];

extern "C" void __stdcall OmbrixUninstallStart() {
  unsigned count = 0;
  while (__CTOR_LIST__[count + 1]) ++count;
  // Last to first, as the runtime runs them.
  for (unsigned i = count; i >= 1; --i) __CTOR_LIST__[i]();
  RunUninstaller();
}

// Global objects register their destructors here. Nothing keeps the list
// without the runtime's start-up, and ExitProcess would run none of them.
extern "C" int atexit(void (*)()) { return 0; }
