// The trailer and the directory of a pack, parsed from bytes.
#pragma once

#include <cstdint>
#include <vector>

#include "base/text.h"

// One member of a pack, as its directory record describes it.
struct PackEntry {
  Text name;
  int32_t kind = 0;
  int32_t size = 0;
  int32_t storedSize = 0;
  int32_t dataOffset = 0;      // where the builder put the bytes; not used to read them
  uint64_t creationTime = 0;   // FILETIME
  uint64_t lastWriteTime = 0;  // FILETIME
};

struct PackTrailer {
  uint32_t directorySize = 0;
  uint32_t directoryStoredSize = 0;
  uint32_t dataStart = 0;
};

// Folders, empty files and entries of unknown kind own no stored bytes.
bool OwnsStoredBytes(const PackEntry& entry);

// Where the stored bytes of a member that begin at position end, or -1 when
// they do not lie within the data region that ends at dataEnd (a negative
// stored size, or bytes running into the directory).
int64_t StoredBytesEnd(const PackEntry& entry, int64_t position, int64_t dataEnd);

// Reads the 16 bytes at the very end of a file; false when they do not end
// with the "Pack" magic.
bool ParsePackTrailer(const uint8_t* last16, PackTrailer* trailer);

// Parses a decoded directory into entries, in directory order. A count of 0
// or less gives no entries. The directory is rejected (false, no entries)
// when a record's name has no NUL before the end or its eight fields do not
// fit, which includes a count larger than the records present.
bool ParsePackDirectory(const uint8_t* data, uint32_t size, std::vector<PackEntry>* entries);
