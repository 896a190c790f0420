// The install log that "/L:path" asks for: a plain-text account of the run
// for administrators (and for our tests), one line per event, written as
// the run goes, so that a run that breaks off leaves what happened so far.
// Without the switch nothing is logged. A line is given in pieces, which
// are put together only when there is a log.
#pragma once

#include "base/text.h"

// Starts the log in that file, replacing an earlier one; a relative path
// lies in the current folder. Nothing is logged when the path is empty or
// the file cannot be made.
void OpenInstallLog(const Text& path);

// Appends one line (and CR LF): the pieces one after the other.
void LogLine(const char* text);
void LogLine(const char* label, const Text& value, const char* after = "");
void LogLine(const char* label, const Text& first, const char* middle, const Text& second, const char* after = "");

void CloseInstallLog();
