#include "startup/running_program.h"

#include <vector>

#include "actions/installer_state.h"
#include "base/text_rules.h"
#include "platform/message_box.h"
#include "platform/processes.h"
#include "startup/process_names.h"
#include "ui/wizard_texts.h"

namespace {

// OK and Cancel with the warning icon; Cancel is the default.
constexpr uint32_t kRunningProgramBox = platform::kOkCancelButtons | platform::kWarningIcon |
                                        platform::kSecondButtonDefault;
static_assert(kRunningProgramBox == 0x131, "the running-program box");

// "Close Program '$Titel' first!", a line feed, "Then press OK!".
Text RunningProgramMessage() {
  return ReplaceAll(WizardText("Requester", "RQ4_Msg"), "$Titel", installer.title) + "\n" +
         WizardText("Requester", "RQ4_Msg2");
}

}  // namespace

bool IsProgramRunning(const Text& programFileName) {
  // No name is no program: a process that is just starting is listed with
  // an empty name, and must not count as the package's program.
  if (programFileName.empty()) return false;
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
                                         kRunningProgramBox);
  return pressed != platform::kCancelPressed;
}
