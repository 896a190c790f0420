// InstallerState: the one record of everything an installer run knows.
// There is exactly one, `installer`; it starts with every field at its
// initial value and lives until the process ends. The run is one thread, so
// the installation steps (actions/) and the run (startup/) read and write
// it directly; the layers below take arguments and return results.
#pragma once

#include <cstdint>
#include <vector>

#include "base/basic_types.h"
#include "base/text.h"
#include "config/setup_keys.h"

struct InstallerState {
  // Paths and process.
  Text programFile;        // the installer's own executable; the pack at its end holds the setup files
  Text exeFolder;          // folder of programFile with trailing backslash; "SetupExeDir"
  Text setupFolder;        // temporary folder + {GUID} + "\"; removed at the end of the run
  Text setupIniPath;       // setupFolder + "setup.ini"
  Flag setupFolderMade = 0;  // this run made setupFolder, so it may remove it
  Handle logonToken = 0;   // token of a successful administrator log-on
  Flag adminLoggedOn = 0;  // an administrator log-on succeeded; goes into the uninstall record
  void* scriptHost = nullptr;  // the script host object, released at the end of the process

  // Command line.
  Flag quietMode = 0;      // "/Q"
  Text presetProgDir;      // "/P"
  Text presetMenuDir;      // "/S"
  int8_t helperMode = 1;   // "/R": 1 both helpers, 2 only BeforeOX.exe, 3 only AfterOX.exe, else neither
  Text logFile;            // "/L": the install log

  // Package description, read at start-up.
  Text languageList;               // [Settings] "Language"
  Text progExe;                    // [Settings] "ProgExe"
  Text title = kUnknownTitle;       // [Info] "Titel"
  Text version;                    // [Info] "Version"
  Text guid;                       // [Info] "GUID"
  Text prgSize;                    // [Info] "PrgSize"
  Text mutexName;                  // [Task] "MutexString", blanks trimmed

  // Language and texts (the text table itself lives with the wizard texts).
  int32_t userLanguageId = 0;  // the user's language ID AND 0x1FF; "%LanguageID%"
  Text languageFile;           // language file picked by the language ID

  // Running-program check.
  Flag programRunning = 0;

  // Wizard settings, read when the wizard or the silent installation starts.
  Text prevInstallDir;    // registry "InstallDir" of an earlier installation of this guid
  Text prevStartMenu;     // registry "StartMenu"
  Text prevDesktopIcon;   // registry "DesktopIcon"
  Text web;               // [Info] "Web"
  Text defaultDir;        // proposed installation folder, overrides and variables applied
  Text defaultDirName;    // last component of the configured default folder
  Text noCopyExt;         // [Settings] "NoCopyExt": extensions not copied over existing files
  Text menuDir;           // proposed start-menu folder
  Text progLink;          // [StartMenue] "ProgLink", default title
  int32_t desktopIcon = 0;
  Text progParameter;     // [Task] "ProgParameter"
  Flag startProg = 0;     // start the installed program at the end
  Flag reboot = 0;        // offer a restart at the end
  Flag noUninstall = 0;   // no uninstall entry and no uninstall record
  Flag startMenu = 0;     // create start-menu shortcuts
  Text scriptFile;        // [Task] "ScriptFile"

  // Wizard run.
  Text windowTitle;         // title, plus " " and version when there is one
  int8_t currentPage = 1;   // page shown, 1 to 5
  Flag cancelled = 0;       // left with Cancel; suppresses AfterOX.exe
  int32_t leaveLoop = 0;    // non-zero ends the event loop
  Handle whileProgram = 0;  // the running WhileOX.exe

  // Installation.
  Text installDir;          // installation folder with trailing backslash; also "InstallDir"
  Text startMenuFolder;     // full path of the start-menu folder; empty when none is made
  Text registryKey;         // "SOFTWARE\Ombrix\" + guid under HKEY_CURRENT_USER
  Text infoLine;            // scratch line for the header lines of the step list
  Text author;              // [Info] "Author" (wizard installation only)
  Text email;               // [Info] "EMail" (wizard installation only)
  Text releaseDate;         // [Info] "Date" (wizard installation only)
  int32_t iconIndex = 0;    // passed to shortcut creation; no step changes it
  Text desktopLinkPath;     // full path of the desktop shortcut made, empty when none
  std::vector<Text> taskUndoList;  // undo lines of the executed tasks
  Text additionalProgram;   // [StartMenue] "Exe" as read for the start-menu shortcuts
  int32_t filesNotWritten = 0;  // program files that could not be written, to tell the user
  int32_t installFailures = 0;  // what an installation could not do: files, folder, shortcuts, entry, record
};

extern InstallerState installer;

// Puts every field back to its initial value (the first step of start-up).
void ResetInstallerState();

// The path of a file in the setup folder; empty when the run has no setup
// folder, so that no setup file is ever looked for relative to the current
// folder.
Text SetupFilePath(const Text& name);
