/*
 * Writes a pack: an optional stub copied in first, then each member's bytes (JC-encoded when that
 * is smaller), then a directory and a trailer. WritePack writes into a ".part" file through a
 * PackOutput, which tracks the position and refuses any write that would pass kMaxPackSize. It
 * then either renames that file over the target or removes it. Each member's offset is the output
 * position just before its bytes. The directory is built only after every member is written,
 * because it needs their sizes and offsets.
 */
#include "pack_writer.h"

#include "base/byte_order.h"
#include "pack/pack_format.h"
#include "platform/files.h"
#include "platform/names.h"

using namespace pack_format;

namespace {

// Every size check and PackOutput::Write compare against this, so a whole pack, and any one file
// read into it, stays below 2 GiB.
constexpr int64_t kMaxPackSize = 0x7FFFFFFF;  // offsets are signed 32-bit
constexpr uint32_t kCopyChunk = 1 << 20;

// Writes one file member: its JC block when that is smaller than the bytes,
// else the bytes themselves.
bool WriteFileMember(PackOutput& output, const PackItem& item, const PackWriterOptions& options,
                     WrittenMember* member, Text* error) {
  // Raw members are streamed in chunks and never loaded whole; storedSize equal to size marks
  // bytes written as they are.
  if (options.store || item.storeRaw) {
    if (!CopyFileInto(output, item.sourcePath, &member->size, error)) return false;
    member->storedSize = member->size;
    return true;
  }
  std::vector<uint8_t> bytes;
  if (!ReadWhole(item.sourcePath, &bytes, error)) return false;
  member->size = uint32_t(bytes.size());
  member->storedSize = member->size;
  // An empty file is not encoded: size and storedSize stay 0 and the write at the end writes
  // nothing.
  if (!bytes.empty()) {
    std::vector<uint8_t> block = JcEncode(bytes.data(), bytes.size(), options.encoder);
    // The block must be strictly smaller. A 100-byte file that encodes to 100 bytes is stored raw,
    // so storedSize below size always means an encoded member.
    if (block.size() < bytes.size()) {
      member->storedSize = uint32_t(block.size());
      return output.Write(block.data(), block.size(), error);
    }
  }
  return output.Write(bytes.data(), bytes.size(), error);
}

bool WriteMembersAndDirectory(PackOutput& output, const std::vector<PackItem>& items,
                              const PackWriterOptions& options, Text* error) {
  uint32_t dataStart = 0;
  // The stub starts at position 0, so its length is where member data begins; with no stub this
  // stays 0.
  if (!options.stubPath.empty() && !CopyFileInto(output, options.stubPath, &dataStart, error)) return false;

  // The total comes from file sizes taken before anything is read; folders count 0 and a failed
  // size lookup (negative) is skipped. done adds raw sizes, so both use the same unit.
  int64_t total = 0;
  for (const PackItem& item : items) {
    int64_t size = item.kind == kKindFile ? platform::FileSize(item.sourcePath) : 0;
    if (size > 0) total += size;
  }
  int64_t done = 0;
  std::vector<WrittenMember> members;
  for (const PackItem& item : items) {
    // The offset is taken before the member's bytes are written. Folders get the current position
    // with size 0. The cast cannot truncate, because Write keeps the position at or below
    // kMaxPackSize.
    WrittenMember member{&item, 0, 0, uint32_t(output.position())};
    if (options.progress) options.progress(options.progressContext, item, done, total);
    if (item.kind == kKindFile && !WriteFileMember(output, item, options, &member, error)) return false;
    done += member.size;
    members.push_back(member);
  }

  // With the store option the encoder is null, so the directory stays raw; a member's storeRaw
  // does not affect the directory.
  return WriteDirectoryAndTrailer(output, members, dataStart, options.store ? nullptr : &options.encoder, error);
}

}  // namespace

bool ReadWhole(const Text& path, std::vector<uint8_t>* bytes, Text* error) {
  platform::OpenFile* file = platform::OpenForReading(path);
  if (!file) {
    *error = "cannot read " + platform::DisplayPath(path);
    return false;
  }
  int64_t size = platform::SizeOf(file);
  // A negative size from SizeOf is treated as a failure, with the "cannot read" message.
  bool ok = size >= 0 && size <= kMaxPackSize;
  if (ok) {
    bytes->resize(size_t(size));
    ok = size == 0 || platform::ReadBytes(file, bytes->data(), uint32_t(size));
  }
  platform::Close(file);
  if (!ok) *error = size > kMaxPackSize ? platform::DisplayPath(path) + " is 2 GiB or larger" : "cannot read " + platform::DisplayPath(path);
  return ok;
}

bool PackOutput::Write(const void* bytes, size_t count, Text* error) {
  // Subtracting from the limit avoids overflowing position_ + count. At position 0x7FFFFFF0 only
  // 0xF bytes remain, so a count of 0x20 is rejected. This also keeps count within uint32 for the
  // cast below.
  if (int64_t(count) > kMaxPackSize - position_) {
    *error = Text("the ") + what_ + " would reach 2 GiB, the most a pack's offsets can address";
    return false;
  }
  // A zero count skips the platform call but still succeeds.
  if (count && !platform::WriteBytes(file_, bytes, uint32_t(count))) {
    *error = Text("cannot write the ") + what_ + " (disk full?)";
    return false;
  }
  position_ += int64_t(count);
  return true;
}

bool CopyFileInto(PackOutput& output, const Text& path, uint32_t* size, Text* error) {
  platform::OpenFile* file = platform::OpenForReading(path);
  if (!file) {
    *error = "cannot read " + platform::DisplayPath(path);
    return false;
  }
  int64_t total = platform::SizeOf(file);
  bool ok = total >= 0 && total <= kMaxPackSize;
  if (!ok) *error = platform::DisplayPath(path) + " is 2 GiB or larger";
  std::vector<uint8_t> chunk(kCopyChunk);
  // A 2.5 MiB file goes in chunks of 1 MiB, 1 MiB and 0.5 MiB; a failed read or write ends the
  // loop.
  for (int64_t left = total; ok && left > 0;) {
    uint32_t count = left < kCopyChunk ? uint32_t(left) : kCopyChunk;
    ok = platform::ReadBytes(file, chunk.data(), count);
    if (!ok) *error = "cannot read " + platform::DisplayPath(path);
    ok = ok && output.Write(chunk.data(), count, error);
    left -= count;
  }
  platform::Close(file);
  *size = uint32_t(total);
  return ok;
}

bool WriteDirectoryAndTrailer(PackOutput& output, const std::vector<WrittenMember>& members, uint32_t dataStart,
                              const JcEncoderOptions* encoder, Text* error) {
  std::vector<uint8_t> directory = BuildDirectory(members);
  // The raw length is taken before any swap, so the trailer records both the raw and the stored
  // size.
  uint32_t directorySize = uint32_t(directory.size());
  if (encoder) {
    std::vector<uint8_t> block = JcEncode(directory.data(), directory.size(), *encoder);
    if (!block.empty() && block.size() < directory.size()) directory.swap(block);
  }
  std::vector<uint8_t> trailer = BuildTrailer(directorySize, uint32_t(directory.size()), dataStart);
  return output.Write(directory.data(), directory.size(), error) && output.Write(trailer.data(), trailer.size(), error);
}

std::vector<uint8_t> BuildDirectory(const std::vector<WrittenMember>& members) {
  std::vector<uint8_t> directory;
  // Layout: a member count, then for each member its NUL-terminated name and eight little-endian
  // 32-bit words, with each 64-bit time split low word first.
  AppendLe32(directory, uint32_t(members.size()));
  for (const WrittenMember& member : members) {
    const PackItem& item = *member.item;
    directory.insert(directory.end(), item.name.begin(), item.name.end());
    directory.push_back(0);
    AppendLe32(directory, item.kind);
    AppendLe32(directory, member.size);
    AppendLe32(directory, member.storedSize);
    AppendLe32(directory, member.dataOffset);
    AppendLe32(directory, uint32_t(item.creationTime));
    AppendLe32(directory, uint32_t(item.creationTime >> 32));
    AppendLe32(directory, uint32_t(item.lastWriteTime));
    AppendLe32(directory, uint32_t(item.lastWriteTime >> 32));
  }
  return directory;
}

std::vector<uint8_t> BuildTrailer(uint32_t directorySize, uint32_t directoryStoredSize, uint32_t dataStart) {
  std::vector<uint8_t> trailer;
  AppendLe32(trailer, directorySize);
  AppendLe32(trailer, directoryStoredSize);
  AppendLe32(trailer, dataStart);
  AppendLe32(trailer, kTrailerMagic);
  return trailer;
}

bool WritePack(const Text& outPath, const std::vector<PackItem>& items, const PackWriterOptions& options,
               Text* error) {
  // The file is closed before the rename; on any failure the temporary is removed, so outPath is
  // replaced only by a complete pack.
  Text temporary = outPath + ".part";
  platform::OpenFile* file = platform::CreateForWriting(temporary);
  if (!file) {
    *error = "cannot create " + platform::DisplayPath(temporary);
    return false;
  }
  PackOutput output(file, "pack");
  bool written = WriteMembersAndDirectory(output, items, options, error);
  platform::Close(file);
  if (written && !platform::MoveReplacing(temporary, outPath)) {
    *error = "cannot rename " + platform::DisplayPath(temporary) + " to " + platform::DisplayPath(outPath);
    written = false;
  }
  if (!written) platform::RemoveFile(temporary);
  return written;
}
