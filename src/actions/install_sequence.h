// The installation runs and the end of a run: the silent installation of
// "/Q", the closing steps after the wizard, and the removal of the setup
// folder.
#pragma once

#include <cstdint>

// How a silent installation ends, as its exit code tells a deployment tool.
enum QuietResult : int32_t {
  kComplete = 0,          // everything was installed
  kIncomplete = 1,        // a program file, the folder, a shortcut, the entry or the record could not be written
  kNothingInstalled = 2,  // the run stopped before installing (BeforeOX.exe's veto, the running-program
                          // warning cancelled, no pack or no "setup.ini")
};

// Installs without the wizard and without showing anything, with the
// proposed settings, then runs AfterOX.exe and removes the setup folder. A
// restart the package asks for is logged, not offered. The caller ends the
// process.
void SilentInstall();

// The exit code of a silent installation that ran: complete or not.
int32_t QuietExitCode();

// The end of a wizard run: AfterOX.exe (not after Cancel), the removal of
// the setup folder, then the restart offer or the start of the installed
// program. The caller ends the process.
void FinishRun();

// Deletes the files directly in the setup folder (sub-folders are not
// entered, read-only files stay), then the folder itself if it is empty.
// Nothing happens when there is no setup folder or this run did not make
// it.
void ClearSetupFolder();
