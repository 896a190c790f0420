// Taking an installation back out: files, folders and registry keys
// removed one at a time, each telling whether it was there at all. Windows
// only.
#pragma once

#include <cstdint>

#include "base/text.h"
#include "platform/system.h"

namespace platform {

enum class Removal : uint8_t {
  kRemoved,
  kAbsent,  // nothing of that name was there
  kKept,    // a folder or key that still holds something
  kFailed,  // it is there and could not be removed
};

// Removes a file, also a read-only one. A folder of that name is kFailed.
Removal RemoveFileAt(const Text& path);

// Removes a folder that is empty; kKept when it holds anything.
Removal RemoveFolderIfEmpty(const Text& path);

// What RemoveFolderContents tells of each file and folder it removes or
// fails to remove (full paths; folders with a trailing backslash).
using RemovedItem = void (*)(const Text& path, bool removed);

// Removes everything inside the folder but the files named in keep (full
// paths, compared without regard to the case of ASCII letters). A linked
// folder (a junction or a symbolic link) is removed as a link: what it
// points at is never entered. kRemoved when nothing but the kept files is
// left, kAbsent when there is no such folder.
Removal RemoveFolderContents(const Text& folder, const Text* keep, int keepCount, RemovedItem told);

// Removes one value of a key (an empty name: the key's default value).
Removal RemoveRegistryValue(RegistryHive hive, const Text& keyPath, const Text& valueName);

// Removes a key with all its values and subkeys.
Removal RemoveRegistryTree(RegistryHive hive, const Text& keyPath);

// Removes a key that has neither values nor subkeys; kKept otherwise.
Removal RemoveRegistryKeyIfEmpty(RegistryHive hive, const Text& keyPath);

// The long form of an existing path ("C:\PROGRA~1\" gives
// "C:\Program Files\"); the path itself when the system cannot tell.
Text LongPathOf(const Text& path);

}  // namespace platform
