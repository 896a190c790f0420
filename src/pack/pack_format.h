// The pack format, shared by the reader in the installer, the writer in the
// tools and the test fixtures.
//
// A pack is read from its end, so it can follow any prefix (an executable
// image) or stand alone. All integers are little-endian; sizes and offsets
// are signed 32-bit values, so a pack stays below 2 GiB.
//
//   [prefix: dataStart bytes, e.g. the setup stub]
//   data region      the members' stored bytes back to back, in directory
//                    order, from file offset dataStart
//   directory block  directoryStoredSize bytes: the directory raw when
//                    directoryStoredSize == directorySize, else one JC block
//   trailer          16 bytes, the last byte of the trailer is the last byte
//                    of the file:
//                      +0  uint32  directorySize (decoded)
//                      +4  uint32  directoryStoredSize
//                      +8  uint32  dataStart (absolute file offset)
//                      +12 "Pack"
//
// The directory, once decoded:
//   +0  uint32  entry count N
//   +4  N records, no padding:
//         name      bytes + NUL, relative, ANSI code page, backslashes
//                   between components; folders end with a backslash
//         kind      uint32  0 folder, 1 file, other: listed, ignored
//         size      uint32  decoded size
//         storedSize uint32 bytes in the data region; == size means raw,
//                   otherwise one JC block with its 10-byte header
//         dataOffset uint32 absolute offset as written (not used to read)
//         creationTime  low, high   FILETIME
//         lastWriteTime low, high   FILETIME
//
// A JC block:
//   +0  "JC"
//   +2  uint32  decoded size
//   +6  uint32  checksum of the decoded bytes (0: not checked)
//   +10 stream, a whole number of little-endian 32-bit words
#pragma once

#include <cstdint>

namespace pack_format {

constexpr uint32_t kTrailerSize = 16;
constexpr uint32_t kTrailerMagic = 0x6B636150;  // "Pack" read as a uint32

constexpr uint32_t kEntryCountSize = 4;
constexpr uint32_t kRecordFixedSize = 32;  // the eight uint32 after the name

constexpr uint32_t kKindFolder = 0;
constexpr uint32_t kKindFile = 1;

constexpr uint32_t kJcHeaderSize = 10;
constexpr uint8_t kJcMagic0 = 'J';
constexpr uint8_t kJcMagic1 = 'C';

// Decoded buffers get this many bytes beyond their size (see the decoder).
constexpr uint32_t kDecodeSlack = 8;

// A long match's length is its gamma code plus a bonus that depends on the
// offset: the shortest distances get the largest, the second band none.
constexpr uint32_t JcLongMatchBonus(uint64_t offset) {
  return offset < 0x80 ? 4 : offset < 0x27F ? 0 : offset < 0x37FF ? 1 : offset < 0x10000 ? 2 : 3;
}

}  // namespace pack_format
