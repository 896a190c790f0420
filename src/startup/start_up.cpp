#include "startup/start_up.h"

#include "actions/install_log.h"
#include "actions/installer_state.h"
#include "actions/log_in_retry.h"
#include "actions/script_host.h"
#include "base/path_text.h"
#include "pack/extraction.h"
#include "platform/runtime.h"
#include "startup/command_line.h"
#include "startup/run_dispatch.h"
#include "startup/setup_folder.h"
#include "ui/wizard_texts.h"

namespace {

void ApplyCommandLine() {
  Switches switches = ReadSwitches(SplitCommandLine(platform::OwnCommandLine()));
  installer.quietMode = switches.quietMode;
  installer.presetProgDir = switches.presetProgDir;
  installer.presetMenuDir = switches.presetMenuDir;
  installer.helperMode = switches.helperMode;
  installer.logFile = switches.logFile;
  // A silent run shows nothing and never waits for a person: a failure that
  // would offer the log-in stays a failure.
  SetLogInOffered(!installer.quietMode);
}

void LogStart() {
  LogLine("Ombrix install log");
  LogLine("command line: ", platform::OwnCommandLine());
  LogLine("installer: ", installer.programFile);
  LogLine("setup folder: ", installer.setupFolder);
}

}  // namespace

void RunInstaller() {
  platform::InitialiseRuntime();
  StartScriptHost();
  // The installer state starts as its constructor left it: one run a process.
  ResetWizardTexts();
  ExtractionHooks hooks;
  hooks.retryAfterLogIn = OfferLogInForRetry;
  SetExtractionHooks(hooks);
  // "InstallDir" is set once the installation folder is known; one that the
  // parent process handed down must not reach BeforeOX.exe meanwhile.
  platform::RemoveEnvironmentValue("InstallDir");

  ApplyCommandLine();
  installer.setupFolder = NewSetupFolderPath();
  installer.programFile = platform::OwnProgramFile();
  installer.setupIniPath = SetupFilePath("setup.ini");
  installer.exeFolder = FolderPart(installer.programFile);
  platform::SetEnvironmentValue("SetupExeDir", installer.exeFolder);

  OpenInstallLog(installer.logFile);
  LogStart();

  // Without a folder of our own the setup files are not unpacked: the run
  // goes on with every setting at its default.
  if (MakeSetupFolder()) {
    UnpackSetupFiles();
  } else {
    LogLine("setup folder could not be made");
  }
  RunDispatch();
}
