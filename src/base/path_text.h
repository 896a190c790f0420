// Paths as texts: folders end with a backslash, a file path is a folder
// plus a name. No system calls.
#pragma once

#include "base/text.h"

// The path with a backslash appended unless it already ends with one (an
// empty path becomes "\").
Text WithTrailingBackslash(const Text& path);

// Everything up to and including the last backslash, the folder of a file
// path or member name; empty without one.
Text FolderPart(const Text& path);

// The same for a path that may also use "/": up to and including the last
// "\" or "/"; empty without either.
Text FolderPartAtAnySlash(const Text& path);

// The file name: behind the last "\" or "/", the whole path without either.
Text FileNamePart(const Text& path);

// True when the 2nd and 3rd characters are ":\", as in "C:\...".
bool StartsWithDrive(const Text& path);

// The text after the last ".", empty without one ("Viewer.EXE" gives "EXE").
Text ExtensionOf(const Text& path);

// True for a path that names one place whatever the current folder: a drive
// path ("C:\...") or a network path ("\\server\share...").
bool IsAbsolutePath(const Text& path);
