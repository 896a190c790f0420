// What an installation does after its program files, decided as data before
// anything is written: the uninstall entry, the desktop shortcut, the
// start-menu folder and its shortcuts, the memory of the user's choices.
// The wizard's installation and the silent one share it; where they
// differ, PlanInstallation says so. No system calls: the install steps
// apply the plan.
#pragma once

#include <cstdint>
#include <vector>

#include "base/basic_types.h"
#include "base/text.h"
#include "config/setup_keys.h"

// One shortcut: the file to write and what it opens. Every shortcut of the
// installer has show command 1, no description and no hotkey.
struct ShortcutPlan {
  Text linkFile;
  Text target;
  Text workingFolder;
  Text arguments;
  Text iconFile;  // "|": the target's own icon
  int32_t iconIndex = 0;
};

// The icon of web links, named by this fixed path on every system.
constexpr char kWebLinkIconFile[] = "C:\\WINDOWS\\system32\\url.dll";

struct RegistryText {
  Text name;
  Text value;
};

enum class InstallRun : uint8_t { kWizard, kQuiet };

// The wizard texts that name shortcuts: [Install] "Help", "Homepage",
// "Uninstall".
struct ShortcutNames {
  Text help;
  Text homepage;
  Text uninstall;
};

struct PlanInput {
  InstallRun run = InstallRun::kQuiet;
  Text installDir;  // with its trailing backslash
  Text progExe;
  Text progLink;
  Text progParameter;
  int32_t iconIndex = 0;
  Text title;
  Text version;
  Text author;  // read by the wizard's installation only
  Text email;   // read by the wizard's installation only
  Text web;
  Text guid;
  Flag noUninstall = 0;
  // The user's choices: the wizard's boxes and start-menu field as Install
  // was pressed, or the proposals of the settings step in a silent run.
  bool desktopIcon = false;
  bool startMenu = false;
  Text menuFolder;
  // Where shortcuts go: the desktop and the start menu's Programs folder,
  // with trailing backslashes.
  Text desktopFolder;
  Text programsFolder;
  StartMenuKeys keys;
  ShortcutNames names;
};

struct InstallPlan {
  bool writeEntry = false;
  Text entryKey;                     // below HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall
  std::vector<RegistryText, PlainAllocator<RegistryText>> entryValues;  // in the order they are written

  bool desktopShortcut = false;
  ShortcutPlan desktop;

  bool startMenu = false;
  Text startMenuFolder;  // full path with trailing backslash
  std::vector<ShortcutPlan, PlainAllocator<ShortcutPlan>> startMenuShortcuts;

  bool saveChoices = false;
  Text choicesKey;  // below HKEY_CURRENT_USER
  std::vector<RegistryText, PlainAllocator<RegistryText>> choices;
};

// The key of the uninstall entries of all programs, below
// HKEY_LOCAL_MACHINE.
constexpr char kUninstallKey[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\";

InstallPlan PlanInstallation(const PlanInput& input);

// The uninstall command of the entry: the uninstaller in the installation
// folder, in double quotes (a folder with blanks must not let Windows try
// "C:\Program.exe" first).
Text UninstallCommand(const Text& installDir);

// The part of a file name before its first "." ("viewer.old.exe" gives
// "viewer"); of a path, the file name's.
Text NameBeforeFirstDot(const Text& file);
