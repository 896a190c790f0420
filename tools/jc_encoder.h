// The JC encoder: turns bytes into one JC block that the installer's decoder
// reads back bit for bit.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "jc_code_writer.h"

struct JcEncoderOptions {
  int level = 5;  // 1 fastest .. 9 smallest
};

// The largest input one block can hold.
constexpr size_t kJcMaxInputSize = 0x7FFFFFFF;

// Encodes size bytes as one JC block: header (with checksum) and stream.
// Returns an empty vector for inputs above kJcMaxInputSize.
std::vector<uint8_t> JcEncode(const uint8_t* data, size_t size, const JcEncoderOptions& options = {});

// The same, also telling how many codes of each kind the block holds.
std::vector<uint8_t> JcEncode(const uint8_t* data, size_t size, const JcEncoderOptions& options, JcCodeCounts* counts);

// The working memory JcEncode takes for an input of this size, beyond the
// input and the block it returns.
size_t JcEncoderMemory(size_t size, const JcEncoderOptions& options = {});
