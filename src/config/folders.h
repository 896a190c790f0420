// Folder operations of the installer: special folders, path variables,
// folder creation and the registry strings they come from. Folder paths
// made here end with a backslash unless they are empty; every failure gives
// an empty text or false.
#pragma once

#include <cstdint>

#include "base/text.h"
#include "config/path_rules.h"

enum RegistryRoot { kClassesRoot, kCurrentUser, kLocalMachine };

// The folder for a folder code (see path_rules.h) with its trailing
// backslash, or empty when the system has none. Windows only.
Text SpecialFolder(int32_t code);

// The path with its path variables replaced by the folders of this
// machine; see ExpandPathVariablesWith. Windows only.
Text ExpandPathVariables(const Text& path, bool relativeToProgramFiles);

// A string value (REG_SZ or REG_EXPAND_SZ, not expanded) up to its first
// NUL; empty when the key or value is missing or not a string. An empty
// value name reads the key's default value. Windows only.
Text ReadRegistryString(RegistryRoot root, const Text& keyPath, const Text& valueName);

// True when the file holds at least one byte: an empty file counts as
// absent, as does a folder. Every optional setup file is tested this way.
bool FilePresent(const Text& path);

// Creates the folder and every missing parent; true when that succeeded.
bool CreateFolderPath(const Text& path);

// True when the path names an existing folder, not a file. One trailing
// backslash is ignored; a drive alone ("C:" or "C:\") counts when the drive
// is present. Only the first 260 characters are examined.
bool FolderExists(const Text& path);
