/*
 * Builds the wizard settings from the registry memory of an earlier installation and from
 * setup.ini. The registry is read first, before the ini file opens, because the earlier values act
 * as defaults and overrides for what the ini gives. The helpers then run inside one ini session,
 * each selecting its own group, and depend on each other only through the shared read struct.
 */
#include "base/decimal.h"
#include "config/folders.h"
#include "config/ini_file.h"
#include "config/setup_keys.h"

namespace {

// The choices of an earlier installation of this package, remembered under
// HKEY_CURRENT_USER "SOFTWARE\Ombrix\" + GUID.
void ReadPreviousInstallation(const WizardSettingsSource& source, WizardSettings* read) {
  read->registryKey = "SOFTWARE\\Ombrix\\" + source.guid;
  read->prevInstallDir = ReadRegistryString(kCurrentUser, read->registryKey, "InstallDir");
  read->prevStartMenu = ReadRegistryString(kCurrentUser, read->registryKey, "StartMenu");
  read->prevDesktopIcon = ReadRegistryString(kCurrentUser, read->registryKey, "DesktopIcon");
}

// The proposed installation folder: "/P" wins over an earlier installation,
// which wins over the package's "DefaultDir".
void ReadInstallationFolder(const WizardSettingsSource& source, WizardSettings* read) {
  IniSelectGroup("Settings");
  // The name is taken from the configured value, before "/P" or an earlier folder replaces it.
  read->defaultDir = IniReadString("DefaultDir", read->prevInstallDir);
  read->defaultDirName = DefaultDirName(read->defaultDir);
  if (!source.presetProgDir.empty()) {
    read->defaultDir = source.presetProgDir;
  } else if (!read->prevInstallDir.empty()) {
    read->defaultDir = read->prevInstallDir;
  }
  // With true, a path without a drive and with fewer than two "%" is put under Program Files.
  read->defaultDir = ExpandPathVariables(read->defaultDir, true);
  read->noCopyExt = IniReadString("NoCopyExt");
}

void ReadStartMenu(const WizardSettingsSource& source, WizardSettings* read) {
  IniSelectGroup("StartMenue");
  if (!source.presetMenuDir.empty()) {
    read->menuDir = source.presetMenuDir;
  } else if (!read->prevStartMenu.empty()) {
    read->menuDir = read->prevStartMenu;
  } else {
    // Without "/S" or an earlier menu, the package's [StartMenue] "DefaultDir" is proposed as it
    // stands, with no variables expanded.
    read->menuDir = IniReadString("DefaultDir");
  }
  read->progLink = IniReadString("ProgLink", source.title);
}

// Flags keep the low byte of the number in the file.
Flag ReadFlag(const char* key) { return Flag(IniReadNumber(key, 0)); }

void ReadTasks(WizardSettings* read) {
  IniSelectGroup("Task");
  // An earlier installation's choice, stored as decimal text, wins over the package's "Desktop"
  // number.
  read->desktopIcon =
      read->prevDesktopIcon.empty() ? IniReadNumber("Desktop", 0) : ParseDecimal(read->prevDesktopIcon);
  read->progParameter = IniReadString("ProgParameter");
  read->startProg = ReadFlag("StartProg");
  read->reboot = ReadFlag("Reboot");
  read->noUninstall = ReadFlag("NoUninstall");
  read->startMenu = ReadFlag("StartMenu");
  read->scriptFile = IniReadString("ScriptFile");
}

}  // namespace

WizardSettings ReadWizardSettings(const WizardSettingsSource& source) {
  WizardSettings read;
  // This runs before IniOpen because the helpers below read the prev fields as overrides.
  ReadPreviousInstallation(source, &read);
  IniOpen(source.setupIniPath);
  IniSelectGroup("Info");
  read.web = IniReadString("Web");
  ReadInstallationFolder(source, &read);
  ReadStartMenu(source, &read);
  ReadTasks(&read);
  IniClose();
  return read;
}
