// Starting programs: the one way the installer starts a process (helper
// programs, the installed program, web pages), the handles it keeps of
// them, and the helper programs of a setup package that run before and
// after an installation.
#pragma once

#include <cstdint>

#include "base/text.h"

// A started program the caller asked to keep; 0 for none.
using ProgramHandle = uintptr_t;

enum StartFlags : uint32_t {
  kWaitForEnd = 1,  // wait without time limit until the program has ended
  kKeepHandle = 4,  // return a handle of the program
};

// Returned by StartProgram for a program started without kKeepHandle.
constexpr ProgramHandle kProgramStarted = 1;

// Starts the program (quoted unless it starts with a quote) with the
// arguments in the folder (empty: the installer's own); when the system
// cannot start it as a process, the shell opens it. Returns 0 when nothing
// was started, kProgramStarted without kKeepHandle, else a handle to
// release with ReleaseProgram.
ProgramHandle StartProgram(const Text& program, const Text& arguments, const Text& folder, uint32_t flags);

// True for a handle StartProgram returned in this run and not yet released.
bool IsLiveProgram(ProgramHandle handle);
// True while the program has not ended.
bool ProgramStillRunning(ProgramHandle handle);
// The program's exit code, 0 when it cannot be read.
int32_t ProgramExitCode(ProgramHandle handle);
// Ends the program with exit code -1.
void StopProgram(ProgramHandle handle);
// Closes the handle; it is no longer live afterwards.
void ReleaseProgram(ProgramHandle handle);

// The program that opens web addresses: RunDll32.exe by its full path in
// the system folder; empty when the system folder is unknown.
Text WebPageProgram();

// Opens a web address in the user's browser.
void OpenWebPage(const Text& address);

// "BeforeOX.exe" from the setup folder, when present and "/R" lets it run:
// started and waited for. False when it ended with exit code 1, its veto
// against the installation; true otherwise, also when it could not be
// started.
bool RunFirstHelper();

// "AfterOX.exe" from the setup folder, when present and "/R" lets it run:
// started and waited for; its exit code does not matter.
void RunLastHelper();
