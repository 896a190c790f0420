/*
 * Holds the one installer state the run shares, and resets it to the type's defaults.
 */
#include "startup/installer_state.h"

InstallerState installer;

void ResetInstallerState() { installer = InstallerState(); }
