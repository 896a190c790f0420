// The installer's entry point. The installer needs nothing of the C
// runtime's own start-up (no arguments, no console, no floating point, no
// threads, no destructors at exit: it ends with ExitProcess), so it is
// linked without it, which keeps it about 14 KiB smaller.
#include "platform/program_start.h"
#include "startup/start_up.h"

extern "C" void __stdcall OmbrixStart() {
  platform::RunGlobalConstructors();
  RunInstaller();
}
