// The rules of starting programs that need no system: the command line a
// program is started with, and which helper programs a run of the installer
// starts.
#pragma once

#include <cstdint>

#include "base/text.h"

// The program in double quotes, unless it already starts with one (then it
// stands as given, arguments and all), then a blank and the arguments when
// there are any.
Text ProgramCommandLine(const Text& program, const Text& arguments);

// "/R:n": BeforeOX.exe runs for 1 and 2, AfterOX.exe for 1 and 3.
bool RunsFirstHelper(int8_t helperMode);
bool RunsLastHelper(int8_t helperMode);
