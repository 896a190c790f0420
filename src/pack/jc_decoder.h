// Decoding of JC blocks, the compressed items of a pack.
#pragma once

#include <cstdint>

// How a JC block decoded.
enum class JcStatus {
  kOk,                // the stream ended with its end code, checksum (if any) matched
  kBadHeader,         // too short for a header, no "JC" magic, or a size the buffer cannot take
  kCorrupt,           // the stream breaks a rule of the format (see jc_decoder.cpp)
  kChecksumMismatch,  // decoded, but the checksum of the decoded bytes differs
};

struct JcResult {
  JcStatus status;
  uint32_t written;  // bytes written before the stream ended or broke
};

// The checksum that guards the decoded bytes of a JC block: 0 for fewer than
// 4 bytes; otherwise the bytes are taken as little-endian 32-bit words, the
// last one ending at the last byte (so it may overlap the word before it).
uint32_t JcChecksum(const uint8_t* buffer, uint32_t length);

// The decoded size a JC block announces, or -1 without a complete header.
int64_t JcAnnouncedSize(const uint8_t* block, uint32_t blockSize);

// Decodes the JC block of blockSize bytes into destination, which holds
// capacity bytes and must be zero-filled and at least the announced size + 8
// (the 8 bytes of slack let matches be copied a word at a time). Reads and
// writes stay inside both buffers whatever the bytes; bytes not produced by
// the stream are left zero.
JcResult JcDecode(const uint8_t* block, uint32_t blockSize, uint8_t* destination, uint32_t capacity);

// The classic interface: the number of bytes written, or 0 when the block
// fails to decode or its checksum does not match. Null pointers yield 0.
int32_t JcDecompress(const uint8_t* block, uint32_t blockSize, uint8_t* destination, uint32_t capacity);
