/*
 * Parse feeds the bytes through ParseLine into lines_, one entry per line that holds something.
 * SelectGroup sets selectedGroup_ or a pending group, and Read, KeyNames and Write all work on the
 * index range from GroupStart or WriteStart to GroupEnd. Write first appends a pending group, so a
 * group must be selected before it is read or written. Compose writes every line in one fixed
 * form, so the original spacing and any text after "]" are lost. IniLineNumbers runs ParseLine
 * again to tie each entry to its text line.
 */
#include "config/ini_document.h"

#include <cstring>

#include "base/text_rules.h"

namespace {

bool IsLineEnd(char c) { return c == '\r' || c == '\n'; }

// Reads one line starting at at (before its leading blanks) into line;
// false when the line adds nothing. Leaves at behind the line's end.
bool ParseLine(const char*& at, const char* end, IniLine* line) {
  while (at < end && IsBlank(*at)) ++at;
  const char* start = at;
  while (at < end && !IsLineEnd(*at)) ++at;
  const char* lineEnd = at;
  while (at < end && IsLineEnd(*at)) ++at;
  // Blank-only lines and runs of CR and LF end up here with start equal to lineEnd; the loop above
  // has already swallowed every following empty line.
  if (start == lineEnd) return false;

  if (*start == ';') {
    ++start;
    if (start < lineEnd && *start == ' ') ++start;
    *line = IniLine{IniLineKind::kComment, Text(), Text(start, lineEnd)};
    return true;
  }
  if (*start == '[') {
    // Without "]" the name runs to the line end: "[Info" gives the group "Info".
    const char* nameEnd = ++start;
    while (nameEnd < lineEnd && *nameEnd != ']') ++nameEnd;
    *line = IniLine{IniLineKind::kGroup, Text(start, nameEnd), Text()};
    return true;
  }
  const char* equals = start;
  while (equals < lineEnd && *equals != '=') ++equals;
  // With no "=" the value is empty and the whole trimmed line is the name: "Flag" gives key "Flag"
  // with value "". The value keeps its trailing blanks here; Read trims them.
  const char* value = equals < lineEnd ? equals + 1 : lineEnd;
  while (value < lineEnd && IsBlank(*value)) ++value;
  *line = IniLine{IniLineKind::kKey, WithoutTrailingBlanks(Text(start, equals)), Text(value, lineEnd)};
  return true;
}

}  // namespace

bool IsIniText(const char* bytes, size_t size) {
  bool utf16Mark = size >= 2 && ((uint8_t(bytes[0]) == 0xFF && uint8_t(bytes[1]) == 0xFE) ||
                                 (uint8_t(bytes[0]) == 0xFE && uint8_t(bytes[1]) == 0xFF));
  // The size check spares memchr a zero length, and an empty file counts as INI text. A UTF-8 mark
  // passes, since only the two UTF-16 marks are refused.
  return !utf16Mark && (size == 0 || std::memchr(bytes, 0, size) == nullptr);
}

void IniDocument::Parse(const char* text, size_t size) {
  const char* at = text;
  const char* end = text + size;
  IniLine line;
  while (at < end) {
    // ParseLine always moves at forward, so the loop ends. Lines are appended to any already in
    // the list.
    if (ParseLine(at, end, &line)) lines_.push_back(std::move(line));
  }
}

std::vector<uint32_t> IniLineNumbers(const char* text, size_t size) {
  std::vector<uint32_t> numbers;
  const char* at = text;
  const char* end = text + size;
  const char* counted = text;  // line ends before this point are counted
  uint32_t lineNumber = 1;
  IniLine line;
  while (at < end) {
    for (; counted < at; ++counted) {
      if (*counted == '\n' || (*counted == '\r' && (counted + 1 == end || counted[1] != '\n'))) ++lineNumber;
    }
    if (ParseLine(at, end, &line)) numbers.push_back(lineNumber);
  }
  return numbers;
}

bool IniDocument::SelectGroup(const Text& name) {
  // The old selection is dropped first, so a failed lookup never leaves an earlier group in
  // effect.
  groupPending_ = false;
  pendingGroup_.clear();
  selectedGroup_ = kNoGroup;
  if (name.empty()) return true;
  for (size_t i = 0; i < lines_.size(); ++i) {
    // Only the first group of a name can ever be selected.
    if (lines_[i].kind == IniLineKind::kGroup && EqualIgnoringAsciiCase(lines_[i].name, name)) {
      selectedGroup_ = i;
      return true;
    }
  }
  groupPending_ = true;
  pendingGroup_ = name;
  return false;
}

size_t IniDocument::GroupStart() const { return selectedGroup_ == kNoGroup ? 0 : selectedGroup_ + 1; }

size_t IniDocument::GroupEnd(size_t start) const {
  size_t i = start;
  while (i < lines_.size() && lines_[i].kind != IniLineKind::kGroup) ++i;
  return i;
}

size_t IniDocument::WriteStart() const {
  bool startsWithGroup = !lines_.empty() && lines_[0].kind == IniLineKind::kGroup;
  // For lines "[A]", "x = 1" with no group selected, a write starts at 1 and replaces x. A read
  // starts at 0, where GroupEnd stops at once and finds nothing.
  return selectedGroup_ == kNoGroup && startsWithGroup ? 1 : GroupStart();
}

size_t IniDocument::FindKeyFrom(size_t start, const Text& key) const {
  // With a pending group, lines_.size() reports every key as absent.
  if (groupPending_) return lines_.size();
  size_t end = GroupEnd(start);
  for (size_t i = start; i < end; ++i) {
    if (lines_[i].kind == IniLineKind::kKey && EqualIgnoringAsciiCase(lines_[i].name, key)) return i;
  }
  return lines_.size();
}

bool IniDocument::Read(const Text& key, Text* value) const {
  size_t found = FindKeyFrom(GroupStart(), key);
  if (found == lines_.size()) return false;
  const Text& raw = lines_[found].value;
  *value = WithoutTrailingBlanks(raw);
  return true;
}

std::vector<Text, PlainAllocator<Text>> IniDocument::KeyNames() const {
  std::vector<Text, PlainAllocator<Text>> names;
  size_t start = GroupStart();
  // With a pending group the range is empty; GroupStart alone would point at the lines before the
  // first group.
  size_t end = groupPending_ ? start : GroupEnd(start);
  for (size_t i = start; i < end; ++i) {
    if (lines_[i].kind != IniLineKind::kKey) continue;
    bool seen = false;
    // Each name is checked against every name kept so far, so the first spelling is kept.
    for (const Text& name : names) seen = seen || EqualIgnoringAsciiCase(name, lines_[i].name);
    if (!seen) names.push_back(lines_[i].name);
  }
  return names;
}

void IniDocument::Write(const Text& key, const Text& value) {
  if (groupPending_) {
    // The new group line becomes the selected group. WriteStart and GroupEnd then both give
    // lines_.size(), so the key goes after it.
    lines_.push_back(IniLine{IniLineKind::kGroup, pendingGroup_, Text()});
    selectedGroup_ = lines_.size() - 1;
    groupPending_ = false;
    pendingGroup_.clear();
  }
  size_t start = WriteStart();
  size_t found = FindKeyFrom(start, key);
  if (found < lines_.size()) {
    lines_[found].name = key;
    lines_[found].value = value;
  } else {
    // The key goes before the next group line, which puts it after any comments at the group's
    // end.
    lines_.insert(lines_.begin() + GroupEnd(start), IniLine{IniLineKind::kKey, key, value});
  }
  // This is set even when the same value is written again.
  modified_ = true;
}

Text IniDocument::Compose(bool utf8) const {
  Text out;
  if (utf8) out += "\xEF\xBB\xBF\r\n";
  for (const IniLine& line : lines_) {
    switch (line.kind) {
      case IniLineKind::kGroup:
        out += '[';
        out += line.name;
        out += ']';
        break;
      case IniLineKind::kComment:
        // Parse drops one space after ";", so a comment keeps its text through a read and a write:
        // ";x" comes back as "; x".
        out += "; ";
        out += line.value;
        break;
      case IniLineKind::kKey:
        out += line.name;
        out += " = ";
        out += line.value;
        break;
    }
    out += "\r\n";
  }
  return out;
}
