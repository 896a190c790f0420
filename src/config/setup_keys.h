// What the installer reads from the package description "setup.ini", and
// from the registry memory of an earlier installation of the same package.
// The readers return what they read; the caller keeps it.
#pragma once

#include <cstdint>
#include <vector>

#include "base/basic_types.h"
#include "base/text.h"

// The title of a package whose "setup.ini" names none.
constexpr char kUnknownTitle[] = "--- unkown ---";

// Read at start-up.
struct StartupSettings {
  Text languageList;           // [Settings] "Language"
  Text progExe;                // [Settings] "ProgExe"
  Text title = kUnknownTitle;  // [Info] "Titel"
  Text version;                // [Info] "Version"
  Text guid;                   // [Info] "GUID"
  Text prgSize;                // [Info] "PrgSize"
  Text mutexName;              // [Task] "MutexString", blanks trimmed
};

// A missing file gives the title "--- unkown ---" and everything else empty.
StartupSettings ReadStartupSettings(const Text& setupIniPath);

// Read by the wizard's installation for its step list.
struct InstallInfo {
  Text releaseDate;  // [Info] "Date"
  Text author;       // [Info] "Author"
  Text email;        // [Info] "EMail"
  Text progLink;     // [StartMenue] "ProgLink", default the title
};

InstallInfo ReadInstallInfo(const Text& setupIniPath, const Text& title);

// The [StartMenue] keys of "setup.ini" the start-menu shortcuts come from.
struct StartMenuKeys {
  Text help;              // "Help": a help file in the installation folder
  Text url;               // "URL": a homepage
  Text exe;               // "Exe": a second program in the installation folder
  int32_t uninstall = 0;  // "Unistall": not 0 makes a shortcut to the uninstaller
};

StartMenuKeys ReadStartMenuKeys(const Text& setupIniPath);

// The task lines of [UserTask]: "Task1" to "Task" + "Number" (a signed
// 16-bit count), in order, the missing and empty ones left out.
std::vector<Text> ReadTaskLines(const Text& setupIniPath);

// What the wizard settings depend on besides the files.
struct WizardSettingsSource {
  Text setupIniPath;
  Text guid;           // names the registry memory: "SOFTWARE\Ombrix\" + guid
  Text title;          // the default of "ProgLink"
  Text presetProgDir;  // "/P"
  Text presetMenuDir;  // "/S"
};

// Read when the wizard or the silent installation starts.
struct WizardSettings {
  Text registryKey;      // "SOFTWARE\Ombrix\" + guid under HKEY_CURRENT_USER
  Text prevInstallDir;   // registry "InstallDir" of an earlier installation
  Text prevStartMenu;    // registry "StartMenu"
  Text prevDesktopIcon;  // registry "DesktopIcon"
  Text web;              // [Info] "Web"
  Text defaultDir;       // proposed installation folder, overrides and variables applied
  Text defaultDirName;   // last component of the configured default folder
  Text noCopyExt;        // [Settings] "NoCopyExt"
  Text menuDir;          // proposed start-menu folder
  Text progLink;         // [StartMenue] "ProgLink", default the title
  int32_t desktopIcon = 0;
  Text progParameter;    // [Task] "ProgParameter"
  Flag startProg = 0;
  Flag reboot = 0;
  Flag noUninstall = 0;
  Flag startMenu = 0;
  Text scriptFile;       // [Task] "ScriptFile"
};

// The memory of an earlier installation of the same GUID in the registry,
// then the proposed folders, shortcuts and end-of-run choices, with "/P"
// and "/S" and the earlier installation overriding the proposed folders.
WizardSettings ReadWizardSettings(const WizardSettingsSource& source);
