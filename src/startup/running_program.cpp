#include "startup/running_program.h"

#include <vector>

#include "config/path_rules.h"
#include "platform/message_box.h"
#include "platform/processes.h"
#include "startup/installer_state.h"
#include "startup/process_names.h"
#include "ui/wizard_texts.h"

namespace {

constexpr uint32_t kOkCancelWarningCancelDefault = 0x131;  // MB_OKCANCEL | MB_ICONWARNING | MB_DEFBUTTON2
constexpr int kCancelPressed = 2;                          // IDCANCEL

// "Close Program '$Titel' first!", a line feed, "Then press OK!".
Text RunningProgramMessage() {
  return ReplaceAll(WizardText("Requester", "RQ4_Msg"), "$Titel", installer.title) + "\n" +
         WizardText("Requester", "RQ4_Msg2");
}

}  // namespace

bool IsProgramRunning(const Text& programFileName) {
  std::vector<Text> names;
  if (!platform::RunningProcessNames(&names)) return false;
  bool running = false;
  for (const Text& name : names) {
    if (ProcessNameMatches(name, programFileName)) running = true;
  }
  return running;
}

bool CheckRunningProgram() {
  if (!installer.mutexName.empty()) {
    installer.programRunning = platform::NamedMutexExists(installer.mutexName);
  } else {
    installer.programRunning = IsProgramRunning(installer.progExe);
  }
  if (!installer.programRunning) return true;
  int pressed = platform::ShowMessageBox(WizardText("Requester", "RQ4_Titel"), RunningProgramMessage(),
                                         kOkCancelWarningCancelDefault);
  return pressed != kCancelPressed;
}
