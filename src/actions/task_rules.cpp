#include "actions/task_rules.h"

#include "base/decimal.h"
#include "base/path_text.h"
#include "base/text_rules.h"

namespace {

// The folder variables a task's texts may hold for the installation folder.
Text WithInstallDir(const Text& text, const TaskSetting& setting) {
  return ReplaceAll(ReplaceAll(text, "%InstallDir%", setting.installDir), "%ProgDir%", setting.installDir);
}

Text UndoLine(int8_t kind, const Text& fields) { return DecimalText(kind) + "|" + fields; }

// Kinds 0 to 4: name, target, icon index, icon file, arguments. The icon
// file must be present; otherwise the target's own icon is used.
void PlanShortcut(const Text& line, const TaskSetting& setting, TaskPlan* plan) {
  Text name = LinkFileName(TaskField(line, 2));
  int8_t iconIndex = TaskByte(TaskField(line, 4));
  Text iconFile = TaskField(line, 5);
  if (iconIndex != -1 && !iconFile.empty()) {
    iconFile = TaskPath(iconFile, setting);
    if (!setting.present(iconFile)) iconFile = "|";
  } else {
    iconFile = "|";
  }
  ShortcutPlan& shortcut = plan->shortcut;
  shortcut.iconFile = iconFile;
  shortcut.iconIndex = iconIndex;
  const bool web = plan->kind == 2 || plan->kind == 3;
  if (web) {
    // A web address is the target as written, with the web links' icon.
    shortcut.target = TaskField(line, 3);
    if (shortcut.iconFile == "|") {
      shortcut.iconFile = kWebLinkIconFile;
      shortcut.iconIndex = 0;
    }
  } else {
    shortcut.target = TaskPath(TaskField(line, 3), setting);
    shortcut.workingFolder = FolderPartAtAnySlash(shortcut.target);
    shortcut.arguments = TaskField(line, 6);
  }
  Text folder;
  switch (plan->kind) {
    case 0:
    case 2: folder = setting.folderFor(kDesktopFolder); break;
    case 4: folder = setting.folderFor(kStartupFolder); break;
    default: folder = setting.startMenuFolder; break;
  }
  // Without a start-menu folder, start-menu shortcuts would land in the
  // current folder, wherever that is: they are left out.
  if ((plan->kind == 1 || plan->kind == 3) && folder.empty()) {
    plan->action = TaskAction::kNoStartMenu;
    return;
  }
  shortcut.linkFile = folder + name;
  if (plan->kind == 1) plan->folderToMake = FolderPart(shortcut.linkFile);
  plan->action = TaskAction::kShortcut;
  plan->undoLine = UndoLine(plan->kind, shortcut.linkFile);
}

// Kind 5: destination name, setup file, destination folder.
void PlanCopy(const Text& line, const TaskSetting& setting, TaskPlan* plan) {
  Text folder = TaskField(line, 4);
  Text destination = TaskField(line, 2);
  if (!folder.empty()) {
    destination = ExpandPathVariablesWith(WithInstallDir(folder + destination, setting), true, setting.folderFor);
  }
  plan->action = TaskAction::kCopy;
  plan->source = setting.setupFolder + TaskField(line, 3);
  plan->destination = destination;
  plan->folderToMake = FolderPart(destination);
  plan->undoLine = UndoLine(plan->kind, destination);
}

// Kind 6: root, key path, value name, value text.
void PlanRegistry(const Text& line, const TaskSetting& setting, TaskPlan* plan) {
  plan->action = TaskAction::kRegistry;
  plan->root = ParseDecimalModulo32(TaskField(line, 2));
  plan->keyPath = TaskField(line, 3);
  plan->valueName = TaskField(line, 4);
  plan->value = WithInstallDir(TaskField(line, 5), setting);
  plan->undoLine = UndoLine(plan->kind, DecimalText(plan->root) + "|" + plan->keyPath + "|" + plan->valueName);
}

// Kind 8: file in the installation folder, group, key, value. No undo line.
void PlanIniValue(const Text& line, const TaskSetting& setting, TaskPlan* plan) {
  plan->action = TaskAction::kIniValue;
  plan->file = setting.installDir + TaskField(line, 2);
  plan->group = TaskField(line, 3);
  plan->key = TaskField(line, 4);
  Text value = ExpandPathVariablesWith(TaskField(line, 5), false, setting.folderFor);
  value = ReplaceAll(value, "%StartMenuDir%", setting.startMenuFolder);
  value = WithInstallDir(value, setting);
  plan->value = ReplaceAll(value, "%LanguageID%", DecimalText(setting.languageId));
}

// Kind 9: target folder, file name, register flag. A file in the
// installation folder came with the program files; any other is copied
// from the setup folder first.
void PlanRunFile(const Text& line, const TaskSetting& setting, TaskPlan* plan) {
  Text folder = TaskField(line, 2);
  const bool installed = folder.find("%ProgDir%") != Text::npos;
  folder = ReplaceAll(ExpandPathVariablesWith(folder, false, setting.folderFor), "%ProgDir%", setting.installDir);
  const Text path = folder + TaskField(line, 3);
  const Text systemFolder = setting.folderFor(kSystemFolder);
  plan->action = TaskAction::kRunFile;
  plan->destination = path;
  plan->copyFirst = !installed;
  plan->source = setting.setupFolder + FileNamePart(path);
  plan->registers = TaskByte(TaskField(line, 4)) != 0;
  plan->workingFolder = FolderPartAtAnySlash(path);
  if (plan->registers) {
    // Quoted: a path with blanks is otherwise split by regsvr32. Without a
    // system folder there is no regsvr32 to trust: no program.
    plan->program = systemFolder.empty() ? Text() : systemFolder + "regsvr32.exe";
    plan->arguments = "/S \"" + path + "\"";
  } else {
    plan->program = path;
  }
  if (installed) plan->undoLine = UndoLine(plan->kind, systemFolder + "|" + path);
}

// Kind 10: program, extension, description, icon index, icon file, "1" to
// ask first.
void PlanAssociation(const Text& line, const TaskSetting& setting, TaskPlan* plan) {
  plan->action = TaskAction::kAssociation;
  plan->program = setting.installDir + TaskField(line, 2);
  plan->extension = TaskField(line, 3);
  plan->description = TaskField(line, 4);
  int8_t iconIndex = TaskByte(TaskField(line, 5));
  Text iconFile = TaskField(line, 6);
  if (!iconFile.empty()) iconFile = TaskPath(iconFile, setting);
  if (iconIndex != -1 && !iconFile.empty() && setting.present(iconFile)) {
    plan->iconText = iconFile + "," + DecimalText(iconIndex);
  }
  plan->askFirst = TaskField(line, 7) == "1";
  plan->undoLine = UndoLine(plan->kind, plan->extension + "|" + FileNamePart(plan->program));
}

}  // namespace

Text TaskField(const Text& line, int k) { return FieldOf(line, '|', k); }

int8_t TaskByte(const Text& field) { return int8_t(uint8_t(ParseDecimalModulo32(field) & 0xFF)); }

Text TaskPath(const Text& text, const TaskSetting& setting) {
  if (CountOf(text, '%') == 2) return ExpandPathVariablesWith(text, true, setting.folderFor);
  return setting.installDir + text;
}

Text LinkFileName(const Text& name) {
  const size_t n = name.size();
  if (n >= 4 && name.compare(n - 4, 4, ".lnk") == 0) return name;
  return name + ".lnk";
}

TaskPlan PlanTask(const Text& line, const TaskSetting& setting) {
  TaskPlan plan;
  plan.kind = TaskByte(TaskField(line, 1));
  switch (plan.kind) {
    case 0:
    case 1:
    case 2:
    case 3:
    case 4: PlanShortcut(line, setting, &plan); break;
    case 5: PlanCopy(line, setting, &plan); break;
    case 6: PlanRegistry(line, setting, &plan); break;
    case 8: PlanIniValue(line, setting, &plan); break;
    case 9: PlanRunFile(line, setting, &plan); break;
    case 10: PlanAssociation(line, setting, &plan); break;
    default: break;
  }
  return plan;
}

Text AssociationQuestion(const Text& message, const Text& extension) {
  return ReplaceAll(message, "$Extension", "*." + extension) + " ";
}
