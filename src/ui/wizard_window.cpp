#include "ui/wizard_window.h"

// The wizard is not built yet: the window cannot be opened, and a run
// without "/Q" goes straight to its end.
bool BuildWizardWindow(const Text&) { return false; }
