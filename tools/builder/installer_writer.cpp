#include "builder/installer_writer.h"

#include <algorithm>

#include "base/decimal.h"
#include "builder/ordered_work.h"
#include "pack/pack_format.h"
#include "platform/files.h"
#include "platform/names.h"

namespace {

// How many bytes of members the threads may compress ahead of the one that
// is written next: enough to keep every core busy behind a large member,
// little enough to hold the results in memory.
constexpr int64_t kBytesAhead = int64_t(96) << 20;

// A member as it goes into the pack: its size and the bytes stored, or, for
// a file stored raw, nothing yet (it is copied in chunks when written).
struct EncodedMember {
  uint32_t size = 0;
  std::vector<uint8_t> stored;
  bool copyWhenWritten = false;
  Text error;
};

// Runs on a worker thread: the member's JC block when it is smaller than
// its bytes, else the bytes themselves.
void EncodeMember(const InstallerMember& member, const JcEncoderOptions& encoder, EncodedMember* out) {
  const PackItem& item = member.item;
  if (item.kind != pack_format::kKindFile) return;
  if (item.storeRaw && !item.sourcePath.empty()) {
    out->copyWhenWritten = true;
    return;
  }
  std::vector<uint8_t> bytes;
  if (item.sourcePath.empty()) {
    bytes = member.bytes;
  } else if (!ReadWhole(item.sourcePath, &bytes, &out->error)) {
    return;
  }
  out->size = uint32_t(bytes.size());
  if (!item.storeRaw && !bytes.empty()) {
    std::vector<uint8_t> block = JcEncode(bytes.data(), bytes.size(), encoder);
    if (!block.empty() && block.size() < bytes.size()) {
      out->stored.swap(block);
      return;
    }
  }
  out->stored.swap(bytes);
}

class InstallerWriter {
 public:
  InstallerWriter(const InstallerContent& content, const InstallerOptions& options, PackOutput& output)
      : content_(content), options_(options), output_(output) {
    for (const InstallerMember& member : content.setupFiles) all_.push_back(&member);
    for (const InstallerMember& member : content.programFiles) all_.push_back(&member);
    for (const InstallerMember* member : all_) total_ += member->size;
    encoded_.resize(all_.size());
  }

  bool Write(Text* error) {
    uint32_t stubSize = 0;
    if (!CopyFileInto(output_, content_.stubPath, &stubSize, error)) return false;
    std::vector<int64_t> sizes;
    for (const InstallerMember* member : all_) sizes.push_back(std::max<int64_t>(member->size, 1));
    OrderedWork work(sizes, options_.jobs, kBytesAhead,
                     [this](size_t i) { EncodeMember(*all_[i], options_.encoder, &encoded_[i]); });

    std::vector<WrittenMember> outer;
    size_t next = 0;
    for (; next < content_.setupFiles.size(); ++next) {
      work.WaitFor(next);
      if (!WriteMember(next, 0, &outer, error)) return false;
    }
    // setup.pck: a whole pack of its own, its offsets counted from its start.
    int64_t innerStart = output_.position();
    std::vector<WrittenMember> inner;
    for (; next < all_.size(); ++next) {
      work.WaitFor(next);
      if (!WriteMember(next, innerStart, &inner, error)) return false;
    }
    if (!WriteDirectoryAndTrailer(output_, inner, 0, &options_.encoder, error)) return false;

    setupPack_.name = kSetupPackMember;
    setupPack_.kind = pack_format::kKindFile;
    setupPack_.creationTime = setupPack_.lastWriteTime = content_.setupPackTime;
    uint32_t innerSize = uint32_t(output_.position() - innerStart);
    outer.push_back(WrittenMember{&setupPack_, innerSize, innerSize, uint32_t(innerStart)});
    return WriteDirectoryAndTrailer(output_, outer, stubSize, &options_.encoder, error);
  }

 private:
  // Writes member i's stored bytes; its directory record goes to *members,
  // its offset counted from base.
  bool WriteMember(size_t i, int64_t base, std::vector<WrittenMember>* members, Text* error) {
    EncodedMember& encoded = encoded_[i];
    const PackItem& item = all_[i]->item;
    if (!encoded.error.empty()) {
      *error = encoded.error;
      return false;
    }
    WrittenMember written{&item, encoded.size, uint32_t(encoded.stored.size()), uint32_t(output_.position() - base)};
    if (encoded.copyWhenWritten) {
      if (!CopyFileInto(output_, item.sourcePath, &written.size, error)) return false;
      written.storedSize = written.size;
    } else if (!output_.Write(encoded.stored, error)) {
      return false;
    }
    std::vector<uint8_t>().swap(encoded.stored);
    members->push_back(written);
    done_ += all_[i]->size;
    if (options_.progress) options_.progress(options_.progressContext, item.name, done_, total_);
    return true;
  }

  const InstallerContent& content_;
  const InstallerOptions& options_;
  PackOutput& output_;
  std::vector<const InstallerMember*> all_;  // the outer members, then the inner ones
  std::vector<EncodedMember> encoded_;
  PackItem setupPack_;
  int64_t total_ = 0;
  int64_t done_ = 0;
};

// A new file beside outPath that no one else uses.
platform::OpenFile* CreateTemporaryBeside(const Text& outPath, Text* temporary) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    *temporary = outPath + (attempt ? "." + DecimalText(attempt) : Text()) + ".part";
    if (platform::OpenFile* file = platform::CreateNewFile(*temporary)) return file;
    if (platform::FileSize(*temporary) < 0) break;  // not there, but it cannot be made
  }
  return nullptr;
}

}  // namespace

bool WriteInstaller(const Text& outPath, const InstallerContent& content, const InstallerOptions& options,
                    int64_t* installerSize, Text* error) {
  Text temporary;
  platform::OpenFile* file = CreateTemporaryBeside(outPath, &temporary);
  if (!file) {
    *error = "cannot create " + platform::DisplayPath(temporary);
    return false;
  }
  PackOutput output(file, "installer");
  bool written = InstallerWriter(content, options, output).Write(error);
  if (written && !platform::FlushToDisk(file)) {
    *error = "cannot write the installer (disk full?)";
    written = false;
  }
  platform::Close(file);
  if (written && !platform::MoveReplacing(temporary, outPath)) {
    *error = "cannot rename " + platform::DisplayPath(temporary) + " to " + platform::DisplayPath(outPath);
    written = false;
  }
  if (!written) platform::RemoveFile(temporary);
  *installerSize = written ? output.position() : 0;
  return written;
}
