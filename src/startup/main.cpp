// The installer's entry point: a Windows GUI program's WinMain.
#include "startup/start_up.h"

extern "C" int __stdcall WinMain(void*, void*, char*, int) { RunInstaller(); }
