// Which registry values make a program the handler of a file extension, as
// data for RegisterFileType to write. No system calls.
#pragma once

#include <cstdint>
#include <vector>

#include "actions/registry_writes.h"
#include "base/text.h"

// One string value to write with RegWriteString.
struct RegistryRow {
  uint32_t root;   // a predefined key, such as kClassesRootKey
  Text keyPath;
  Text valueName;  // empty: the key's default value
  Text data;
};
using RegistryRows = std::vector<RegistryRow, PlainAllocator<RegistryRow>>;

// Systems whose version value (GetVersion) has any of bits 16 to 23 set,
// the low byte of the build number, take the first layout: the program
// under HKEY_CLASSES_ROOT\Applications and the user's Explorer choice.
// Others take the second: classes under the machine's Software\Classes.
bool UsesFirstFileTypeLayout(uint32_t windowsVersion);

// The command that opens a file with the program: "program" "%1".
Text OpenCommandOf(const Text& program);

// The values for the extension (without its dot) in the chosen layout, in
// the order they are written. An empty description names the type by the
// program's file name; an empty iconText writes no DefaultIcon.
RegistryRows FileTypeRows(const Text& extension, const Text& description, const Text& program, const Text& iconText,
                          bool firstLayout);
