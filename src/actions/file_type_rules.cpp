/*
 * Builds the registry string values that make a program the handler of an extension, with no
 * system calls. FileTypeRows takes the program's file name, the type name and the open command,
 * then passes them to one of two layouts; the caller chooses the layout, normally from
 * UsesFirstFileTypeLayout. The rows come back in the order RegisterFileType writes them.
 */
#include "actions/file_type_rules.h"

#include "base/path_text.h"

namespace {

// Appended to the extension to form the first layout's class name: "txt" gives "txt_auto_file".
const char kAutoFileSuffix[] = "_auto_file";
const char kMachineClasses[] = "Software\\Classes\\";
// Ends in a dot, so the extension is appended without its own: "txt" gives "...\FileExts\.txt".
const char kExplorerFileExts[] = "Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\FileExts\\.";

void AddRow(RegistryRows* rows, uint32_t root, const Text& keyPath, const Text& valueName, const Text& data) {
  rows->push_back(RegistryRow{root, keyPath, valueName, data});
}

// The program registered as an application, its own type for the
// extension, and the user's choice of it in Explorer.
RegistryRows FirstLayout(const Text& extension, const Text& typeName, const Text& programName, const Text& command,
                         const Text& iconText) {
  Text progId = extension + kAutoFileSuffix;
  RegistryRows rows;
  // The Applications key is named by the program's file name, not its full path; the full path
  // appears only in the command.
  AddRow(&rows, kClassesRootKey, "Applications\\" + programName + "\\shell\\open\\command", "", command);
  AddRow(&rows, kClassesRootKey, "." + extension, "", progId);
  AddRow(&rows, kClassesRootKey, progId, "", typeName);
  if (!iconText.empty()) AddRow(&rows, kClassesRootKey, progId + "\\DefaultIcon", "", iconText);
  // A named value "Application" under the current user's key, not the default value as in every
  // other row.
  AddRow(&rows, kCurrentUserKey, kExplorerFileExts + extension, "Application", programName);
  return rows;
}

// A class named after the program, with its icon and open command, in the
// machine's classes.
RegistryRows SecondLayout(const Text& extension, const Text& typeName, const Text& programName, const Text& command,
                          const Text& iconText) {
  Text progIdKey = kMachineClasses + programName;
  RegistryRows rows;
  // The parentheses make "." + extension a Text first; kMachineClasses + "." alone would add two
  // character pointers.
  AddRow(&rows, kLocalMachineKey, kMachineClasses + ("." + extension), "", programName);
  AddRow(&rows, kLocalMachineKey, progIdKey, "", typeName);
  if (!iconText.empty()) AddRow(&rows, kLocalMachineKey, progIdKey + "\\DefaultIcon", "", iconText);
  AddRow(&rows, kLocalMachineKey, progIdKey + "\\shell\\open\\command", "", command);
  return rows;
}

}  // namespace

// Only bits 16 to 23 decide: 0x0A280105 has 0x28 there and takes the first layout, while
// 0xC0000004 has 0 there and takes the second.
bool UsesFirstFileTypeLayout(uint32_t windowsVersion) { return (windowsVersion & 0x00FF0000u) != 0; }

// Both parts are quoted so that blanks survive: C:\P Q\v.exe gives "C:\P Q\v.exe" "%1".
Text OpenCommandOf(const Text& program) { return "\"" + program + "\" \"%1\""; }

RegistryRows FileTypeRows(const Text& extension, const Text& description, const Text& program, const Text& iconText,
                          bool firstLayout) {
  Text programName = FileNamePart(program);
  // An empty description falls back to the program's file name, so every layout still writes a
  // type name.
  Text typeName = description.empty() ? programName : description;
  Text command = OpenCommandOf(program);
  return firstLayout ? FirstLayout(extension, typeName, programName, command, iconText)
                     : SecondLayout(extension, typeName, programName, command, iconText);
}
