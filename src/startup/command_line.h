// The installer's command line: its parameters and the switches they set.
#pragma once

#include <cstdint>
#include <vector>

#include "base/text.h"

// The parameters behind the program name, split as Windows programs split
// a command line: blanks and tabs separate, double quotes group (a quoted
// "" is an empty parameter), and backslashes are literal except before a
// double quote, where 2n of them give n and 2n+1 give n and a quote.
std::vector<Text> SplitCommandLine(const Text& commandLine);

struct Switches {
  bool quietMode = false;   // "/Q": install without the wizard
  Text presetProgDir;       // "/P:folder": proposed installation folder
  Text presetMenuDir;       // "/S:folder": proposed start-menu folder
  int8_t helperMode = 1;    // "/R:n": which helper programs run
  Text logFile;             // "/L:path": where the install log goes
};

// Reads the switches from the parameters in order. A switch is known by its
// first two characters, in any case, so /QUIET counts as /Q; its value is
// the parameter from the 4th character on (the 3rd, normally ":", is
// skipped). Unknown parameters are ignored, the last of a repeated switch
// wins, and the first empty parameter ends the list.
Switches ReadSwitches(const std::vector<Text>& parameters);
