// File associations: the installed program as the handler of a file
// extension. Windows only.
#pragma once

#include <cstdint>

#include "base/text.h"

// Writes the registry values that open files with the extension (without
// its dot) in the program, in the layout the system's version value asks
// for (see file_type_rules.h). iconText is "file,index" or empty. A value
// that cannot be written (no rights below the machine's keys) is missing;
// the others are still written. Nothing is reported.
void RegisterFileType(const Text& extension, const Text& description, const Text& program, const Text& iconText);

// Makes RegisterFileType take this version value in place of the system's,
// so that tests write either layout; ResetWindowsVersionForTesting goes back
// to the system's.
void SetWindowsVersionForTesting(uint32_t version);
void ResetWindowsVersionForTesting();
