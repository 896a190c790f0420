#include "actions/install_sequence.h"

#include <vector>

#include "actions/helper_programs.h"
#include "config/folders.h"
#include "config/path_rules.h"
#include "config/setup_keys.h"
#include "pack/program_files.h"
#include "platform/files.h"
#include "platform/runtime.h"
#include "startup/installer_state.h"

namespace {

// The installation folder, also handed to every program the installer
// starts as "InstallDir".
void SetInstallFolder(const Text& folder) {
  installer.installDir = WithTrailingBackslash(folder);
  platform::SetEnvironmentValue("InstallDir", installer.installDir);
}

}  // namespace

void SilentInstall() {
  ReadWizardSettings();
  SetInstallFolder(installer.defaultDir);
  installer.startProg = 0;  // a silent installation never starts the program
  InstallProgramFiles(false);
  RunLastHelper();
  ClearSetupFolder();
  if (installer.reboot) platform::PromptReboot();
}

void FinishRun() {
  if (!installer.cancelled) RunLastHelper();
  ClearSetupFolder();
  if (installer.reboot) {
    platform::PromptReboot();
  } else if (installer.startProg && FilePresent(installer.installDir + installer.progExe)) {
    StartProgram(installer.installDir + installer.progExe, Text(), installer.installDir, 0);
  }
  platform::EndProcess(0);
}

void ClearSetupFolder() {
  // Only a folder this run made is emptied: never a folder it failed to
  // make, whose name may be the temporary folder itself.
  if (installer.setupFolder.empty() || !installer.setupFolderMade) return;
  std::vector<platform::FolderItem> items;
  platform::ListFolder(installer.setupFolder, &items);
  for (const platform::FolderItem& item : items) {
    if (!item.isFolder) platform::RemoveFile(installer.setupFolder + item.name);
  }
  platform::RemoveEmptyFolder(installer.setupFolder);
}
