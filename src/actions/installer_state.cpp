/*
 * Holds the single installer state; a reset assigns a fresh record.
 */
#include "actions/installer_state.h"

InstallerState installer;

void ResetInstallerState() { installer = InstallerState(); }

Text SetupFilePath(const Text& name) {
  return installer.setupFolder.empty() ? Text() : installer.setupFolder + name;
}
