// The process itself: its start and end, its file and command line, its
// environment, system libraries, GUIDs and the restart offer. Windows only.
#pragma once

#include <cstdint>
#include <vector>

#include "base/text.h"
#include "platform/files.h"

namespace platform {

// Makes the process safe and ready: libraries are taken from the system
// folder only (never from the installer's own folder), COM and the common
// controls are started.
void InitialiseRuntime();
// Shuts COM down and ends the process with that exit code.
[[noreturn]] void EndProcess(uint32_t exitCode);

// A system library, loaded from the system folder by its full path; null
// when it cannot be loaded.
void* LoadSystemLibrary(const char* name);

// A function of a loaded library, by name; null when the library or the
// function is missing.
void* LibraryFunctionAddress(void* library, const char* name);
template <class Function>
Function LibraryFunction(void* library, const char* name) {
  return reinterpret_cast<Function>(LibraryFunctionAddress(library, name));
}

// The full path of the installer's own executable in the ANSI code page:
// its long form, else its short (8.3) form where the long one holds a
// character the code page lacks; only when neither can be expressed, the
// long form with "?" for such characters.
Text OwnProgramFile();

// The installer's own executable opened for reading through the system's
// wide-character name, which always finds it; null on failure.
OpenFile* OpenOwnProgram();
// The command line as the system gives it, program name first.
Text OwnCommandLine();

// Sets a variable of the installer's environment, which every program it
// starts inherits.
void SetEnvironmentValue(const Text& name, const Text& value);
// Removes a variable from the installer's environment.
void RemoveEnvironmentValue(const Text& name);

// The user's temporary folder, with its trailing backslash.
struct TemporaryFolderNames {
  size_t longLength = 0;  // characters of its long form with the backslash, whatever the code page
  Text longForm;          // the long form in ANSI; empty when that cannot name it exactly
  Text shortForm;         // the short (8.3) form in ANSI; empty when there is none or it cannot name it exactly
};
TemporaryFolderNames TemporaryFolder();

// A new GUID in registry form: 38 characters, braces, upper-case hex in the
// groups 8-4-4-4-12. Empty when none could be made.
Text NewGuidString();

// The system's offer to restart Windows (SetupPromptReboot), which restarts
// it when the user agrees.
void PromptReboot();

}  // namespace platform
