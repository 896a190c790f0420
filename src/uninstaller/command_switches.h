// The uninstaller's command line. A user or a deployment tool gives "/Q"
// (remove without asking and without any window) and "/L:file" (the
// removal log); the uninstaller gives its own copy in the temporary folder
// "/W:handle" and the file to remove once the process of that handle has
// ended. A switch is known by its first two characters, in any case; its
// value starts at the 4th.
#pragma once

#include <cstdint>
#include <vector>

#include "base/text.h"

struct UninstallerSwitches {
  bool quiet = false;  // "/Q"
  Text logFile;        // "/L:file"
  // "/W:handle": this is the copy that finishes the removal; the parameter
  // after the switch names the uninstaller to remove.
  bool finishing = false;
  uintptr_t waitHandle = 0;
  Text finishedProgram;
};

// The parameters behind the program name: blanks and tabs separate, double
// quotes group and are dropped. Backslashes are plain characters, so that a
// quoted folder may end with one.
std::vector<Text, PlainAllocator<Text>> SplitParameters(const Text& commandLine);

UninstallerSwitches ReadUninstallerSwitches(const std::vector<Text, PlainAllocator<Text>>& parameters);

// The parameters of the finishing copy: the handle to wait for, the
// uninstaller to remove, and the log to go on with (none when empty).
Text FinishingParameters(uintptr_t waitHandle, const Text& program, const Text& logFile);
