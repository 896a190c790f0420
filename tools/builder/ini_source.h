// An INI file of a package read for checking: the installer's own reader
// over its text, with the line on which each of its lines stands, so that
// a problem can be shown where it is.
#pragma once

#include <cstdint>
#include <vector>

#include "base/text.h"
#include "config/ini_document.h"

struct IniSource {
  Text file;  // as messages name it
  IniDocument document;
  std::vector<uint32_t> lineNumbers;  // one per line of the document
  bool utf8 = false;                  // the text began with the UTF-8 mark
  // Without the mark, but with characters beyond ASCII that all read as
  // UTF-8: most likely UTF-8 text, which the installer would read as ANSI.
  bool unmarkedUtf8 = false;
};

// Reads the text as the installer does: after a UTF-8 mark in UTF-8 mode.
// False for text that the installer does not read (UTF-16, NUL bytes).
bool ParseIniSource(const Text& bytes, IniSource* source);

// Reads the file at path; false when it cannot be read or is no INI text.
bool LoadIniSource(const Text& path, IniSource* source);

// The index in the document's lines of the key as the installer finds it
// (the first key of that name in the first group of that name, both without
// regard to case), or -1.
long FindIniKey(const IniSource& source, const Text& group, const Text& key);

// The line's value as the installer reads it: without trailing blanks, in
// the ANSI code page.
Text IniValueAt(const IniSource& source, long index);

// The file's line number of a line of the document; 0 for -1.
uint32_t IniLineAt(const IniSource& source, long index);

// The value of a key, or the fallback when it is absent; *line gets the
// key's line number (0 when absent).
Text ReadIniKey(const IniSource& source, const Text& group, const Text& key, const Text& fallback = Text(),
                uint32_t* line = nullptr);
