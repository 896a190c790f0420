#include "pack/extraction.h"

#include <vector>

#include "base/bar_list.h"
#include "base/byte_buffer.h"
#include "base/path_text.h"
#include "pack/jc_decoder.h"
#include "pack/member_name.h"
#include "pack/pack_file.h"
#include "pack/pack_format.h"
#include "platform/files.h"
#include "platform/folders.h"

namespace {

// Raw members are copied through a buffer of this size, so memory stays
// small whatever the size of a member.
constexpr uint32_t kCopyChunk = 256 * 1024;

ExtractionHooks hooks;
size_t currentMember = 0;  // the cursor over the open pack's entry list
int64_t progressValue = 0;

// One run of ExtractPack: the pack file, read front to back, and the tally.
struct ExtractionRun {
  platform::OpenFile* pack = nullptr;
  int64_t position = 0;  // where the current member's stored bytes begin
  int64_t dataEnd = 0;   // the data region ends where the directory begins
  int notWritten = 0;
};

const PackEntry& CurrentEntry() { return PackEntries()[currentMember]; }

platform::OpenFile* CreateMemberFile(const Text& path) {
  platform::OpenFile* file = platform::CreateForWriting(path);
  if (!file && hooks.retryAfterLogIn && hooks.retryAfterLogIn()) file = platform::CreateForWriting(path);
  return file;
}

// Gives a written file its recorded times and closes it.
void FinishMemberFile(platform::OpenFile* file, const PackEntry& entry) {
  platform::SetTimes(file, entry.creationTime, entry.lastWriteTime);
  platform::Close(file);
}

bool WriteEmptyFile(const Text& path, const PackEntry& entry) {
  platform::OpenFile* file = CreateMemberFile(path);
  if (!file) return false;
  FinishMemberFile(file, entry);
  return true;
}

// Passes the current member's stored bytes: returns where they begin and
// moves the position behind them. False in *inside when they do not lie
// within the data region; nothing behind such a member can be read.
int64_t ConsumeStoredBytes(ExtractionRun& run, const PackEntry& entry, bool* inside) {
  int64_t start = run.position;
  int64_t end = StoredBytesEnd(entry, start, run.dataEnd);
  *inside = end >= 0;
  run.position = *inside ? end : run.dataEnd;
  return start;
}

// Copies a raw member from the pack to its file in chunks. A copy that
// breaks off leaves no partial file behind.
bool WriteRawMember(platform::OpenFile* pack, int64_t start, const Text& path, const PackEntry& entry) {
  uint32_t size = uint32_t(entry.size);
  ByteBuffer chunk;
  if (!chunk.Allocate(size < kCopyChunk ? size : kCopyChunk)) return false;
  platform::OpenFile* file = CreateMemberFile(path);
  if (!file) return false;
  bool copied = platform::SeekTo(pack, start);
  for (uint32_t left = size; copied && left > 0;) {
    uint32_t count = left < chunk.size() ? left : uint32_t(chunk.size());
    copied = platform::ReadBytes(pack, chunk.data(), count) && platform::WriteBytes(file, chunk.data(), count);
    left -= count;
  }
  if (!copied) {
    platform::Close(file);
    platform::RemoveFile(path);
    return false;
  }
  FinishMemberFile(file, entry);
  return true;
}

// Decodes a compressed member completely before its file is touched, so a
// block that is corrupt or fails its checksum leaves an existing file as it
// was.
bool WriteCompressedMember(platform::OpenFile* pack, int64_t start, const Text& path, const PackEntry& entry) {
  uint32_t storedSize = uint32_t(entry.storedSize);
  uint32_t size = uint32_t(entry.size);
  ByteBuffer block, decoded;
  if (!block.Allocate(storedSize) || !decoded.Allocate(size_t(size) + pack_format::kDecodeSlack) ||
      !platform::SeekTo(pack, start) || !platform::ReadBytes(pack, block.data(), storedSize)) {
    return false;
  }
  JcResult result = JcDecode(block.data(), storedSize, decoded.data(), uint32_t(decoded.size()));
  if (result.status != JcStatus::kOk || result.written != size) return false;
  platform::OpenFile* file = CreateMemberFile(path);
  if (!file) return false;
  bool written = platform::WriteBytes(file, decoded.data(), size);
  FinishMemberFile(file, entry);
  if (!written) platform::RemoveFile(path);
  return written;
}

// Handles the current member: consumes its stored bytes and, when write is
// true, writes its file. Returns false only when write is false and the
// member has data.
void Report(const PackEntry& entry, MemberOutcome outcome) {
  if (hooks.memberDone) hooks.memberDone(entry.name, outcome);
}

bool ExtractMember(ExtractionRun& run, const Text& destination, bool write) {
  const PackEntry& entry = CurrentEntry();
  Text path = destination + entry.name;
  if (!OwnsStoredBytes(entry)) {  // empty files
    if (!write) {
      Report(entry, MemberOutcome::kKept);
      return true;
    }
    bool written = WriteEmptyFile(path, entry);
    if (!written) ++run.notWritten;
    Report(entry, written ? MemberOutcome::kWritten : MemberOutcome::kNotWritten);
    return true;
  }
  bool inside = false;
  int64_t start = ConsumeStoredBytes(run, entry, &inside);
  if (!write) {
    Report(entry, MemberOutcome::kKept);
    return false;
  }
  bool written = false;
  if (inside) {
    written = entry.storedSize == entry.size ? WriteRawMember(run.pack, start, path, entry)
                                             : WriteCompressedMember(run.pack, start, path, entry);
  }
  if (!written) ++run.notWritten;
  Report(entry, written ? MemberOutcome::kWritten : MemberOutcome::kNotWritten);
  // The progress display also keeps the window it lives in painted.
  if (PackProgressCallback progress = PackProgress()) progress();
  return true;
}

// A member whose name would leave the destination: its stored bytes are
// passed over so the members behind it stay in place.
void SkipUnsafeMember(ExtractionRun& run) {
  const PackEntry& entry = CurrentEntry();
  ++run.notWritten;
  Report(entry, MemberOutcome::kUnsafeName);
  if (!OwnsStoredBytes(entry)) return;
  bool inside = false;
  ConsumeStoredBytes(run, entry, &inside);
}

}  // namespace

void SetExtractionHooks(const ExtractionHooks& newHooks) { hooks = newHooks; }

const ExtractionHooks& CurrentExtractionHooks() { return hooks; }

bool ExtractPack(const Text& destination, const Text& excludedExtensions, int* membersNotWritten) {
  bool result = true;
  if (membersNotWritten) *membersNotWritten = 0;
  int excludedCount = CountBarItems(excludedExtensions);
  Text folder = destination;
  if (folder.empty() || folder.back() != '\\') folder += '\\';

  ExtractionRun run;
  run.pack = ReopenPackFile();
  if (!run.pack) return result;
  run.position = PackDataStart();
  run.dataEnd = PackDataEnd();

  const std::vector<PackEntry>& entries = PackEntries();
  for (currentMember = 0; currentMember < entries.size(); ++currentMember) {
    const PackEntry& entry = entries[currentMember];
    if (entry.kind != pack_format::kKindFolder && entry.kind != pack_format::kKindFile) continue;
    if (!IsSafeMemberName(entry.name)) {
      SkipUnsafeMember(run);
      continue;
    }
    if (entry.kind == pack_format::kKindFolder) {
      EnsureFolderPath(folder + entry.name);
      continue;
    }
    bool write = !HasExcludedExtension(entry.name, excludedExtensions, excludedCount);
    if (!write && platform::FilePresent(folder + entry.name)) {
      if (!ExtractMember(run, folder, false)) result = false;
    } else {
      EnsureFolderPath(folder + FolderPart(entry.name));
      ExtractMember(run, folder, true);
    }
  }
  platform::Close(run.pack);
  if (membersNotWritten) *membersNotWritten = run.notWritten;
  return result;
}

void EnsureFolderPath(const Text& path) {
  // Most members land in a folder that is there already.
  if (!platform::IsFolder(path)) platform::MakeFolderPath(path);
}

void AddPackProgress() {
  progressValue += CurrentEntry().size;
  if (hooks.showProgress) hooks.showProgress(progressValue);
}

int64_t PackProgressValue() { return progressValue; }

void ResetPackProgress() { progressValue = 0; }
