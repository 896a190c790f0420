// The INI files the installer reads and writes: "setup.ini", the language
// files, "uninstall.dat" and the INI entries of tasks. One file is open at a
// time: IniOpen, then any number of IniSelectGroup, reads and writes, then
// IniClose, which writes the whole file back when something was written.
//
// A file that begins with EF BB BF is read in UTF-8 mode: names given by the
// caller are compared in UTF-8, values come back in the ANSI code page and
// written keys and values are stored in UTF-8.
#pragma once

#include <cstdint>
#include <vector>

#include "base/text.h"

// Closes any open file (writing it back when modified) and reads the named
// one. False when it does not exist or cannot be read; reads then give their
// defaults and writes create the file at IniClose when it did not exist. A
// file that is UTF-16 text or holds a NUL byte counts as unreadable: it is
// never rewritten.
bool IniOpen(const Text& path);

// Selects a group by name, without regard to the case of ASCII letters. The
// empty name selects the lines before the first group. False when there is
// no such group: reads then find nothing and the first write appends it.
bool IniSelectGroup(const Text& group);

// The value of a key of the selected group without its trailing blanks, or
// the default when the key is absent (a key present with an empty value
// gives the empty text).
Text IniReadString(const Text& key, const Text& fallback = Text());

// The names of the selected group's keys in file order, each once; none
// while the group is missing.
std::vector<Text, PlainAllocator<Text>> IniReadKeyNames();

// The value as a decimal number (leading white space, optional sign, digits
// up to the first other character; no digits read as 0), or the default
// when the key is absent.
int32_t IniReadNumber(const Text& key, int32_t fallback);

// Replaces the value of the key in the selected group, or adds the key at the
// end of the group.
void IniWriteString(const Text& key, const Text& value);
void IniWriteNumber(const Text& key, int32_t value);

// The same for names written as literals: the texts are made here rather
// than at each of the many calls.
bool IniSelectGroup(const char* group);
Text IniReadString(const char* key);
Text IniReadString(const char* key, const char* fallback);
Text IniReadString(const char* key, const Text& fallback);
int32_t IniReadNumber(const char* key, int32_t fallback);
void IniWriteString(const char* key, const Text& value);
void IniWriteNumber(const char* key, int32_t value);

// Writes the file back when something was written, then forgets it. The new
// content goes to a temporary file beside it that replaces the old file only
// once it is complete. Where that cannot be done (another program holds the
// file open without letting it be replaced, the temporary name would be too
// long, no file may be made beside it), the file is rewritten in place. In
// either way a failure never leaves a damaged or shortened file behind.
// False when something was written but could not be put into the file.
bool IniClose();

// For tests: faults that a write-back meets, as a full or failing disk
// would cause them.
struct IniWriteFaults {
  int64_t temporaryFileBytes = -1;  // the disk fills up after this many bytes of the temporary file (-1: never)
  bool noRoomToLengthen = false;    // the file cannot be made longer in place
  int64_t inPlaceBytes = -1;        // a write in place fails after this many bytes (-1: never)
};
void SetIniWriteFaultsForTesting(const IniWriteFaults& faults);
