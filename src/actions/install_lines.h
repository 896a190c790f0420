// The lines the wizard's installation shows in its step list. No system
// calls.
#pragma once

#include "base/text.h"

// The first header line: the title, "  -  Version " and the version when
// there is one, "   (" + date + ")" when there is a date.
Text TitleLine(const Text& title, const Text& version, const Text& releaseDate);

// The second header line: "© " + author when there is one, then
// "   ( " + e-mail + " )" when there is an address. The © sign is the ANSI
// code page's byte 0xA9.
Text AuthorLine(const Text& author, const Text& email);

// A step while it runs: its text and " .....".
Text StepRunning(const Text& step);

// A step that is done: its text, "   -->   *** ", the word for completed
// and " ***".
Text StepDone(const Text& step, const Text& completed);

// True when the program's file has the extension "exe" in any case: only
// such a program can be started at the end or get a desktop icon.
bool IsExeProgram(const Text& progExe);
