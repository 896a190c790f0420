// The setup folder of a run: named, created with the rights of its user
// alone, and filled with the setup files from the installer's own pack.
#pragma once

#include "base/text.h"

// A new setup folder path in the user's temporary folder (see
// setup_folder_rules.h); empty when the temporary folder cannot hold one.
Text NewSetupFolderPath();

// Creates installer.setupFolder; a user without administrator rights is
// offered the log-in and the folder is tried once more. A final failure
// shows the error box. True when the folder was made.
bool MakeSetupFolder();

// Unpacks the pack at the end of the installer's own file into the setup
// folder.
void UnpackSetupFiles();
