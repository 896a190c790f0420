/*
 * Removes files, folders and registry entries and reports each result as a Removal: kRemoved when
 * it went, kAbsent when it was not there, kKept when a folder or key still holds something, and
 * kFailed otherwise. Folder contents are removed depth first, with a keep list of file paths that
 * are left in place and a callback told of each entry tried. Registry trees are removed subkey by
 * subkey before the key itself, because RegDeleteKeyA takes only a key without subkeys.
 */
#include "platform/removal.h"

#include <windows.h>

#include "base/path_text.h"
#include "base/text_rules.h"
#include "platform/win32/hive_key.h"

namespace platform {

namespace {

bool IsMissing(DWORD error) { return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND; }

// Drops one trailing backslash so the name reaches the folder itself, except after a drive:
// "C:\Temp\" becomes "C:\Temp", while "C:\" and "\" stay as they are.
Text WithoutTrailingBackslash(const Text& path) {
  if (path.size() > 1 && path.back() == '\\' && path[path.size() - 2] != ':') {
    return path.substr(0, path.size() - 1);
  }
  return path;
}

// A key or value that was not there, ERROR_FILE_NOT_FOUND, counts as absent rather than failed.
Removal FromRegistryStatus(LONG status) {
  if (status == ERROR_SUCCESS) return Removal::kRemoved;
  return status == ERROR_FILE_NOT_FOUND ? Removal::kAbsent : Removal::kFailed;
}

// Removes the subkeys of an open key, deepest first.
bool RemoveSubkeys(HKEY key) {
  bool removed = true;
  char name[256];
  // Always the first subkey: each removal moves the next one up. One that
  // cannot go is passed over by its index.
  DWORD index = 0;
  for (;;) {
    DWORD length = sizeof name;
    LONG status = RegEnumKeyExA(key, index, name, &length, nullptr, nullptr, nullptr, nullptr);
    if (status == ERROR_NO_MORE_ITEMS) break;
    // Any other enumeration error ends the walk at once with false, whatever was already removed.
    if (status != ERROR_SUCCESS) return false;
    HKEY subkey;
    bool gone = false;
    if (RegOpenKeyExA(key, name, 0, KEY_READ | DELETE, &subkey) == ERROR_SUCCESS) {
      gone = RemoveSubkeys(subkey);
      RegCloseKey(subkey);
      // The key is deleted only after all of its own subkeys are gone, as RegDeleteKeyA requires.
      gone = gone && RegDeleteKeyA(key, name) == ERROR_SUCCESS;
    }
    if (!gone) {
      removed = false;
      ++index;
    }
  }
  return removed;
}

bool KeepsPath(const Text& path, const Text* keep, int keepCount) {
  for (int i = 0; i < keepCount; ++i) {
    if (EqualIgnoringAsciiCase(path, keep[i])) return true;
  }
  return false;
}

// Clears the read-only mark that would stop DeleteFileA and RemoveDirectoryA.
void MakeWritable(const Text& path, DWORD attributes) {
  if (attributes & FILE_ATTRIBUTE_READONLY) SetFileAttributesA(path.c_str(), attributes & ~FILE_ATTRIBUTE_READONLY);
}

}  // namespace

Removal RemoveFileAt(const Text& path) {
  DWORD attributes = GetFileAttributesA(path.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return IsMissing(GetLastError()) ? Removal::kAbsent : Removal::kFailed;
  // A directory is never deleted here, and it counts as a failure, not as absent.
  if (attributes & FILE_ATTRIBUTE_DIRECTORY) return Removal::kFailed;
  MakeWritable(path, attributes);
  if (DeleteFileA(path.c_str())) return Removal::kRemoved;
  return IsMissing(GetLastError()) ? Removal::kAbsent : Removal::kFailed;
}

Removal RemoveFolderIfEmpty(const Text& path) {
  Text folder = WithoutTrailingBackslash(path);
  DWORD attributes = GetFileAttributesA(folder.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) return IsMissing(GetLastError()) ? Removal::kAbsent : Removal::kFailed;
  if (!(attributes & FILE_ATTRIBUTE_DIRECTORY)) return Removal::kFailed;
  if (RemoveDirectoryA(folder.c_str())) return Removal::kRemoved;
  // RemoveDirectoryA removes only an empty folder, so one that still holds entries is reported as
  // kept.
  return GetLastError() == ERROR_DIR_NOT_EMPTY ? Removal::kKept : Removal::kFailed;
}

Removal RemoveFolderContents(const Text& folder, const Text* keep, int keepCount, RemovedItem told) {
  // Only a folder named in full: an empty or relative name would reach
  // the current drive's root or folder.
  if (!IsAbsolutePath(folder)) return Removal::kFailed;
  Text base = WithTrailingBackslash(folder);
  WIN32_FIND_DATAA found;
  HANDLE search = FindFirstFileA((base + "*").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return IsMissing(GetLastError()) ? Removal::kAbsent : Removal::kFailed;
  bool complete = true;
  do {
    Text name = found.cFileName;
    if (name == "." || name == "..") continue;
    Text path = base + name;
    bool isFolder = (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    bool isLink = (found.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
    bool removed;
    if (!isFolder) {
      // A kept file is passed over without being told and without failing the result, though the
      // folder holding it then cannot be removed and is told as not removed.
      if (KeepsPath(path, keep, keepCount)) continue;
      MakeWritable(path, found.dwFileAttributes);
      removed = DeleteFileA(path.c_str());
    } else {
      // A linked folder goes as a link; only a real one is entered.
      bool emptied = isLink || RemoveFolderContents(path, keep, keepCount, told) == Removal::kRemoved;
      MakeWritable(path, found.dwFileAttributes);
      removed = emptied && RemoveDirectoryA(path.c_str());
      if (!emptied) {
        complete = false;
        continue;  // what kept it was told already
      }
      // Folders are told with a trailing backslash, for example "C:\App\Data\", which sets them
      // apart from files.
      path += '\\';
    }
    if (told) told(path, removed);
    complete = complete && removed;
  } while (FindNextFileA(search, &found));
  FindClose(search);
  // kRemoved means every entry went; the folder named by the caller is never removed here.
  return complete ? Removal::kRemoved : Removal::kFailed;
}

Removal RemoveRegistryValue(RegistryHive hive, const Text& keyPath, const Text& valueName) {
  HKEY key;
  LONG status = RegOpenKeyExA(HiveKey(hive), keyPath.c_str(), 0, KEY_SET_VALUE, &key);
  if (status != ERROR_SUCCESS) return FromRegistryStatus(status);
  status = RegDeleteValueA(key, valueName.c_str());
  RegCloseKey(key);
  return FromRegistryStatus(status);
}

Removal RemoveRegistryTree(RegistryHive hive, const Text& keyPath) {
  // The hive itself is never removed.
  if (keyPath.empty()) return Removal::kFailed;
  HKEY key;
  LONG status = RegOpenKeyExA(HiveKey(hive), keyPath.c_str(), 0, KEY_READ | DELETE, &key);
  if (status != ERROR_SUCCESS) return FromRegistryStatus(status);
  bool emptied = RemoveSubkeys(key);
  RegCloseKey(key);
  // If any subkey stayed, the key is left and the whole removal counts as failed.
  if (!emptied) return Removal::kFailed;
  return FromRegistryStatus(RegDeleteKeyA(HiveKey(hive), keyPath.c_str()));
}

Removal RemoveRegistryKeyIfEmpty(RegistryHive hive, const Text& keyPath) {
  if (keyPath.empty()) return Removal::kFailed;
  HKEY key;
  LONG status = RegOpenKeyExA(HiveKey(hive), keyPath.c_str(), 0, KEY_READ, &key);
  if (status != ERROR_SUCCESS) return FromRegistryStatus(status);
  DWORD subkeys = 0, values = 0;
  status = RegQueryInfoKeyA(key, nullptr, nullptr, nullptr, &subkeys, nullptr, nullptr, &values, nullptr, nullptr,
                            nullptr, nullptr);
  RegCloseKey(key);
  if (status != ERROR_SUCCESS) return Removal::kFailed;
  // A key holding any subkey or value is left in place.
  if (subkeys || values) return Removal::kKept;
  return FromRegistryStatus(RegDeleteKeyA(HiveKey(hive), keyPath.c_str()));
}

Text LongPathOf(const Text& path) {
  char buffer[MAX_PATH];
  DWORD length = GetLongPathNameA(path.c_str(), buffer, MAX_PATH);
  // A failed lookup, or a long form that does not fit in MAX_PATH, gives back the path unchanged.
  if (length == 0 || length >= MAX_PATH) return path;
  return Text(buffer, length);
}

}  // namespace platform
