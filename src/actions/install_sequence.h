// The installation runs and the end of a run: the silent installation of
// "/Q", the closing steps after the wizard, and the removal of the setup
// folder.
#pragma once

// Installs without the wizard, with the proposed settings, then runs
// AfterOX.exe, removes the setup folder and offers the restart the package
// asks for. The caller ends the process.
void SilentInstall();

// The end of a wizard run: AfterOX.exe (not after Cancel), the removal of
// the setup folder, then the restart offer or the start of the installed
// program. Ends the process with exit code 0.
[[noreturn]] void FinishRun();

// Deletes the files directly in the setup folder (sub-folders are not
// entered, read-only files stay), then the folder itself if it is empty.
// Nothing happens when there is no setup folder or this run did not make
// it.
void ClearSetupFolder();
