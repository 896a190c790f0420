// ByteReader: reads fields from a byte buffer front to back. Every read is
// checked against the end; the first read that would pass it sets a sticky
// error, yields zero or an empty text, and all later reads fail too, so a
// parser can read a whole record and look at failed() once.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "base/byte_order.h"
#include "base/text.h"

class ByteReader {
 public:
  ByteReader(const uint8_t* data, size_t size) : data_(data), size_(size) {}

  uint32_t Le32() {
    if (!Has(4)) return Fail();
    uint32_t value = LoadLe32(data_ + position_);
    position_ += 4;
    return value;
  }

  // A text up to its terminating NUL, which is consumed but not kept.
  Text CString() {
    if (failed_) return Text();
    const void* nul = position_ < size_ ? std::memchr(data_ + position_, 0, size_ - position_) : nullptr;
    if (!nul) {
      Fail();
      return Text();
    }
    size_t length = static_cast<const uint8_t*>(nul) - (data_ + position_);
    Text text(reinterpret_cast<const char*>(data_ + position_), length);
    position_ += length + 1;
    return text;
  }

  bool failed() const { return failed_; }
  size_t position() const { return position_; }
  size_t remaining() const { return failed_ ? 0 : size_ - position_; }

 private:
  bool Has(size_t count) const { return !failed_ && size_ - position_ >= count; }
  uint32_t Fail() {
    failed_ = true;
    return 0;
  }

  const uint8_t* data_;
  size_t size_;
  size_t position_ = 0;
  bool failed_ = false;
};
