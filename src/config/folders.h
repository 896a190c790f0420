// Folder operations of the installer: special folders, path variables,
// folder creation and the registry strings they come from. Folder paths
// made here end with a backslash unless they are empty; every failure gives
// an empty text or false.
#pragma once

#include <cstdint>

#include "base/text.h"
#include "config/path_rules.h"
#include "platform/files.h"

enum RegistryRoot { kClassesRoot, kCurrentUser, kLocalMachine };

// The folder for a folder code (see path_rules.h) with its trailing
// backslash, or empty when the system has none. Windows only.
Text SpecialFolder(int32_t code);

// A program of the system folder by its full path ("regsvr32.exe" gives
// "C:\Windows\system32\regsvr32.exe"); empty when the folder is unknown.
// System programs are never started by their bare names, which would find
// a file of that name beside the installer first. Windows only.
Text SystemProgramPath(const char* name);

// The path with its path variables replaced by the folders of this
// machine; see ExpandPathVariablesWith. Windows only.
Text ExpandPathVariables(const Text& path, bool relativeToProgramFiles);

// A string value (REG_SZ or REG_EXPAND_SZ, not expanded) up to its first
// NUL; empty when the key or value is missing or not a string. An empty
// value name reads the key's default value. Windows only.
Text ReadRegistryString(RegistryRoot root, const Text& keyPath, const Text& valueName);

using platform::FilePresent;

// Creates the folder and every missing parent; true when that succeeded.
bool CreateFolderPath(const Text& path);

// True when the path names an existing folder, not a file. One trailing
// backslash is ignored; a drive alone ("C:" or "C:\") counts when the drive
// is present. Only the first 260 characters are examined.
bool FolderExists(const Text& path);
