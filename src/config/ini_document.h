// An INI file's text as an ordered list of lines, and the rules for finding,
// changing and writing them. No files here: the file layer reads the bytes,
// hands them over, and writes back what Compose gives.
//
// Syntax, line by line (spaces and tabs before a line are skipped):
//   ; text          a comment; one space after ";" is not part of the text
//   [name] rest     a group; the name runs to the first "]" and is not
//                   trimmed; whatever follows the "]" is dropped
//   key = value     a key; the name runs to the first "=" without trailing
//                   blanks, the value starts after the blanks behind "=";
//                   a line without "=" is a key with an empty value
// A line ends at CR or LF; empty lines vanish. There is no quoting.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "base/text.h"

enum class IniLineKind : uint8_t { kGroup, kComment, kKey };

struct IniLine {
  IniLineKind kind;
  Text name;   // group or key name
  Text value;  // key value or comment text
};

class IniDocument {
 public:
  // Appends the lines of the text to the list.
  void Parse(const char* text, size_t size);

  // Selects the first group of that name (ASCII letters without regard to
  // case); the empty name selects the lines before the first group. A
  // missing group becomes pending: nothing is found in it, and the first
  // write appends it at the end.
  bool SelectGroup(const Text& name);

  // The value of the first key of that name in the selected group, without
  // trailing blanks. False when there is none.
  bool Read(const Text& key, Text* value) const;

  // The names of the selected group's keys in file order, each once (the
  // first spelling of names equal but for the case of ASCII letters).
  std::vector<Text, PlainAllocator<Text>> KeyNames() const;

  // Replaces the key's value (the name takes the caller's spelling), or adds
  // the key after the last line of the selected group. With no group
  // selected, a write looks in and adds to the run of lines from the first
  // line to the next group line: in a file that starts with a group line,
  // that is the first group, so that writing the key again replaces it.
  void Write(const Text& key, const Text& value);

  // The whole file as it is written back: the UTF-8 mark and a line end
  // first in UTF-8 mode, then every line followed by CR LF.
  Text Compose(bool utf8) const;

  bool modified() const { return modified_; }
  const std::vector<IniLine, PlainAllocator<IniLine>>& lines() const { return lines_; }

 private:
  // Index of the first line the selected group holds.
  size_t GroupStart() const;
  // Index of the first line a write looks at: as for reading, but with no
  // group selected in a file that starts with a group line, the first line
  // inside that group.
  size_t WriteStart() const;
  // Index of the first line after the group that starts at index start.
  size_t GroupEnd(size_t start) const;
  // Index of the first key line of that name from start to the end of its
  // group, or lines_.size() when there is none.
  size_t FindKeyFrom(size_t start, const Text& key) const;

  std::vector<IniLine, PlainAllocator<IniLine>> lines_;
  size_t selectedGroup_ = kNoGroup;  // index of the selected group line
  Text pendingGroup_;
  bool groupPending_ = false;
  bool modified_ = false;

  static constexpr size_t kNoGroup = size_t(-1);
};

// For messages about a file: the number (from 1) of the text line on which
// each line that Parse adds to the list stands, in the list's order. CR LF,
// LF and CR each end one text line.
std::vector<uint32_t> IniLineNumbers(const char* text, size_t size);

// False for bytes this reader must neither read nor rewrite: UTF-16 text
// (a byte-order mark FF FE or FE FF) and anything else holding a NUL byte.
bool IsIniText(const char* bytes, size_t size);
