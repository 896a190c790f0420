// The wizard: the window filled from the settings, WhileOX.exe started, and
// the event loop that moves between the five pages, keeps the folder fields
// consistent, runs the installation on Install and records how the wizard
// was left (installer.cancelled, startProg, reboot) for the end of the run.
#pragma once

// Runs the wizard until the user leaves it; false when its window could not
// be opened (the run then goes on to its end at once).
bool RunWizard();
