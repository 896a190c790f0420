// Decodes arbitrary bytes as a JC block into a buffer of exactly the size
// the block announces plus the slack, as the installer does.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "pack/jc_decoder.h"
#include "pack/pack_format.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 0x7FFFFFFF) return 0;
  int64_t announced = JcAnnouncedSize(data, uint32_t(size));
  if (announced < 0 || announced > (256 << 10)) return 0;  // larger outputs only cost time
  // Exact-size copies, so the sanitizer sees any access outside them.
  uint8_t* block = static_cast<uint8_t*>(std::malloc(size));
  std::memcpy(block, data, size);
  uint32_t capacity = uint32_t(announced) + pack_format::kDecodeSlack;
  uint8_t* out = static_cast<uint8_t*>(std::calloc(capacity, 1));
  JcResult result = JcDecode(block, uint32_t(size), out, capacity);
  if (result.written > announced) std::abort();
  for (uint32_t i = result.written; i < capacity; ++i) {
    if (out[i]) std::abort();  // nothing beyond the output
  }
  std::free(out);
  std::free(block);
  return 0;
}
