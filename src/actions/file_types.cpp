/*
 * Writes a file association to the registry. RegisterFileType reads the version value, which is
 * the system's or a test's replacement, lets the rules choose the layout, and writes each row in
 * order without checking the results. The two testing functions only set or clear the replacement
 * that VersionValue reads.
 */
#include "actions/file_types.h"

#include "actions/file_type_rules.h"
#include "actions/registry_writes.h"
#include "platform/system.h"

namespace {

// While false, replacedVersion is ignored; ResetWindowsVersionForTesting clears only this flag.
bool versionReplaced = false;
uint32_t replacedVersion = 0;

uint32_t VersionValue() { return versionReplaced ? replacedVersion : platform::WindowsVersion(); }

}  // namespace

void RegisterFileType(const Text& extension, const Text& description, const Text& program, const Text& iconText) {
  bool firstLayout = UsesFirstFileTypeLayout(VersionValue());
  for (const RegistryRow& row : FileTypeRows(extension, description, program, iconText, firstLayout)) {
    RegWriteString(row.root, row.keyPath, row.valueName, row.data);
  }
}

void SetWindowsVersionForTesting(uint32_t version) {
  versionReplaced = true;
  replacedVersion = version;
}

void ResetWindowsVersionForTesting() { versionReplaced = false; }
