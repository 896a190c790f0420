#include "config/ini_file.h"

#include "base/byte_buffer.h"
#include "base/decimal.h"
#include "config/ini_document.h"
#include "platform/code_page.h"
#include "platform/files.h"

namespace {

// Files larger than this are not INI files; they are never read or rewritten.
constexpr int64_t kMaxIniFileSize = 64 << 20;

// The new content is written beside the old file under this name first.
constexpr char kTemporarySuffix[] = ".ombrix-new";

// Another program may hold the file for a moment (a scanner, an indexer):
// a step it prevents is tried again after each of these waits.
constexpr uint32_t kRetryWaits[] = {20, 80, 200};

struct IniFileState {
  Text path;
  bool read = false;     // the file existed and was read
  bool missing = false;  // there was no file or folder of that name
  bool utf8 = false;     // the file began with EF BB BF
  IniDocument document;
};

IniFileState current;
IniWriteFaults faults;

// Reads the rest of an open file; false when it cannot be read.
bool ReadOpenFile(platform::OpenFile* file, ByteBuffer* bytes) {
  int64_t size = platform::SizeOf(file);
  return size >= 0 && size <= kMaxIniFileSize && bytes->Allocate(size_t(size)) &&
         platform::ReadBytes(file, bytes->data(), uint32_t(size));
}

bool ReadWholeFile(const Text& path, ByteBuffer* bytes) {
  platform::OpenFile* file = platform::OpenForReading(path);
  if (!file) return false;
  bool read = ReadOpenFile(file, bytes);
  platform::Close(file);
  return read;
}

// Does a step again while another program holds the file.
template <class Step>
platform::FileOutcome Retrying(Step step) {
  platform::FileOutcome outcome = step();
  for (uint32_t wait : kRetryWaits) {
    if (outcome != platform::FileOutcome::kBusy) break;
    platform::WaitMilliseconds(wait);
    outcome = step();
  }
  return outcome;
}

// Writes the bytes over the file from its start, cuts it behind them and
// waits until they are on the disk. A fault limit lets only its number of
// bytes through.
bool WriteFromStart(platform::OpenFile* file, const void* bytes, size_t size, int64_t faultLimit) {
  uint32_t count = uint32_t(size);
  if (faultLimit >= 0 && faultLimit < int64_t(count)) count = uint32_t(faultLimit);
  return platform::SeekTo(file, 0) && platform::WriteBytes(file, bytes, count) && count == size &&
         platform::SetFileLength(file, int64_t(size)) && platform::FlushToDisk(file);
}

// The safe way: the new content is complete on the disk beside the file
// before it takes the file's place, so that a failure part-way leaves the
// old file as it was. False when the temporary name would be too long, no
// file may be made beside it, or the old file cannot be replaced; no
// temporary file stays behind.
bool PlaceThroughTemporary(const Text& path, const Text& content, bool exists) {
  Text temporary = path + kTemporarySuffix;
  if (temporary.size() > platform::kLongestPath) return false;
  platform::OpenFile* file = platform::CreateForWriting(temporary);
  if (!file) return false;
  bool written = WriteFromStart(file, content.data(), content.size(), faults.temporaryFileBytes);
  platform::Close(file);
  bool placed = false;
  if (written && exists) {
    auto replace = [&] { return platform::ReplaceExistingFile(path, temporary); };
    placed = Retrying(replace) == platform::FileOutcome::kDone;
  } else if (written) {
    placed = platform::MoveReplacing(temporary, path);
  }
  if (!placed) platform::RemoveFile(temporary);
  return placed;
}

// Makes room for the new content before any byte of the old one changes,
// so that a full disk fails here.
bool LengthenFor(platform::OpenFile* file, size_t oldSize, size_t newSize) {
  if (newSize <= oldSize) return true;
  return !faults.noRoomToLengthen && platform::SetFileLength(file, int64_t(newSize));
}

// The way for a file that cannot be replaced: it is rewritten in place,
// which works while another program holds it open sharing writes. A write
// that fails part-way puts the old bytes back.
bool RewriteInPlace(const Text& path, const Text& content) {
  platform::OpenFile* file = platform::OpenForRewriting(path);
  if (!file) return false;
  ByteBuffer old;
  bool written = false;
  if (ReadOpenFile(file, &old) && LengthenFor(file, old.size(), content.size())) {
    written = WriteFromStart(file, content.data(), content.size(), faults.inPlaceBytes);
    if (!written) WriteFromStart(file, old.data(), old.size(), -1);
  }
  platform::Close(file);
  return written;
}

// A new file that could not be made through a temporary one is written
// directly; one that fails part-way is removed again.
bool CreateDirectly(const Text& path, const Text& content) {
  platform::OpenFile* file = platform::CreateNewFile(path);
  if (!file) return false;
  bool written = WriteFromStart(file, content.data(), content.size(), faults.inPlaceBytes);
  platform::Close(file);
  if (!written) platform::RemoveFile(path);
  return written;
}

// True when the new content is in place.
bool WriteBack(const Text& path, const Text& content) {
  bool exists = platform::FileSize(path) >= 0;
  if (PlaceThroughTemporary(path, content, exists)) return true;
  return exists ? RewriteInPlace(path, content) : CreateDirectly(path, content);
}

Text InFileEncoding(const Text& text) { return current.utf8 ? platform::Utf8FromAnsi(text) : text; }

}  // namespace

bool IniOpen(const Text& path) {
  IniClose();
  current.path = path;
  ByteBuffer bytes;
  if (!ReadWholeFile(path, &bytes)) {
    current.missing = platform::FileSize(path) < 0 && !platform::IsFolder(path);
    return false;
  }
  const char* text = reinterpret_cast<const char*>(bytes.data());
  size_t size = bytes.size();
  // A write would turn such a file into a mix of its own bytes and ANSI text.
  if (!IsIniText(text, size)) return false;
  current.read = true;
  if (size > 2 && uint8_t(text[0]) == 0xEF && uint8_t(text[1]) == 0xBB && uint8_t(text[2]) == 0xBF) {
    current.utf8 = true;
    text += 3;
    size -= 3;
  }
  current.document.Parse(text, size);
  return true;
}

bool IniSelectGroup(const Text& group) { return current.document.SelectGroup(InFileEncoding(group)); }

Text IniReadString(const Text& key, const Text& fallback) {
  Text value;
  if (!current.document.Read(InFileEncoding(key), &value)) return fallback;
  return current.utf8 ? platform::AnsiFromUtf8(value) : value;
}

std::vector<Text, PlainAllocator<Text>> IniReadKeyNames() {
  std::vector<Text, PlainAllocator<Text>> names;
  for (const Text& name : current.document.KeyNames()) {
    names.push_back(current.utf8 ? platform::AnsiFromUtf8(name) : name);
  }
  return names;
}

int32_t IniReadNumber(const Text& key, int32_t fallback) {
  Text value;
  if (!current.document.Read(InFileEncoding(key), &value)) return fallback;
  return ParseDecimal(value);
}

void IniWriteString(const Text& key, const Text& value) {
  current.document.Write(InFileEncoding(key), InFileEncoding(value));
}

void IniWriteNumber(const Text& key, int32_t value) { IniWriteString(key, DecimalText(value)); }

bool IniSelectGroup(const char* group) { return IniSelectGroup(Text(group)); }
Text IniReadString(const char* key) { return IniReadString(Text(key), Text()); }
Text IniReadString(const char* key, const char* fallback) { return IniReadString(Text(key), Text(fallback)); }
Text IniReadString(const char* key, const Text& fallback) { return IniReadString(Text(key), fallback); }
int32_t IniReadNumber(const char* key, int32_t fallback) { return IniReadNumber(Text(key), fallback); }
void IniWriteString(const char* key, const Text& value) { IniWriteString(Text(key), value); }
void IniWriteNumber(const char* key, int32_t value) { IniWriteNumber(Text(key), value); }

namespace {

// Only a file that was read and may be written is replaced, and only a
// missing one is created: a file that exists but could not be read must not
// give way to what the caller wrote. Most files are only read, so the right
// to write is asked only here.
bool MayWriteBack() {
  if (current.path.empty()) return false;
  if (!current.read) return current.missing;
  auto check = [] { return platform::CheckWritableFile(current.path); };
  return Retrying(check) == platform::FileOutcome::kDone;
}

}  // namespace

bool IniClose() {
  bool written = true;
  if (current.document.modified()) {
    written = MayWriteBack() && WriteBack(current.path, current.document.Compose(current.utf8));
  }
  current = IniFileState();
  return written;
}

void SetIniWriteFaultsForTesting(const IniWriteFaults& writeFaults) { faults = writeFaults; }
