#include "actions/install_sequence.h"

#include <vector>

#include "actions/helper_programs.h"
#include "actions/install_log.h"
#include "actions/install_steps.h"
#include "actions/installer_state.h"
#include "actions/log_in_retry.h"
#include "actions/program_files.h"
#include "actions/settings_step.h"
#include "base/path_text.h"
#include "config/folders.h"
#include "platform/files.h"
#include "platform/runtime.h"

namespace {

// The installation folder, also handed to every program the installer
// starts as "InstallDir".
void SetInstallFolder(const Text& folder) {
  installer.installDir = WithTrailingBackslash(folder);
  platform::SetEnvironmentValue("InstallDir", installer.installDir);
}

// A console helper's console host keeps the setup folder as its working
// folder for a moment after the helper has ended, and the folder cannot be
// removed meanwhile: it is tried again, for half a second at most.
constexpr int kRemovalAttempts = 10;
constexpr uint32_t kRemovalPause = 50;

// Deletes the files directly in the folder; true when nothing but files
// was there, so that trying again may empty it.
bool RemoveFilesIn(const Text& folder) {
  std::vector<platform::FolderItem> items;
  if (!platform::ListFolder(folder, &items)) return false;
  bool onlyFiles = true;
  for (const platform::FolderItem& item : items) {
    if (item.isFolder) {
      onlyFiles = false;
    } else {
      platform::RemoveFile(folder + item.name);
    }
  }
  return onlyFiles;
}

}  // namespace

void SilentInstall() {
  RunSettingsStep();
  SetInstallFolder(installer.defaultDir);
  installer.startProg = 0;  // a silent installation never starts the program
  InstallProgramFiles(false);
  InstallChoices choices;
  choices.desktopIcon = installer.desktopIcon != 0;
  choices.startMenu = installer.startMenu != 0;
  choices.menuFolder = installer.menuDir;
  RunInstallSteps(InstallRun::kQuiet, choices, InstallDisplay());
  // As after the wizard: the last helper runs, and the setup folder goes, as
  // the user who started the installer.
  EndKeptLogOn();
  RunLastHelper();
  ClearSetupFolder();
  // The restart is the package's wish, but its offer would wait for a
  // person: the log tells the administrator instead.
  if (installer.reboot) LogLine("restart needed: not offered in a silent installation");
}

void FinishRun() {
  if (!installer.cancelled) RunLastHelper();
  ClearSetupFolder();
  if (installer.reboot) {
    LogLine("restart offered");
    platform::PromptReboot();
  } else if (installer.startProg && FilePresent(installer.installDir + installer.progExe)) {
    LogLine("program started: ", installer.installDir, "", installer.progExe);
    StartProgram(installer.installDir + installer.progExe, Text(), installer.installDir, 0);
  }
}

int32_t QuietExitCode() { return installer.installFailures > 0 ? kIncomplete : kComplete; }

void ClearSetupFolder() {
  // Only a folder this run made is emptied: never a folder it failed to
  // make, whose name may belong to somebody else.
  const Text& folder = installer.setupFolder;
  if (folder.empty() || !installer.setupFolderMade) return;
  for (int attempt = 1;; ++attempt) {
    bool onlyFiles = RemoveFilesIn(folder);
    if (platform::RemoveEmptyFolder(folder) || !platform::IsFolder(folder)) return;
    // A sub-folder stays whatever we wait for.
    if (!onlyFiles || attempt == kRemovalAttempts) return;
    platform::WaitMilliseconds(kRemovalPause);
  }
}
