// The installation that the wizard's Install button starts: every step shown
// in the step list of the install page, the program files with the progress
// bar, and page 5 in its finished state at the end.
#pragma once

#include "platform/gadgets.h"

// Runs the installation in the wizard window. Clicks made meanwhile have no
// effect; the window repaints between the steps.
void WizardInstall(platform::Window* wizard);
