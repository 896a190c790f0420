#include "startup/start_up.h"

#include "config/path_rules.h"
#include "pack/extraction.h"
#include "pack/pack_file.h"
#include "platform/message_box.h"
#include "platform/private_folder.h"
#include "platform/runtime.h"
#include "platform/system.h"
#include "startup/command_line.h"
#include "startup/installer_state.h"
#include "startup/run_dispatch.h"
#include "ui/administrator_log_in.h"
#include "ui/wizard_texts.h"

namespace {

constexpr uint32_t kErrorBox = 0x10;  // MB_OK | MB_ICONERROR

void ApplyCommandLine() {
  Switches switches = ReadSwitches(SplitCommandLine(platform::OwnCommandLine()));
  installer.quietMode = switches.quietMode;
  installer.presetProgDir = switches.presetProgDir;
  installer.presetMenuDir = switches.presetMenuDir;
  installer.helperMode = switches.helperMode;
}

// A new folder of its own for every run, directly in the user's temporary
// folder: two installers never share one.
Text NewSetupFolderPath() {
  return platform::LongPathName(platform::TempFolder()) + platform::NewGuidString() + "\\";
}

// Creates the setup folder; a user without administrator rights is offered
// the log-in and the folder is tried once more. The error box follows a
// final failure.
bool MakeSetupFolder() {
  bool created = platform::CreatePrivateFolder(installer.setupFolder);
  if (!created && OfferLogInForRetry()) created = platform::CreatePrivateFolder(installer.setupFolder);
  if (!created) {
    platform::ShowMessageBox(WizardText("Requester", "RQ6_Titel"), WizardText("Requester", "RQ6_Msg"), kErrorBox);
  }
  installer.setupFolderMade = created;
  return created;
}

void UnpackSetupFiles() {
  OpenPack(installer.programFile, nullptr);
  ExtractPack(installer.setupFolder, Text());
  ClosePack();
}

}  // namespace

void RunInstaller() {
  platform::InitialiseRuntime();
  ResetInstallerState();
  ResetWizardTexts();
  ExtractionHooks hooks;
  hooks.retryAfterLogIn = OfferLogInForRetry;
  SetExtractionHooks(hooks);

  ApplyCommandLine();
  installer.setupFolder = NewSetupFolderPath();
  installer.programFile = platform::OwnProgramFile();
  installer.setupIniPath = installer.setupFolder + "setup.ini";
  installer.exeFolder = FolderPart(installer.programFile);
  platform::SetEnvironmentValue("SetupExeDir", installer.exeFolder);

  // Without a folder of our own the setup files are not unpacked: the run
  // goes on with every setting at its default.
  if (MakeSetupFolder()) UnpackSetupFiles();
  RunDispatch();
}
