/*
 * Holds the one open pack in file-scope state that OpenPack resets and refills and that the
 * accessors read. ReadPack opens the file through the kept opener, parses the trailer from the
 * last 16 bytes and locates the directory block. ReadDirectory then loads the directory, decodes
 * it if needed and parses it before the file is closed. On failure the entry list is emptied.
 */
#include "pack/pack_file.h"

#include "base/byte_buffer.h"
#include "pack/jc_decoder.h"
#include "pack/pack_format.h"
#include "platform/files.h"

using namespace pack_format;

namespace {

struct OpenPackState {
  Text fileName;
  std::vector<PackEntry> entries;
  PackTrailer trailer;
  int64_t dataEnd = 0;
  int64_t totalSize = 0;
  PackProgressCallback progress = nullptr;
  PackFileOpener opener = platform::OpenForReading;
  PackStatus status = PackStatus::kNoFile;
};

OpenPackState openPack;

// Reads the directory block and decodes it when it is compressed.
PackStatus ReadDirectory(platform::OpenFile* file, int64_t blockStart, const PackTrailer& trailer,
                         std::vector<PackEntry>* entries) {
  // Only the decoded size is capped here; the stored size is already bounded by the file, because
  // ReadPack refuses a block that would start before offset 0.
  if (trailer.directorySize > kMaxDirectorySize) return PackStatus::kBadTrailer;
  ByteBuffer block;
  if (!block.Allocate(trailer.directoryStoredSize)) return PackStatus::kBadTrailer;
  if (!platform::SeekTo(file, blockStart) || !platform::ReadBytes(file, block.data(), trailer.directoryStoredSize)) {
    return PackStatus::kNoFile;
  }
  ByteBuffer decoded;
  const uint8_t* directory = block.data();
  // Equal sizes mean a raw directory that is parsed in place; otherwise one JC block is decoded
  // into directorySize + kDecodeSlack bytes and must yield exactly directorySize bytes.
  if (trailer.directoryStoredSize != trailer.directorySize) {
    if (!decoded.Allocate(size_t(trailer.directorySize) + kDecodeSlack)) return PackStatus::kBadTrailer;
    JcResult result = JcDecode(block.data(), trailer.directoryStoredSize, decoded.data(), uint32_t(decoded.size()));
    if (result.status != JcStatus::kOk || result.written != trailer.directorySize) {
      return PackStatus::kDirectoryCorrupt;
    }
    directory = decoded.data();
  }
  return ParsePackDirectory(directory, trailer.directorySize, entries) ? PackStatus::kOk
                                                                        : PackStatus::kDirectoryTooShort;
}

PackStatus ReadPack(OpenPackState* state) {
  platform::OpenFile* file = state->opener(state->fileName);
  if (!file) return PackStatus::kNoFile;
  PackStatus status = PackStatus::kOk;
  int64_t size = platform::SizeOf(file);
  uint8_t last16[kTrailerSize];
  if (size < int64_t(kTrailerSize)) {
    // SizeOf gives -1 for an unknown size, which counts as an unreadable file; a readable file
    // under 16 bytes simply has no trailer.
    status = size < 0 ? PackStatus::kNoFile : PackStatus::kNoTrailer;
  } else if (!platform::SeekTo(file, size - kTrailerSize) || !platform::ReadBytes(file, last16, kTrailerSize)) {
    status = PackStatus::kNoFile;
  } else if (!ParsePackTrailer(last16, &state->trailer)) {
    status = PackStatus::kNoTrailer;
  } else {
    // The directory block ends where the trailer begins; the data region
    // lies between dataStart and the directory block.
    int64_t blockStart = size - kTrailerSize - int64_t(state->trailer.directoryStoredSize);
    // For example, a 1000-byte file with directoryStoredSize 200 has blockStart 784, and a
    // dataStart above 784 is refused.
    if (blockStart < 0 || int64_t(state->trailer.dataStart) > blockStart) {
      status = PackStatus::kBadTrailer;
    } else {
      state->dataEnd = blockStart;
      status = ReadDirectory(file, blockStart, state->trailer, &state->entries);
    }
  }
  platform::Close(file);
  return status;
}

}  // namespace

bool OpenPack(const Text& fileName, PackProgressCallback progress, PackFileOpener opener) {
  OpenPackState& state = openPack;
  // Resetting the whole state first keeps no entries, trailer or total of an earlier pack.
  state = OpenPackState();
  state.fileName = fileName;
  state.progress = progress;
  state.opener = opener ? opener : platform::OpenForReading;
  state.status = ReadPack(&state);
  if (state.status != PackStatus::kOk) {
    state.entries.clear();
    return false;
  }
  // The total is summed in 64 bits once per open, so later edits through MutablePackEntries do not
  // change it.
  for (const PackEntry& entry : state.entries) state.totalSize += entry.size;
  return true;
}

// There is nothing to release, because ReadPack has already closed the file.
void ClosePack() {}

platform::OpenFile* ReopenPackFile() { return openPack.opener(openPack.fileName); }

const std::vector<PackEntry>& PackEntries() { return openPack.entries; }
std::vector<PackEntry>& MutablePackEntries() { return openPack.entries; }
const Text& PackFileName() { return openPack.fileName; }
uint32_t PackDataStart() { return openPack.trailer.dataStart; }
int64_t PackDataEnd() { return openPack.dataEnd; }
int64_t PackTotalSize() { return openPack.totalSize; }
PackProgressCallback PackProgress() { return openPack.progress; }
PackStatus PackOpenStatus() { return openPack.status; }
