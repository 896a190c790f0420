/*
 * Turns the trailer and the decoded directory bytes into structs, and gives the two tests that are
 * applied to each entry's stored bytes. ParsePackTrailer checks the magic before it fills
 * anything, and ParsePackDirectory reads the records through a ByteReader in directory order.
 */
#include "pack/pack_directory.h"

#include <utility>

#include "base/byte_order.h"
#include "base/byte_reader.h"
#include "pack/pack_format.h"

using namespace pack_format;

bool OwnsStoredBytes(const PackEntry& entry) { return entry.kind == int32_t(kKindFile) && entry.size > 0; }

int64_t StoredBytesEnd(const PackEntry& entry, int64_t position, int64_t dataEnd) {
  // The room left is compared, not position + storedSize: position 100, dataEnd 150 and storedSize
  // 60 leave 50 < 60, so the result is -1.
  bool inside = entry.storedSize >= 0 && dataEnd - position >= entry.storedSize;
  return inside ? position + entry.storedSize : -1;
}

bool ParsePackTrailer(const uint8_t* last16, PackTrailer* trailer) {
  if (LoadLe32(last16 + 12) != kTrailerMagic) return false;
  trailer->directorySize = LoadLe32(last16);
  trailer->directoryStoredSize = LoadLe32(last16 + 4);
  trailer->dataStart = LoadLe32(last16 + 8);
  return true;
}

bool ParsePackDirectory(const uint8_t* data, uint32_t size, std::vector<PackEntry>* entries) {
  entries->clear();
  ByteReader reader(data, size);
  // The count is read as signed, so a count with the top bit set is negative and the loop yields
  // no entries.
  int32_t count = int32_t(reader.Le32());
  if (reader.failed()) return false;
  for (int32_t i = 0; i < count; ++i) {
    PackEntry entry;
    entry.name = reader.CString();
    entry.kind = int32_t(reader.Le32());
    entry.size = int32_t(reader.Le32());
    entry.storedSize = int32_t(reader.Le32());
    entry.dataOffset = int32_t(reader.Le32());
    entry.creationTime = reader.Le32();
    entry.creationTime |= uint64_t(reader.Le32()) << 32;
    entry.lastWriteTime = reader.Le32();
    entry.lastWriteTime |= uint64_t(reader.Le32()) << 32;
    // There is one test after the whole record, and on failure the list is emptied so that no
    // partial directory remains.
    if (reader.failed()) {
      entries->clear();
      return false;
    }
    entries->push_back(std::move(entry));
  }
  return true;
}
