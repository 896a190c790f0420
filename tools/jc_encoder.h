// The JC encoder: turns bytes into one JC block that the installer's decoder
// reads back bit for bit.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

struct JcEncoderOptions {
  int level = 5;  // 1 fastest .. 9 smallest
};

// Encodes size bytes as one JC block: header (with checksum) and stream.
std::vector<uint8_t> JcEncode(const uint8_t* data, size_t size, const JcEncoderOptions& options = {});
