#include "platform/system.h"

#include <windows.h>
#include <shlobj.h>

#include "platform/win32/hive_key.h"

namespace platform {

HKEY HiveKey(RegistryHive hive) {
  switch (hive) {
    case RegistryHive::kClassesRoot: return HKEY_CLASSES_ROOT;
    case RegistryHive::kCurrentUser: return HKEY_CURRENT_USER;
    case RegistryHive::kLocalMachine: return HKEY_LOCAL_MACHINE;
    case RegistryHive::kUsers: return HKEY_USERS;
    case RegistryHive::kCurrentConfig: return HKEY_CURRENT_CONFIG;
  }
  return nullptr;
}

namespace {

// The buffer the system folders are asked for with.
constexpr DWORD kPathBuffer = 260;

REGSAM AccessMask(RegistryAccess access) {
  return access == RegistryAccess::kAllAccess ? KEY_ALL_ACCESS : KEY_READ;
}

// The string data of a value of the open key; false when it is missing or
// no string. The data may grow between asking its size and reading it, so
// a few rounds are allowed.
bool QueryText(HKEY key, const Text& valueName, Text* value) {
  for (int round = 0; round < 4; ++round) {
    DWORD type = 0;
    DWORD size = 0;
    if (RegQueryValueExA(key, valueName.c_str(), nullptr, &type, nullptr, &size) != ERROR_SUCCESS) return false;
    if (type != REG_SZ && type != REG_EXPAND_SZ) return false;
    Text data(size_t(size) + 1, '\0');
    LONG status = RegQueryValueExA(key, valueName.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(&data[0]), &size);
    if (status == ERROR_MORE_DATA) continue;
    if (status != ERROR_SUCCESS || (type != REG_SZ && type != REG_EXPAND_SZ)) return false;
    // Stored with or without its terminating NUL: the text ends at the first.
    data.resize(size);
    *value = data.substr(0, data.find('\0'));
    return true;
  }
  return false;
}

// Text the system wrote into a buffer of kPathBuffer characters, given the
// length it reported; a length that does not fit means failure.
Text FromBuffer(const char* buffer, DWORD length) {
  if (length == 0 || length >= kPathBuffer) return Text();
  return Text(buffer, length);
}

}  // namespace

Text ReadRegistryText(RegistryHive hive, const Text& keyPath, const Text& valueName, RegistryAccess access) {
  HKEY key;
  if (RegOpenKeyExA(HiveKey(hive), keyPath.c_str(), 0, AccessMask(access), &key) != ERROR_SUCCESS) return Text();
  Text value;
  if (!QueryText(key, valueName, &value)) value.clear();
  RegCloseKey(key);
  return value;
}

RegistryKey* CreateRegistryKey(RegistryHive hive, const Text& keyPath) {
  HKEY key = nullptr;
  if (RegCreateKeyA(HiveKey(hive), keyPath.c_str(), &key) != ERROR_SUCCESS) return nullptr;
  return reinterpret_cast<RegistryKey*>(key);
}

bool WriteRegistryText(RegistryKey* key, const Text& valueName, const Text& text, StoredNul nul) {
  if (!key) return false;
  // c_str() has the NUL after the text's last byte either way.
  DWORD bytes = DWORD(text.size()) + (nul == StoredNul::kCounted ? 1 : 0);
  return RegSetValueExA(reinterpret_cast<HKEY>(key), valueName.c_str(), 0, REG_SZ,
                        reinterpret_cast<const BYTE*>(text.c_str()), bytes) == ERROR_SUCCESS;
}

void CloseRegistryKey(RegistryKey* key) {
  if (key) RegCloseKey(reinterpret_cast<HKEY>(key));
}

Text CurrentFolder() {
  char buffer[kPathBuffer];
  return FromBuffer(buffer, GetCurrentDirectoryA(kPathBuffer, buffer));
}

Text SystemFolder() {
  char buffer[kPathBuffer];
  return FromBuffer(buffer, GetSystemDirectoryA(buffer, kPathBuffer));
}

Text WindowsFolder() {
  char buffer[kPathBuffer];
  return FromBuffer(buffer, GetWindowsDirectoryA(buffer, kPathBuffer));
}

Text TempFolder() {
  char buffer[kPathBuffer];
  return FromBuffer(buffer, GetTempPathA(kPathBuffer, buffer));
}

Text ShellFolder(int32_t csidl) {
  PIDLIST_ABSOLUTE list = nullptr;
  if (FAILED(SHGetSpecialFolderLocation(nullptr, csidl, &list)) || !list) return Text();
  char buffer[MAX_PATH];
  bool found = SHGetPathFromIDListA(list, buffer);
  ILFree(list);
  return found ? Text(buffer) : Text();
}

uint32_t WindowsVersion() { return GetVersion(); }

int32_t UserDefaultLanguageId() { return GetUserDefaultLangID(); }

}  // namespace platform
