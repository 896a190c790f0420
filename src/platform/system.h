// What Windows tells about itself: registry strings, its folders, its
// version and the user's language. Windows only; every failure gives an
// empty text.
#pragma once

#include <cstdint>

#include "base/text.h"

namespace platform {

enum class RegistryHive { kClassesRoot, kCurrentUser, kLocalMachine, kUsers, kCurrentConfig };

// Rights a key is opened with. Reading needs no more than kRead, which a
// standard user has where full access is refused.
enum class RegistryAccess { kRead, kAllAccess };

// A string value (REG_SZ or REG_EXPAND_SZ, not expanded) of any length, up
// to its first NUL; empty when the key or value is missing or holds no
// string. An empty value name reads the key's default value.
Text ReadRegistryText(RegistryHive hive, const Text& keyPath, const Text& valueName, RegistryAccess access);

// A registry key open for writing values.
struct RegistryKey;

// Opens hive\keyPath, creating it and every missing parent first, with the
// rights the user has on it; null when that fails (a standard user below
// the machine's keys).
RegistryKey* CreateRegistryKey(RegistryHive hive, const Text& keyPath);

// Whether the byte count of a string value takes in its terminating NUL.
enum class StoredNul { kCounted, kNotCounted };

// Sets a REG_SZ value of the key (an empty name sets the key's default
// value); true when it was written.
bool WriteRegistryText(RegistryKey* key, const Text& valueName, const Text& text, StoredNul nul);

void CloseRegistryKey(RegistryKey* key);

// The current, system, Windows and temporary folders as the system writes
// them (only the temporary folder comes with a trailing backslash); empty
// when they do not fit in 260 characters.
Text CurrentFolder();
Text SystemFolder();
Text WindowsFolder();
Text TempFolder();

// The shell's folder for a CSIDL number, without trailing backslash; empty
// when the shell has none or it is no file-system folder.
Text ShellFolder(int32_t csidl);

// GetVersion's value: major and minor version in the low word, the build
// number and platform bits in the high word.
uint32_t WindowsVersion();

// The user's default language, such as 1031 for German (Germany).
int32_t UserDefaultLanguageId();

}  // namespace platform
