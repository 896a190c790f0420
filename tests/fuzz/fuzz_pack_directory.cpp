// Parses arbitrary bytes as a decoded pack directory, and every member
// name it yields through the name rules.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "config/path_rules.h"
#include "pack/member_name.h"
#include "pack/pack_directory.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 0x7FFFFFFF) return 0;
  uint8_t* copy = static_cast<uint8_t*>(std::malloc(size ? size : 1));
  std::memcpy(copy, data, size);
  std::vector<PackEntry> entries;
  if (ParsePackDirectory(copy, uint32_t(size), &entries)) {
    for (const PackEntry& entry : entries) {
      IsSafeMemberName(entry.name);
      MemberExtension(entry.name);
      FolderPart(entry.name);
    }
  }
  std::free(copy);
  return 0;
}
