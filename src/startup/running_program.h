// Whether the program the package installs is running, so that the user
// can close it before it is replaced.
#pragma once

#include "base/text.h"

// True when a process whose executable has that file name runs (names
// compared upper-cased, the file-name part of the process's name only).
// False when the system cannot list its processes.
bool IsProgramRunning(const Text& programFileName);

// Tests for the running program (the package's mutex when it names one,
// else the process list) and, when it runs, asks the user to close it
// first. False when the user chose Cancel.
bool CheckRunningProgram();
