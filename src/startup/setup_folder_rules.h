// Where the setup folder goes: a new folder named by a GUID directly in the
// user's temporary folder, always by an absolute path that leaves room for
// the setup files' names within the system's path limit.
#pragma once

#include <cstddef>

#include "base/text.h"

// The longest setup folder path, its trailing backslash included: of the
// 259 characters a path may have, 64 stay free for the names of the setup
// files inside.
constexpr size_t kMaxSetupFolderLength = 259 - 64;

// The temporary folder by its long name, or by its short name where the
// ANSI code page cannot write the long one, followed by the GUID and "\".
// longLength is the long name's length in characters, with its trailing
// backslash; longForm and shortForm are empty where the code page cannot
// write them. Empty (the run then has no setup folder) when the GUID is
// missing, when neither name is an absolute path, or when the folder would
// be too long by its long name: programs started in it could not run where
// the system expands short names.
Text SetupFolderIn(size_t longLength, const Text& longForm, const Text& shortForm, const Text& guid);
