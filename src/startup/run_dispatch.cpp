#include "startup/run_dispatch.h"

#include "actions/helper_programs.h"
#include "actions/install_sequence.h"
#include "config/setup_keys.h"
#include "platform/runtime.h"
#include "startup/installer_state.h"
#include "startup/language_selection.h"
#include "startup/running_program.h"
#include "ui/administrator_log_in.h"
#include "ui/wizard_window.h"

namespace {

Text WindowTitle() {
  return installer.version.empty() ? installer.title : installer.title + " " + installer.version;
}

// The wizard, until the user leaves it; without its window there is none.
void RunWizard() {
  installer.windowTitle = WindowTitle();
  BuildWizardWindow(installer.windowTitle);
}

}  // namespace

void RunDispatch() {
  ReadStartupSettings();
  SelectLanguage();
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
  RunWizard();
  if (installer.logonToken) EndImpersonation(installer.logonToken);
  FinishRun();
}
