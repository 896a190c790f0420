/*
 * Reads a package INI file as the installer would, recording the file's line for each document
 * line so problems can be reported where they stand. ParseIniSource strips a UTF-8 mark, rejects
 * text the installer cannot read and flags unmarked UTF-8; the lookups then find keys with the
 * installer's case-insensitive rules and return values with their line numbers.
 */
#include "builder/ini_source.h"

#include "base/text_rules.h"
#include "platform/code_page.h"
#include "platform/files.h"

namespace {

// True when the text holds bytes beyond ASCII and they all form UTF-8
// sequences of two to four bytes.
bool LooksLikeUtf8(const Text& bytes) {
  bool beyondAscii = false;
  for (size_t i = 0; i < bytes.size();) {
    uint8_t lead = uint8_t(bytes[i]);
    // The lead byte sets the sequence length: below 0x80 one byte, C2–DF two, E0–EF three, F0–F4
    // four; any other lead (a continuation byte, C0, C1, F5 and above) gives 0 and rejects the
    // text.
    size_t length = lead < 0x80 ? 1 : lead >= 0xC2 && lead <= 0xDF ? 2 : lead >= 0xE0 && lead <= 0xEF ? 3 : lead >= 0xF0 && lead <= 0xF4 ? 4 : 0;
    if (length == 0 || i + length > bytes.size()) return false;
    for (size_t k = 1; k < length; ++k) {
      if ((uint8_t(bytes[i + k]) & 0xC0) != 0x80) return false;
    }
    beyondAscii = beyondAscii || length > 1;
    i += length;
  }
  // Text that is all ASCII is reported as not UTF-8.
  return beyondAscii;
}

}  // namespace

bool ParseIniSource(const Text& bytes, IniSource* source) {
  // The source is cleared first, so a rejected text leaves an empty document rather than an
  // earlier one.
  source->document = IniDocument();
  source->lineNumbers.clear();
  source->utf8 = bytes.size() > 2 && uint8_t(bytes[0]) == 0xEF && uint8_t(bytes[1]) == 0xBB &&
                 uint8_t(bytes[2]) == 0xBF;
  size_t skip = source->utf8 ? 3 : 0;
  if (!IsIniText(bytes.data() + skip, bytes.size() - skip)) return false;
  // Checked on the whole text and only when no mark is present.
  source->unmarkedUtf8 = !source->utf8 && LooksLikeUtf8(bytes);
  source->document.Parse(bytes.data() + skip, bytes.size() - skip);
  source->lineNumbers = IniLineNumbers(bytes.data() + skip, bytes.size() - skip);
  return true;
}

bool LoadIniSource(const Text& path, IniSource* source) {
  platform::OpenFile* file = platform::OpenForReading(path);
  if (!file) return false;
  int64_t size = platform::SizeOf(file);
  Text bytes;
  // Files from 1 GiB up are refused; an empty file skips ReadBytes and parses as empty text.
  bool read = size >= 0 && size < (int64_t(1) << 30);
  if (read) {
    bytes.resize(size_t(size));
    read = size == 0 || platform::ReadBytes(file, bytes.data(), uint32_t(size));
  }
  platform::Close(file);
  return read && ParseIniSource(bytes, source);
}

long FindIniKey(const IniSource& source, const Text& group, const Text& key) {
  const auto& lines = source.document.lines();
  size_t i = 0;
  if (!group.empty()) {
    while (i < lines.size() && !(lines[i].kind == IniLineKind::kGroup && EqualIgnoringAsciiCase(lines[i].name, group))) ++i;
    if (i == lines.size()) return -1;
    ++i;
  }
  // The search stops at the next group line.
  for (; i < lines.size() && lines[i].kind != IniLineKind::kGroup; ++i) {
    if (lines[i].kind == IniLineKind::kKey && EqualIgnoringAsciiCase(lines[i].name, key)) return long(i);
  }
  return -1;
}

Text IniValueAt(const IniSource& source, long index) {
  if (index < 0) return Text();
  Text value = WithoutTrailingBlanks(source.document.lines()[size_t(index)].value);
  // Values are converted from UTF-8 only when the file was marked.
  return source.utf8 ? platform::AnsiFromUtf8(value) : value;
}

uint32_t IniLineAt(const IniSource& source, long index) {
  // -1 or an index past the recorded lines both give 0.
  return index < 0 || size_t(index) >= source.lineNumbers.size() ? 0 : source.lineNumbers[size_t(index)];
}

Text ReadIniKey(const IniSource& source, const Text& group, const Text& key, const Text& fallback, uint32_t* line) {
  long index = FindIniKey(source, group, key);
  // *line is set even when the key is absent, to 0.
  if (line) *line = IniLineAt(source, index);
  return index < 0 ? fallback : IniValueAt(source, index);
}
