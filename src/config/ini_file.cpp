#include "config/ini_file.h"

#include "base/byte_buffer.h"
#include "base/decimal.h"
#include "config/ini_document.h"
#include "platform/code_page.h"
#include "platform/files.h"

namespace {

// Files larger than this are not INI files; they are never read or rewritten.
constexpr int64_t kMaxIniFileSize = 64 << 20;

struct IniFileState {
  Text path;
  bool read = false;     // the file existed and was read
  bool missing = false;  // there was no file or folder of that name
  bool utf8 = false;     // the file began with EF BB BF
  IniDocument document;
};

IniFileState current;
int64_t writeLimit = -1;

// Reads the whole file into bytes; false when it cannot be read.
bool ReadWholeFile(const Text& path, ByteBuffer* bytes) {
  platform::OpenFile* file = platform::OpenForReading(path);
  if (!file) return false;
  int64_t size = platform::SizeOf(file);
  bool read = size >= 0 && size <= kMaxIniFileSize && bytes->Allocate(size_t(size)) &&
              platform::ReadBytes(file, bytes->data(), uint32_t(size));
  platform::Close(file);
  return read;
}

// Writes the bytes into a new file; false when not all of them arrived.
bool WriteNewFile(const Text& path, const Text& bytes) {
  platform::OpenFile* file = platform::CreateForWriting(path);
  if (!file) return false;
  uint32_t count = uint32_t(bytes.size());
  if (writeLimit >= 0 && writeLimit < int64_t(count)) count = uint32_t(writeLimit);
  bool written = platform::WriteBytes(file, bytes.data(), count) && count == bytes.size() &&
                 platform::FlushToDisk(file);
  platform::Close(file);
  return written;
}

// Puts the new content in place of the file only once it is complete on
// disk beside it, so that a failure part-way leaves the old file as it was.
void WriteBack(const Text& path, const Text& content) {
  Text temporary = path + ".ombrix-new";
  bool replaced = WriteNewFile(temporary, content) &&
                  (platform::FileSize(path) >= 0 ? platform::ReplaceExistingFile(path, temporary)
                                                 : platform::MoveReplacing(temporary, path));
  if (!replaced) platform::RemoveFile(temporary);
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
  current.read = true;
  const char* text = reinterpret_cast<const char*>(bytes.data());
  size_t size = bytes.size();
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

int32_t IniReadNumber(const Text& key, int32_t fallback) {
  Text value;
  if (!current.document.Read(InFileEncoding(key), &value)) return fallback;
  return ParseDecimal(value);
}

void IniWriteString(const Text& key, const Text& value) {
  current.document.Write(InFileEncoding(key), InFileEncoding(value));
}

void IniWriteNumber(const Text& key, int32_t value) { IniWriteString(key, DecimalText(value)); }

namespace {

// Only a file that was read and may be written is replaced, and only a
// missing one is created: a file that exists but could not be read must not
// give way to what the caller wrote. Most files are only read, so the right
// to write is asked only here.
bool MayWriteBack() {
  if (current.path.empty()) return false;
  return current.read ? platform::IsWritableFile(current.path) : current.missing;
}

}  // namespace

void IniClose() {
  if (current.document.modified() && MayWriteBack()) WriteBack(current.path, current.document.Compose(current.utf8));
  current = IniFileState();
}

void SetIniWriteLimitForTesting(int64_t bytes) { writeLimit = bytes; }
