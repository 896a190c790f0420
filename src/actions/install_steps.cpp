/*
 * Turns the installer state and the user's choices into an InstallPlan, then applies it in a fixed
 * order: the uninstall entry under HKLM, the desktop shortcut, the start-menu folder and its
 * shortcuts, the remembered choices under HKCU, the user tasks, the uninstall record and the
 * script. Each writer logs what it wrote, and Failed also raises installer.installFailures, which
 * QuietExitCode reads. Some steps leave values in the installer state that WriteUninstallRecord
 * reads: desktopLinkPath, startMenuFolder and additionalProgram. The record must therefore come
 * after the shortcuts.
 */
#include "actions/install_steps.h"

#include "actions/install_log.h"
#include "actions/installer_state.h"
#include "actions/registry_writes.h"
#include "actions/script_host.h"
#include "actions/user_tasks.h"
#include "base/decimal.h"
#include "config/folders.h"
#include "config/setup_keys.h"
#include "platform/shell_links.h"
#include "platform/system.h"
#include "uninstall/uninstall_record.h"
#include "ui/wizard_texts.h"

namespace {

// Both members are optional, and the silent run passes a default InstallDisplay, so in that case
// nothing is shown.
void Show(const InstallDisplay& display, const char* textKey) {
  if (display.addLine) display.addLine(WizardText("Install", textKey));
  if (display.drain) display.drain();
}

// The special folders and the start-menu keys from setup.ini are read fresh on every call rather
// than taken from the installer state.
PlanInput PlanInputFor(InstallRun run, const InstallChoices& choices) {
  PlanInput in;
  in.run = run;
  in.installDir = installer.installDir;
  in.progExe = installer.progExe;
  in.progLink = installer.progLink;
  in.progParameter = installer.progParameter;
  in.iconIndex = installer.iconIndex;
  in.title = installer.title;
  in.version = installer.version;
  in.author = installer.author;
  in.email = installer.email;
  in.web = installer.web;
  in.guid = installer.guid;
  in.noUninstall = installer.noUninstall;
  in.desktopIcon = choices.desktopIcon;
  in.startMenu = choices.startMenu;
  in.menuFolder = choices.menuFolder;
  in.desktopFolder = SpecialFolder(kDesktopFolder);
  in.programsFolder = SpecialFolder(kProgramsFolder);
  in.keys = ReadStartMenuKeys(installer.setupIniPath);
  in.names.help = WizardText("Install", "Help");
  in.names.homepage = WizardText("Install", "Homepage");
  in.names.uninstall = WizardText("Install", "Uninstall");
  // The start-menu "Exe" is kept here so that the uninstall record written later can name it.
  installer.additionalProgram = in.keys.exe;
  return in;
}

// Handed to WriteRecordFile, which calls it once for each key it writes.
void LogRecordKey(const char* group, const Text& key, const Text& value) {
  LogLine("record key written: [", group, "] ", key + " = " + value);
}

void Failed(const char* what, const Text& value) {
  LogLine(what, value);
  ++installer.installFailures;
}

}  // namespace

// A key that cannot be made counts as one failure and stops the step; after that, each value that
// fails counts on its own.
void WriteUninstallEntry(const InstallPlan& plan) {
  Text keyPath = Text(kUninstallKey) + plan.entryKey;
  platform::RegistryKey* key = platform::CreateRegistryKey(platform::RegistryHive::kLocalMachine, keyPath);
  if (!key) {
    Failed("uninstall entry not written, its key cannot be made: HKLM\\", keyPath);
    return;
  }
  for (const RegistryText& value : plan.entryValues) {
    // The entry's texts count their terminating zero.
    if (platform::WriteRegistryText(key, value.name, value.value, platform::StoredNul::kCounted)) {
      LogLine("registry value written: HKLM\\", keyPath, " ", value.name + " = " + value.value);
    } else {
      Failed("registry value not written: HKLM\\", keyPath + " " + value.name);
    }
  }
  platform::CloseRegistryKey(key);
}

// Returns whether the link was made, so that RunInstallSteps records only a desktop shortcut that
// actually exists.
bool CreateShellLink(const ShortcutPlan& shortcut) {
  bool made = platform::CreateShellLink(shortcut.target, shortcut.linkFile, shortcut.workingFolder, shortcut.arguments,
                                        1, Text(), 0, shortcut.iconFile, shortcut.iconIndex);
  if (made) {
    LogLine("shortcut written: ", shortcut.linkFile, " -> ", shortcut.target);
  } else {
    Failed("shortcut not written: ", shortcut.linkFile);
  }
  return made;
}

void CreateStartMenuShortcuts(const InstallPlan& plan) {
  // The folder is recorded before it is made, so the record names it even if making it failed; the
  // shortcuts are still tried, and each one that fails counts separately.
  installer.startMenuFolder = plan.startMenuFolder;
  if (!FolderExists(plan.startMenuFolder) && !CreateFolderPath(plan.startMenuFolder)) {
    Failed("start-menu folder could not be made: ", plan.startMenuFolder);
  }
  for (const ShortcutPlan& shortcut : plan.startMenuShortcuts) CreateShellLink(shortcut);
}

void SaveChoices(const InstallPlan& plan) {
  // Unlike the other writers, a value that is not remembered is only logged and does not count
  // against the installation.
  installer.registryKey = plan.choicesKey;
  for (const RegistryText& value : plan.choices) {
    if (RegWriteString(kCurrentUserKey, plan.choicesKey, value.name, value.value) == kRegWritten) {
      LogLine("registry value written: HKCU\\", plan.choicesKey, " ", value.name + " = " + value.value);
    } else {
      LogLine("registry value not written: HKCU\\", plan.choicesKey, " ", value.name);
    }
  }
}

void WriteUninstallRecord() {
  RecordInput in;
  in.installDir = installer.installDir;
  in.progExe = installer.progExe;
  in.guid = installer.guid;
  // RecordProgLink's result replaces installer.progLink as well as going into the record.
  in.progLink = installer.progLink = RecordProgLink(installer.progLink, installer.progExe);
  in.startMenuFolder = installer.startMenuFolder;
  in.desktopLinkPath = installer.desktopLinkPath;
  in.adminLoggedOn = installer.adminLoggedOn;
  in.additionalProgram = installer.additionalProgram;
  in.taskUndoList = installer.taskUndoList;
  Text path = installer.installDir + "uninstall.dat";
  if (!WriteRecordFile(path, in, LogRecordKey)) Failed("uninstall record not written: ", path);
}

void RunInstallSteps(InstallRun run, const InstallChoices& choices, const InstallDisplay& display) {
  InstallPlan plan = PlanInstallation(PlanInputFor(run, choices));
  if (plan.writeEntry) {
    WriteUninstallEntry(plan);
    // The entry's line is shown after the entry is written, while the shortcut lines below are
    // shown before their shortcuts are made.
    Show(display, "Msg5");
  }
  if (plan.desktopShortcut) {
    Show(display, "Msg2");
    if (CreateShellLink(plan.desktop)) installer.desktopLinkPath = plan.desktop.linkFile;
  }
  if (plan.startMenu) {
    Show(display, "Msg3");
    CreateStartMenuShortcuts(plan);
  }
  if (plan.saveChoices) SaveChoices(plan);
  Show(display, "Msg6");
  // The tasks run before the record, which carries installer.taskUndoList, the undo lines of the
  // executed tasks.
  RunUserTasks(display.window);
  if (!installer.noUninstall) WriteUninstallRecord();
  // The wizard runs the package's script only when its file holds
  // something; "/Q" hands any named file over.
  Text script = installer.setupFolder + installer.scriptFile;
  // Example: with no ScriptFile nothing runs; in a quiet run, a named file that is absent from the
  // setup folder is still handed to RunScriptFile.
  if (!installer.scriptFile.empty() && (run != InstallRun::kWizard || platform::FilePresent(script))) {
    RunScriptFile(script);
  }
}
