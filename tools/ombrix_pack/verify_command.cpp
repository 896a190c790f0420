/*
 * Runs "verify": opens the pack, reopens its file and walks the directory in order. It checks each
 * member's name, data offset and bounds, and decodes compressed members. A running position tracks
 * where the next member's stored bytes must begin. Each problem prints a line with the member's
 * name, bytes that no member covers are reported at the end, and any problem gives exit code 1.
 */
#include <cstdio>
#include <vector>

#include "commands.h"
#include "pack/jc_decoder.h"
#include "pack/member_name.h"
#include "pack/pack_file.h"
#include "pack/pack_format.h"
#include "platform/files.h"
#include "platform/names.h"
#include "tool_output.h"

namespace {

// Decodes a compressed member; empty when sound, else what is wrong.
Text CheckCompressed(const std::vector<uint8_t>& block, const PackEntry& entry) {
  // A negative announced size means the bytes are not a JC block. The announced size is compared
  // with the directory's size before any decoding.
  int64_t announced = JcAnnouncedSize(block.data(), uint32_t(block.size()));
  if (announced < 0) return "stored bytes are not a JC block";
  if (announced != entry.size) return "JC block announces " + DecimalText(announced) + " bytes, the directory " + DecimalText(entry.size);
  // The output buffer is kDecodeSlack bytes larger than the member, yet the written count must
  // still equal the member's size exactly.
  std::vector<uint8_t> decoded(size_t(entry.size) + pack_format::kDecodeSlack);
  JcResult result = JcDecode(block.data(), uint32_t(block.size()), decoded.data(), uint32_t(decoded.size()));
  switch (result.status) {
    case JcStatus::kOk:
      return result.written == uint32_t(entry.size) ? Text()
                                                    : "decodes to " + DecimalText(result.written) + " bytes, not " + DecimalText(entry.size);
    case JcStatus::kChecksumMismatch: return "checksum does not match";
    case JcStatus::kCorrupt: return "JC stream is corrupt";
    case JcStatus::kBadHeader: return "JC header is bad";
  }
  return Text();
}

// Checks one member whose stored bytes begin at position; empty when sound.
Text CheckMember(platform::OpenFile* pack, const PackEntry& entry, int64_t position, int64_t dataEnd) {
  // The name is checked first, so an unsafe name is reported even for a member without data.
  if (!IsSafeMemberName(entry.name)) return "name would be written outside the destination";
  if (!OwnsStoredBytes(entry)) return entry.storedSize == 0 ? Text() : "stored size " + DecimalText(entry.storedSize) + " for a member without data";
  // Stored bytes must follow one another with no gap, in directory order, starting at
  // PackDataStart.
  if (entry.dataOffset != position) return "data offset " + DecimalText(entry.dataOffset) + ", expected " + DecimalText(position);
  if (StoredBytesEnd(entry, position, dataEnd) < 0) return "stored bytes run past the end of the data region";
  std::vector<uint8_t> stored(size_t(entry.storedSize));
  if (!platform::SeekTo(pack, position) || !platform::ReadBytes(pack, stored.data(), uint32_t(stored.size()))) {
    return "stored bytes cannot be read";
  }
  // Stored bytes exactly as long as the member count as stored raw and are not decoded.
  return entry.storedSize == entry.size ? Text() : CheckCompressed(stored, entry);
}

}  // namespace

int RunVerify(const Arguments& arguments) {
  if (arguments.size() != 1) {
    ReportError("usage: ombrix-pack verify FILE");
    return 2;
  }
  if (!OpenPackForTool(arguments[0])) return 1;
  platform::OpenFile* pack = ReopenPackFile();
  if (!pack) {
    ReportError("cannot read " + platform::DisplayPath(arguments[0]));
    return 1;
  }
  ProgressLine progress;
  int bad = 0;
  int64_t position = PackDataStart();
  int64_t dataEnd = PackDataEnd();
  for (const PackEntry& entry : PackEntries()) {
    progress.Show(position - PackDataStart(), dataEnd - PackDataStart(), platform::NativeNameFromPack(entry.name));
    Text problem = CheckMember(pack, entry, position, dataEnd);
    if (OwnsStoredBytes(entry)) {
      int64_t end = StoredBytesEnd(entry, position, dataEnd);
      // When a member's bytes cannot end inside the data region, the position jumps to the end of
      // the region. Any later member with data then fails the offset check, and the leftover check
      // below finds nothing.
      position = end >= 0 ? end : dataEnd;
    }
    if (!problem.empty()) {
      std::printf("%s\t%s\n", platform::NativeNameFromPack(entry.name).c_str(), problem.c_str());
      ++bad;
    }
  }
  platform::Close(pack);
  // Bytes between the last member's end and the end of the data region count as one problem.
  if (position != dataEnd) {
    std::printf("(data region)\t%lld bytes belong to no member\n", (long long)(dataEnd - position));
    ++bad;
  }
  if (bad) {
    ReportError(DecimalText(bad) + " problem(s) in " + platform::DisplayPath(arguments[0]));
    return 1;
  }
  return 0;
}
