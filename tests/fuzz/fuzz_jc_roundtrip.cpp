// Encodes arbitrary bytes and decodes the block: the bytes must come back.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "jc_encoder.h"
#include "pack/jc_decoder.h"
#include "pack/pack_format.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > (1 << 20)) return 0;
  JcEncoderOptions options;
  // The first byte also picks the level, from 1 to 9: a first byte of 200 gives 1 + 200 % 9 = 3.
  // An empty input has no byte to read and uses 5.
  options.level = size ? 1 + data[0] % 9 : 5;
  std::vector<uint8_t> block = JcEncode(data, size, options);
  std::vector<uint8_t> out(size + pack_format::kDecodeSlack);
  JcResult result = JcDecode(block.data(), uint32_t(block.size()), out.data(), uint32_t(out.size()));
  // A status other than kOk, a length other than size, or any differing byte aborts; memcmp runs
  // only when size is not 0.
  if (result.status != JcStatus::kOk || result.written != size || (size && std::memcmp(out.data(), data, size))) {
    std::abort();
  }
  return 0;
}
