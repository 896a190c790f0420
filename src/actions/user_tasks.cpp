/*
 * Carries out the [UserTask] lines of setup.ini in file order. Each line is logged, planned by
 * PlanTask with this machine's folders, and the plan's action is then performed here with system
 * calls. A failure is logged and counted in installer.installFailures instead of stopping the run,
 * so later tasks still run. Undo lines are collected in installer.taskUndoList, which is cleared
 * first; copies add theirs before acting, the other actions after.
 */
#include "actions/user_tasks.h"

#include "actions/file_types.h"
#include "actions/helper_programs.h"
#include "actions/install_log.h"
#include "actions/install_steps.h"
#include "actions/installer_state.h"
#include "actions/registry_writes.h"
#include "actions/task_rules.h"
#include "actions/version_copy.h"
#include "base/decimal.h"
#include "config/folders.h"
#include "config/ini_file.h"
#include "config/setup_keys.h"
#include "platform/message_box.h"
#include "ui/wizard_texts.h"

namespace {

// The count makes the installation incomplete, while the remaining tasks go on.
void Failed(const Text& what) {
  LogLine(what.c_str());
  ++installer.installFailures;
}

// The real folder lookup and presence test are plugged in, so PlanTask resolves paths against this
// machine. languageId fills %LanguageID% in INI values.
TaskSetting CurrentSetting() {
  TaskSetting setting;
  setting.installDir = installer.installDir;
  setting.setupFolder = installer.setupFolder;
  setting.startMenuFolder = installer.startMenuFolder;
  setting.languageId = installer.userLanguageId;
  setting.folderFor = SpecialFolder;
  setting.present = FilePresent;
  return setting;
}

// An empty folder or an existing one is skipped. A failed creation is only counted, and the caller
// still tries its action afterwards.
void MakeFolder(const Text& folder) {
  if (folder.empty() || FolderExists(folder)) return;
  if (!CreateFolderPath(folder)) Failed("task folder could not be made: " + folder);
}

void WriteRegistryValue(const TaskPlan& plan) {
  const Text where = DecimalText(plan.root) + "\\" + plan.keyPath + " " + plan.valueName;
  if (RegWriteString(plan.root, plan.keyPath, plan.valueName, plan.value) == kRegWritten) {
    LogLine("registry value written: ", where, " = ", plan.value, "");
  } else {
    Failed("registry value not written: " + where);
  }
}

void WriteIniValue(const TaskPlan& plan) {
  const Text where = plan.file + " [" + plan.group + "] " + plan.key;
  // A missing file is made when the value is written back.
  IniOpen(plan.file);
  // Without a group, the key is written with no group selected here. Only IniClose's result
  // decides whether the value counts as written.
  if (!plan.group.empty()) IniSelectGroup(plan.group);
  IniWriteString(plan.key, plan.value);
  if (IniClose()) {
    LogLine("INI value written: ", where, " = ", plan.value, "");
  } else {
    Failed("INI value not written: " + where);
  }
}

// Registers the file with regsvr32, or runs it, and waits for its end.
void RunFile(const TaskPlan& plan, platform::Window* wizard) {
  // The copy's outcome is logged and counted inside CopyWithVersionCheck. The program is started
  // even when the copy failed or the old file was kept.
  if (plan.copyFirst) CopyWithVersionCheck(plan.source, plan.destination, wizard);
  const char* what = plan.registers ? "registration" : "program run";
  // An empty program, meaning regsvr32 without a system folder, is never started and ends in the
  // failure below.
  ProgramHandle started = plan.program.empty()
                              ? 0
                              : StartProgram(plan.program, plan.arguments, plan.workingFolder,
                                             kWaitForEnd | kKeepHandle);
  if (!IsLiveProgram(started)) {
    Failed(Text(what) + " could not be started: " + plan.destination);
    return;
  }
  // kKeepHandle keeps the handle alive so the exit code can be read, and it is released right
  // after.
  int32_t exitCode = ProgramExitCode(started);
  ReleaseProgram(started);
  LogLine(what, ": " + plan.destination, " (exit code ", DecimalText(exitCode), ")");
  // regsvr32 tells of a failed registration by its exit code; a program's
  // own exit code means what that program says.
  if (plan.registers && exitCode != 0) ++installer.installFailures;
}

// The association question; a silent installation answers Yes, which is
// what the package asks for.
bool AssociationWanted(const TaskPlan& plan) {
  // A task that does not ask is always carried out. A No is only logged and does not count as a
  // failure.
  if (!plan.askFirst) return true;
  if (installer.quietMode) {
    LogLine("file type question for .", plan.extension, " answered Yes (silent installation)");
    return true;
  }
  // For extension "abc", "$Extension" in RQ5_Msg becomes "*.abc".
  Text question = AssociationQuestion(WizardText("Requester", "RQ5_Msg"), plan.extension);
  int answer = platform::ShowMessageBox(WizardText("Requester", "RQ5_Titel"), question,
                                        platform::kYesNoButtons | platform::kQuestionIcon);
  if (answer == platform::kYesPressed) return true;
  LogLine("file type not registered: .", plan.extension, " (the user said No)");
  return false;
}

void AddUndoLine(const TaskPlan& plan) {
  // INI values, run files outside the installation folder and unknown kinds have an empty undo
  // line and add nothing.
  if (!plan.undoLine.empty()) installer.taskUndoList.push_back(plan.undoLine);
}

void CarryOut(const TaskPlan& plan, platform::Window* wizard) {
  switch (plan.action) {
    case TaskAction::kShortcut:
      // Only kind 1 has a folder to make. The undo line is added whatever CreateShellLink did.
      MakeFolder(plan.folderToMake);
      CreateShellLink(plan.shortcut);
      AddUndoLine(plan);
      break;
    case TaskAction::kNoStartMenu:
      LogLine("task left out: no start-menu folder was made");
      break;
    case TaskAction::kCopy:
      // Kept even when the copy fails or is declined: the uninstaller
      // removes what may be there.
      AddUndoLine(plan);
      MakeFolder(plan.folderToMake);
      CopyWithVersionCheck(plan.source, plan.destination, wizard);
      break;
    case TaskAction::kRegistry:
      // The undo line is added even when the write failed.
      WriteRegistryValue(plan);
      AddUndoLine(plan);
      break;
    case TaskAction::kIniValue: WriteIniValue(plan); break;
    case TaskAction::kRunFile:
      RunFile(plan, wizard);
      AddUndoLine(plan);
      break;
    case TaskAction::kAssociation:
      // Only a registered association leaves an undo line.
      if (!AssociationWanted(plan)) break;
      RegisterFileType(plan.extension, plan.description, plan.program, plan.iconText);
      LogLine("file type registered: .", plan.extension, " -> ", plan.program, "");
      AddUndoLine(plan);
      break;
    // Unknown kinds, 7 among them, do nothing.
    case TaskAction::kNothing: break;
  }
}

}  // namespace

void RunUserTasks(platform::Window* wizard) {
  // Clearing first keeps undo lines from a previous call out of this run's list.
  installer.taskUndoList.clear();
  // The lines are read first: a task that writes an INI file needs the INI
  // access for itself.
  std::vector<Text> lines = ReadTaskLines(installer.setupIniPath);
  // One setting serves every line, so every task sees the folders as they were when the tasks
  // began.
  const TaskSetting setting = CurrentSetting();
  for (const Text& line : lines) {
    LogLine("task: ", line);
    CarryOut(PlanTask(line, setting), wizard);
  }
}
