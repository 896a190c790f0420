// Processes, as the installer starts and watches them, and the two ways it
// finds out whether a program is running. Windows only.
#pragma once

#include <cstdint>
#include <vector>

#include "base/text.h"

namespace platform {

struct StartedProcess {
  uintptr_t process = 0;  // the process handle
  int32_t id = -1;        // -1 when the shell started it
};

// CreateProcessA with that command line, no handle inheritance, the normal
// priority class and the window shown normally; an empty folder means the
// installer's own. The thread handle is closed at once.
bool CreateProgramProcess(const Text& commandLine, const Text& folder, StartedProcess* started);

// The shell's "Open" of a file with parameters in a folder; the process
// handle comes back when the shell started a process.
bool ShellOpenProgram(const Text& file, const Text& parameters, const Text& folder, StartedProcess* started);

// Waits for the process's end without time limit. Messages that other
// programs send to this thread's windows meanwhile are handled; input waits.
void WaitForProcessEnd(uintptr_t process);
bool ProcessHasEnded(uintptr_t process);
// The exit code, 0 when it cannot be read.
int32_t ProcessExitCode(uintptr_t process);
void TerminateProgramProcess(uintptr_t process, uint32_t exitCode);
void CloseProcessHandle(uintptr_t process);

// True when a mutex of that name exists. The test creates it and, when it
// existed, releases it; the handle is closed at once, so the installer never
// holds the mutex.
bool NamedMutexExists(const Text& name);

// The executable names of every running process (szExeFile of the process
// list). False when the system has no process list (no Toolhelp functions,
// no snapshot).
bool RunningProcessNames(std::vector<Text>* names);

}  // namespace platform
