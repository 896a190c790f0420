/*
 * Fills the installer state with the wizard settings. The package's path, GUID, title and preset
 * folders are handed to ReadWizardSettings, and each result is copied back field by field,
 * replacing what the state held before.
 */
#include "actions/settings_step.h"

#include "actions/installer_state.h"
#include "config/setup_keys.h"

void RunSettingsStep() {
  WizardSettingsSource source;
  source.setupIniPath = installer.setupIniPath;
  source.guid = installer.guid;
  source.title = installer.title;
  source.presetProgDir = installer.presetProgDir;
  source.presetMenuDir = installer.presetMenuDir;
  // The five source fields must already be in the installer state when this step runs. A
  // WizardSettings field that is not copied below never reaches the installer.
  WizardSettings read = ReadWizardSettings(source);
  installer.registryKey = read.registryKey;
  installer.prevInstallDir = read.prevInstallDir;
  installer.prevStartMenu = read.prevStartMenu;
  installer.prevDesktopIcon = read.prevDesktopIcon;
  installer.web = read.web;
  installer.defaultDir = read.defaultDir;
  installer.defaultDirName = read.defaultDirName;
  installer.noCopyExt = read.noCopyExt;
  installer.menuDir = read.menuDir;
  installer.progLink = read.progLink;
  installer.desktopIcon = read.desktopIcon;
  installer.progParameter = read.progParameter;
  installer.startProg = read.startProg;
  installer.reboot = read.reboot;
  installer.noUninstall = read.noUninstall;
  installer.startMenu = read.startMenu;
  installer.scriptFile = read.scriptFile;
}
