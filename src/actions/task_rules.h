// The task lines of setup.ini [UserTask] turned into what to do: each line
// "kind|field2|field3|..." becomes a TaskPlan with its paths resolved and
// its undo line composed. No system calls: the folders of the machine and
// the presence of files come in through TaskSetting, so that every rule can
// be tried with made-up folders.
#pragma once

#include <cstdint>

#include "actions/install_plan.h"
#include "base/text.h"
#include "config/path_rules.h"

// What the tasks see of the installation.
struct TaskSetting {
  Text installDir;       // with its trailing backslash
  Text setupFolder;      // with its trailing backslash
  Text startMenuFolder;  // with its trailing backslash; empty without a start menu
  int32_t languageId = 0;
  FolderLookup folderFor = nullptr;                // special folders and path variables
  bool (*present)(const Text& path) = nullptr;  // exists and is larger than 0 bytes
};

enum class TaskAction : uint8_t {
  kNothing,      // an unknown kind (7 among them)
  kShortcut,     // kinds 0 to 4
  kCopy,         // kind 5
  kRegistry,     // kind 6
  kIniValue,     // kind 8
  kRunFile,      // kind 9
  kAssociation,  // kind 10
  kNoStartMenu,  // kinds 1 and 3 when no start-menu folder was made
};

struct TaskPlan {
  int8_t kind = 0;
  TaskAction action = TaskAction::kNothing;
  // kShortcut; folderToMake is the start-menu subfolder of kind 1.
  ShortcutPlan shortcut;
  Text folderToMake;
  // kCopy, and kRunFile when copyFirst: the setup file and its destination.
  Text source;
  Text destination;
  // kRegistry: the predefined root's handle value, key path, value name.
  uint32_t root = 0;
  Text keyPath;
  Text valueName;
  // kIniValue: the file, group (may be empty) and key.
  Text file;
  Text group;
  Text key;
  // kRegistry and kIniValue: the text written.
  Text value;
  // kRunFile: the program started and waited for (regsvr32.exe or the file
  // itself), its arguments and folder.
  bool copyFirst = false;
  bool registers = false;
  Text program;
  Text arguments;
  Text workingFolder;
  // kAssociation: program is the full path of the program.
  Text extension;
  Text description;
  Text iconText;
  bool askFirst = false;
  // The line the uninstaller reads to take the task back; empty for none.
  // Kind 5's is kept even when the copy fails or is declined; kind 10's
  // only when the association is made.
  Text undoLine;
};

// Field k (from 1) of a task line; empty past the last.
Text TaskField(const Text& line, int k);

// A decimal field held as a signed 8-bit number: 255 reads as -1.
int8_t TaskByte(const Text& field);

// Path rule of the tasks: a text with exactly two "%" is a path with a
// variable, resolved under the Program Files folder when it has none; any
// other text lies in the installation folder.
Text TaskPath(const Text& text, const TaskSetting& setting);

// The ".lnk" ending, compared case-sensitively: "Tool.LNK" gets one.
Text LinkFileName(const Text& name);

// The plan of one non-empty task line.
TaskPlan PlanTask(const Text& line, const TaskSetting& setting);

// The message of the association question: "$Extension" replaced by "*." +
// extension, and one blank appended.
Text AssociationQuestion(const Text& message, const Text& extension);
