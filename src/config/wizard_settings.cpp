#include "base/decimal.h"
#include "config/folders.h"
#include "config/ini_file.h"
#include "config/setup_keys.h"
#include "startup/installer_state.h"

namespace {

// The choices of an earlier installation of this package, remembered under
// HKEY_CURRENT_USER "SOFTWARE\Ombrix\" + GUID.
void ReadPreviousInstallation() {
  installer.registryKey = "SOFTWARE\\Ombrix\\" + installer.guid;
  installer.prevInstallDir = ReadRegistryString(kCurrentUser, installer.registryKey, "InstallDir");
  installer.prevStartMenu = ReadRegistryString(kCurrentUser, installer.registryKey, "StartMenu");
  installer.prevDesktopIcon = ReadRegistryString(kCurrentUser, installer.registryKey, "DesktopIcon");
}

// The proposed installation folder: "/P" wins over an earlier installation,
// which wins over the package's "DefaultDir".
void ReadInstallationFolder() {
  IniSelectGroup("Settings");
  installer.defaultDir = IniReadString("DefaultDir", installer.prevInstallDir);
  installer.defaultDirName = DefaultDirName(installer.defaultDir);
  if (!installer.presetProgDir.empty()) {
    installer.defaultDir = installer.presetProgDir;
  } else if (!installer.prevInstallDir.empty()) {
    installer.defaultDir = installer.prevInstallDir;
  }
  installer.defaultDir = ExpandPathVariables(installer.defaultDir, true);
  installer.noCopyExt = IniReadString("NoCopyExt");
}

void ReadStartMenu() {
  IniSelectGroup("StartMenue");
  if (!installer.presetMenuDir.empty()) {
    installer.menuDir = installer.presetMenuDir;
  } else if (!installer.prevStartMenu.empty()) {
    installer.menuDir = installer.prevStartMenu;
  } else {
    installer.menuDir = IniReadString("DefaultDir");
  }
  installer.progLink = IniReadString("ProgLink", installer.title);
}

// Flags keep the low byte of the number in the file.
Flag ReadFlag(const char* key) { return Flag(IniReadNumber(key, 0)); }

void ReadTasks() {
  IniSelectGroup("Task");
  installer.desktopIcon = installer.prevDesktopIcon.empty() ? IniReadNumber("Desktop", 0)
                                                            : ParseDecimal(installer.prevDesktopIcon);
  installer.progParameter = IniReadString("ProgParameter");
  installer.startProg = ReadFlag("StartProg");
  installer.reboot = ReadFlag("Reboot");
  installer.noUninstall = ReadFlag("NoUninstall");
  installer.startMenu = ReadFlag("StartMenu");
  installer.scriptFile = IniReadString("ScriptFile");
}

}  // namespace

void ReadWizardSettings() {
  ReadPreviousInstallation();
  IniOpen(installer.setupIniPath);
  IniSelectGroup("Info");
  installer.web = IniReadString("Web");
  ReadInstallationFolder();
  ReadStartMenu();
  ReadTasks();
  IniClose();
}
