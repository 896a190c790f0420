// The install-time half of "uninstall.dat": where the program went, which
// shortcuts belong to it, the uninstaller's texts in the installation's
// language and the user tasks to undo. The builder writes the other half
// into the file that "setup.pck" brings; the separate uninstaller reads
// both.
#pragma once

#include <vector>

#include "base/basic_types.h"
#include "base/text.h"

struct RecordInput {
  Text installDir;       // with its trailing backslash
  Text progExe;
  Text guid;
  Text progLink;         // as RecordProgLink gives it
  Text startMenuFolder;  // full path with trailing backslash; empty without start-menu shortcuts
  Text desktopLinkPath;  // the desktop shortcut made, empty when none
  Flag adminLoggedOn = 0;
  Text additionalProgram;  // [StartMenue] "Exe"
  std::vector<Text> taskUndoList;
};

// The name the program's shortcuts and entry go by: progLink, or, when that
// is empty, the part of progExe before its first ".".
Text RecordProgLink(const Text& progLink, const Text& progExe);

// Takes the keys of the record one by one.
using RecordSink = void (*)(const char* group, const Text& key, const Text& value);

// Hands every key of the install-time half to the sink, group by group in
// the order they are written: [Settings], [Language] (from the wizard
// texts), [StartMenu], [UserTask]. The [StartMenu] paths are recorded
// whether or not the shortcuts were made.
void ComposeUninstallRecord(const RecordInput& input, RecordSink sink);

// Writes the install-time half into the record file through the INI layer:
// keys that are there already are replaced in place, new ones go to the
// end of their group, missing groups to the end of the file. Each key is
// also told to `written` (for the install log) once the file holds it.
// False when the file could not be written.
bool WriteRecordFile(const Text& path, const RecordInput& input, RecordSink written);
