// What the installer reads from the package description "setup.ini" into
// the installer state.
#pragma once

// At start-up: the language list, the program, title, version, GUID,
// required space and mutex name. A missing file leaves the title
// "--- unkown ---" and everything else empty.
void ReadStartupSettings();

// When the wizard or the silent installation starts: the memory of an
// earlier installation of the same GUID in the registry, then the proposed
// folders, shortcuts and end-of-run choices, with "/P" and "/S" and the
// earlier installation overriding the proposed folders.
void ReadWizardSettings();
