// The removal log that "/L:file" asks for: a plain-text account of the run
// for administrators and tests, one line per step, written as the run goes.
// The copy that finishes the removal goes on in the same file. Without the
// switch nothing is logged.
#pragma once

#include "base/text.h"

// Starts the log in that file (a relative path lies in the current
// folder): a new one, or, with append, the end of an existing one.
void OpenRemovalLog(const Text& path, bool append);

// Appends one line (and CR LF): the pieces one after the other.
void LogRemoval(const char* text);
void LogRemoval(const char* label, const Text& value);
void LogRemoval(const char* label, const Text& value, const char* middle, const Text& second);

void CloseRemovalLog();
