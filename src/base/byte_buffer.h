// ByteBuffer: a zero-filled block of memory whose allocation may fail
// without ending the process, for buffers whose size comes from a file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>

class ByteBuffer {
 public:
  ByteBuffer() = default;
  ByteBuffer(const ByteBuffer&) = delete;
  ByteBuffer& operator=(const ByteBuffer&) = delete;
  ~ByteBuffer() { std::free(data_); }

  // Replaces the contents with size zero bytes; false when there is not
  // enough memory.
  bool Allocate(size_t size) {
    std::free(data_);
    data_ = static_cast<uint8_t*>(std::calloc(size ? size : 1, 1));
    size_ = data_ ? size : 0;
    return data_ != nullptr;
  }

  uint8_t* data() { return data_; }
  size_t size() const { return size_; }

 private:
  uint8_t* data_ = nullptr;
  size_t size_ = 0;
};
