#include "actions/registry_writes.h"

#include "platform/system.h"

namespace {

// The hive of a predefined key's handle value; false for any other number,
// which is never handed to the system as a key.
bool HiveOfRoot(uint32_t root, platform::RegistryHive* hive) {
  switch (root) {
    case kClassesRootKey: *hive = platform::RegistryHive::kClassesRoot; return true;
    case kCurrentUserKey: *hive = platform::RegistryHive::kCurrentUser; return true;
    case kLocalMachineKey: *hive = platform::RegistryHive::kLocalMachine; return true;
    case kUsersKey: *hive = platform::RegistryHive::kUsers; return true;
    case kCurrentConfigKey: *hive = platform::RegistryHive::kCurrentConfig; return true;
  }
  return false;
}

}  // namespace

int RegWriteString(uint32_t root, const Text& keyPath, const Text& valueName, const Text& text) {
  platform::RegistryHive hive;
  if (!HiveOfRoot(root, &hive)) return kRegKeyFailed;
  platform::RegistryKey* key = platform::CreateRegistryKey(hive, keyPath);
  if (!key) return kRegKeyFailed;
  bool written = platform::WriteRegistryText(key, valueName, text, platform::StoredNul::kNotCounted);
  platform::CloseRegistryKey(key);
  return written ? kRegWritten : kRegValueFailed;
}
