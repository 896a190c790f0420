// The program-files step of an installation.
#pragma once

// Unpacks "setup.pck" from the setup folder into the installation folder,
// creating that folder first (a user without administrator rights is
// offered the log-in when that fails). Files whose extension is in
// "NoCopyExt" are not written over existing ones. With showProgress the
// progress display follows the members. The number of files that could not
// be written is left in installer.filesNotWritten.
void InstallProgramFiles(bool showProgress);
