#include "startup/run_dispatch.h"

#include "actions/helper_programs.h"
#include "actions/install_sequence.h"
#include "actions/installer_state.h"
#include "actions/log_in_retry.h"
#include "config/setup_keys.h"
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

}  // namespace

void RunDispatch() {
  KeepStartupSettings(ReadStartupSettings(installer.setupIniPath));
  SelectLanguage(UserLanguageNumber());
  if (!CheckRunningProgram()) {
    ClearSetupFolder();
    platform::EndProcess(0);
  }
  // BeforeOX.exe's veto ends the run at once; the setup folder stays.
  if (!RunFirstHelper()) platform::EndProcess(0);
  if (installer.quietMode) {
    SilentInstall();
    platform::EndProcess(0);
  }
  // Without its window there is no wizard: the run goes on to its end.
  installer.windowTitle = WindowTitle();
  RunWizard();
  EndKeptLogOn();
  FinishRun();
}
