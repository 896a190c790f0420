// The open pack: its directory in memory, found from the trailer at the end
// of a file. One pack is open at a time.
#pragma once

#include <cstdint>
#include <vector>

#include "base/text.h"
#include "pack/pack_directory.h"
#include "platform/files.h"

// Called by extraction after each member it wrote.
using PackProgressCallback = void (*)();

// Why the last OpenPack found no usable pack.
enum class PackStatus {
  kOk,
  kNoFile,             // missing or unreadable
  kNoTrailer,          // the file does not end with a trailer and its "Pack" magic
  kBadTrailer,         // the trailer's sizes do not fit the file
  kDirectoryCorrupt,   // the directory block does not decode (or its checksum differs)
  kDirectoryTooShort,  // a record runs past the end of the directory
};

// How the pack's file is opened for reading: by its name, unless the caller
// knows a better way (the installer opens its own file through the system's
// wide-character names, which the ANSI name may not express).
using PackFileOpener = platform::OpenFile* (*)(const Text& fileName);

// Reads the trailer and the directory of the pack at the end of the named
// file and replaces the entry list; the callback and the opener are kept
// for extraction. False, with an empty list, when there is no sound pack
// there.
bool OpenPack(const Text& fileName, PackProgressCallback progress, PackFileOpener opener = platform::OpenForReading);

// The open pack's file, opened again for reading its members; null when it
// cannot be opened.
platform::OpenFile* ReopenPackFile();

// Ends the use of the open pack; the entry list stays until the next OpenPack.
void ClosePack();

const std::vector<PackEntry>& PackEntries();
std::vector<PackEntry>& MutablePackEntries();  // for tools that rename members
const Text& PackFileName();
uint32_t PackDataStart();
// File offset where the directory block begins and the data region ends.
int64_t PackDataEnd();
// Sum of size over all entries of every kind: the progress bar's maximum.
int64_t PackTotalSize();
PackProgressCallback PackProgress();
PackStatus PackOpenStatus();

// Directories larger than this are refused rather than allocated.
constexpr uint32_t kMaxDirectorySize = 64u << 20;
