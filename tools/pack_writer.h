// Writing packs: the members' stored bytes, the directory and the trailer,
// optionally behind a stub executable.
#pragma once

#include <cstdint>
#include <vector>

#include "base/text.h"
#include "jc_encoder.h"
#include "platform/files.h"

// One member to be written.
struct PackItem {
  Text name;        // as stored: ANSI, backslashes, folders end with one
  uint32_t kind = 0;
  Text sourcePath;  // the file whose bytes the member gets (files only)
  uint64_t creationTime = 0;   // FILETIME
  uint64_t lastWriteTime = 0;  // FILETIME
  bool storeRaw = false;       // never try to compress this member
};

struct PackWriterOptions {
  Text stubPath;        // written in front of the pack; empty for a stand-alone pack
  bool store = false;   // store every member and the directory raw
  JcEncoderOptions encoder;
  // Called before each member is packed, with the bytes done so far.
  void (*progress)(void* context, const PackItem& item, int64_t done, int64_t total) = nullptr;
  void* progressContext = nullptr;
};

// Writes the pack to outPath. The file is written under a temporary name
// and renamed only when complete, so a failure leaves no half pack behind.
// On failure returns false and a one-line reason in *error.
bool WritePack(const Text& outPath, const std::vector<PackItem>& items, const PackWriterOptions& options,
               Text* error);

// The directory bytes for entries with these sizes, as the reader parses them.
struct WrittenMember {
  const PackItem* item;
  uint32_t size;
  uint32_t storedSize;
  uint32_t dataOffset;
};
std::vector<uint8_t> BuildDirectory(const std::vector<WrittenMember>& members);

// A file's bytes, for a member; false with a one-line reason when it cannot
// be read or is too large for a pack.
bool ReadWhole(const Text& path, std::vector<uint8_t>* bytes, Text* error);

// The output file of a pack and where it stands in it. `what` names it in
// messages ("pack", "installer").
class PackOutput {
 public:
  PackOutput(platform::OpenFile* file, const char* what) : file_(file), what_(what) {}
  // False, with a one-line reason, when the file cannot take the bytes or
  // the pack would outgrow its 32-bit offsets.
  bool Write(const void* bytes, size_t count, Text* error);
  bool Write(const std::vector<uint8_t>& bytes, Text* error) { return Write(bytes.data(), bytes.size(), error); }
  int64_t position() const { return position_; }

 private:
  platform::OpenFile* file_;
  const char* what_;
  int64_t position_ = 0;
};

// Copies a file through the output in chunks (members stored raw and the
// stub), so large files need no large buffer; *size gets its length.
bool CopyFileInto(PackOutput& output, const Text& path, uint32_t* size, Text* error);

// Writes the directory of these members, as one JC block when an encoder is
// given and the block is smaller, then the trailer.
bool WriteDirectoryAndTrailer(PackOutput& output, const std::vector<WrittenMember>& members, uint32_t dataStart,
                              const JcEncoderOptions* encoder, Text* error);

// The 16-byte trailer.
std::vector<uint8_t> BuildTrailer(uint32_t directorySize, uint32_t directoryStoredSize, uint32_t dataStart);
