#include "startup/run_dispatch.h"

#include "actions/helper_programs.h"
#include "actions/install_log.h"
#include "actions/install_sequence.h"
#include "actions/installer_state.h"
#include "actions/log_in_retry.h"
#include "actions/script_host.h"
#include "base/decimal.h"
#include "config/setup_keys.h"
#include "platform/files.h"
#include "platform/runtime.h"
#include "startup/language_selection.h"
#include "startup/running_program.h"
#include "startup/wizard.h"
#include "ui/wizard_texts.h"

namespace {

void KeepStartupSettings(const StartupSettings& read) {
  installer.languageList = read.languageList;
  installer.progExe = read.progExe;
  installer.title = read.title;
  installer.version = read.version;
  installer.guid = read.guid;
  installer.prgSize = read.prgSize;
  installer.mutexName = read.mutexName;
  SetWizardTextsProgram(installer.title, installer.version);
}

Text WindowTitle() {
  return installer.version.empty() ? installer.title : installer.title + " " + installer.version;
}

// Ends the process: a silent installation tells its caller how it went, a
// run with the wizard always ends with 0.
[[noreturn]] void EndRun(int32_t quietResult, const char* how) {
  int32_t code = installer.quietMode ? quietResult : 0;
  LogLine("result: ", how, " (exit code ", DecimalText(code), ")");
  CloseInstallLog();
  EndScriptHost();
  platform::EndProcess(uint32_t(code));
}

void LogStartupSettings() {
  LogLine("package: ", installer.title, " ", installer.version);
  LogLine("package GUID: ", installer.guid);
  if (installer.languageFile.empty()) LogLine("language file: none, the built-in English texts");
  else LogLine("language file chosen by the user's language: ", installer.languageFile);
}

}  // namespace

void RunDispatch() {
  KeepStartupSettings(ReadStartupSettings(installer.setupIniPath));
  SelectLanguage(UserLanguageNumber());
  LogStartupSettings();
  if (!CheckRunningProgram()) {
    LogLine("the program to install is running: the user chose Cancel");
    ClearSetupFolder();
    EndRun(kNothingInstalled, "nothing installed");
  }
  // BeforeOX.exe's veto ends the run at once; the setup folder stays.
  if (!RunFirstHelper()) EndRun(kNothingInstalled, "nothing installed: BeforeOX.exe said no");
  if (installer.quietMode) {
    // A package without its description has nothing to install.
    if (!platform::FilePresent(installer.setupIniPath)) {
      LogLine("no setup.ini: the installer carries no package");
      ClearSetupFolder();
      EndRun(kNothingInstalled, "nothing installed");
    }
    SilentInstall();
    EndRun(QuietExitCode(), installer.installFailures ? "installation incomplete" : "installation complete");
  }
  // Without its window there is no wizard: the run goes on to its end.
  installer.windowTitle = WindowTitle();
  RunWizard();
  EndKeptLogOn();
  FinishRun();
  EndRun(kComplete, installer.cancelled ? "wizard cancelled" : "wizard ended");
}
