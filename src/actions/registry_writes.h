// Single string values written into the registry: the choices an
// installation remembers and the values that tasks name.
#pragma once

#include <cstdint>

#include "base/text.h"

// The handle values of the system's predefined keys, as tasks give them.
constexpr uint32_t kClassesRootKey = 0x80000000u;
constexpr uint32_t kCurrentUserKey = 0x80000001u;
constexpr uint32_t kLocalMachineKey = 0x80000002u;
constexpr uint32_t kUsersKey = 0x80000003u;
constexpr uint32_t kCurrentConfigKey = 0x80000005u;

// What RegWriteString managed.
constexpr int kRegKeyFailed = 0;
constexpr int kRegValueFailed = 1;
constexpr int kRegWritten = 2;

// Creates or opens root\keyPath with its missing parents and sets the value
// (an empty name sets the key's default value) to text as REG_SZ, stored
// without its terminating NUL. A root that is none of the predefined keys
// above counts as a key that could not be opened. Windows only.
int RegWriteString(uint32_t root, const Text& keyPath, const Text& valueName, const Text& text);
