// The wizard window.
#pragma once

#include "base/text.h"

// Opens the wizard window with that title; false when it cannot be opened,
// and the run then goes on to its end.
bool BuildWizardWindow(const Text& windowTitle);
