/*
 * Implements Text over one malloc'd, NUL-terminated buffer whose capacity_ does not count the NUL;
 * while capacity_ is 0 the text points at the shared noBytes_ and frees nothing. Every allocation
 * for a text goes through Grow, which at least doubles and aborts rather than returning on
 * failure. Operations that may be handed bytes from the same text either copy those bytes first or
 * build a fresh text and swap it in. Searches share FindBytes and RFindBytes, and the free
 * operators are built on append.
 */
#include "base/text.h"

#include <cstring>
#include <utility>

namespace {

// A null pointer counts as an empty text wherever a C string is taken, so Text(nullptr) is empty.
std::size_t LengthOf(const char* text) { return text ? std::strlen(text) : 0; }

// The NUL test is needed because strchr also finds a set's own terminator; without it a NUL byte
// inside a text would match every set.
bool InSet(const char* set, char c) { return c != '\0' && std::strchr(set, c) != nullptr; }

}  // namespace

// Not const, because clear writes its NUL through data_ even on a text that owns nothing.
char Text::noBytes_[1] = {'\0'};

// Makes room for `needed` characters and the NUL, at least doubling, so
// that appending one character at a time stays linear.
void Text::Grow(size_type needed) {
  if (needed <= capacity_) return;
  // Requests this large abort, which also keeps capacity_ * 2 and room + 1 from overflowing.
  if (needed >= npos / 4) std::abort();
  size_type room = capacity_ * 2;
  if (room < needed) room = needed;
  // The first growth takes 15 characters; appending one at a time then grows 15, 30, 60, so each
  // copy is paid for by the appends before it.
  if (room < 15) room = 15;
  char* bytes = static_cast<char*>(std::malloc(room + 1));
  if (!bytes) std::abort();
  std::memcpy(bytes, data_, size_);
  bytes[size_] = '\0';
  // While capacity_ is 0, data_ is the shared noBytes_, which must not be freed.
  if (capacity_) std::free(data_);
  data_ = bytes;
  capacity_ = room;
}

Text::Text(const char* text) : Text(text, LengthOf(text)) {}

Text::Text(const char* bytes, size_type count) : Text() { append(bytes, count); }

Text::Text(size_type count, char c) : Text() { append(count, c); }

Text::Text(const Text& other) : Text() { append(other.data_, other.size_); }

Text::~Text() {
  if (capacity_) std::free(data_);
}

Text& Text::operator=(const Text& other) {
  if (this != &other) assign(other.data_, other.size_);
  return *this;
}

// The old contents move to other and are freed when other is destroyed.
Text& Text::operator=(Text&& other) noexcept {
  swap(other);
  return *this;
}

Text& Text::operator=(const char* text) { return assign(text, LengthOf(text)); }

Text& Text::assign(const char* bytes, size_type count) {
  // The bytes may lie inside this text: keep them until they are copied.
  Text copy(bytes, count);
  // Swapping in a complete copy keeps bytes taken from this text readable until they are copied;
  // the old buffer is freed by copy's destructor.
  swap(copy);
  return *this;
}

Text& Text::assign(size_type count, char c) {
  clear();
  return append(count, c);
}

void Text::clear() {
  size_ = 0;
  data_[0] = '\0';
}

void Text::reserve(size_type count) { Grow(count); }

void Text::resize(size_type count, char c) {
  if (count > size_) {
    append(count - size_, c);
  } else if (count < size_) {
    size_ = count;
    data_[size_] = '\0';
  }
}

void Text::push_back(char c) { append(1, c); }

// Exchanging the three fields allocates nothing, so move assignment, assign, insert and replace
// all finish with a swap.
void Text::swap(Text& other) noexcept {
  char* bytes = data_;
  size_type size = size_, capacity = capacity_;
  data_ = other.data_;
  size_ = other.size_;
  capacity_ = other.capacity_;
  other.data_ = bytes;
  other.size_ = size;
  other.capacity_ = capacity;
}

Text& Text::append(const char* bytes, size_type count) {
  if (count == 0) return *this;
  // A text that owns nothing always grows first, so appended bytes are never written into
  // noBytes_.
  if (count > capacity_ - size_ || capacity_ == 0) {
    // The bytes may lie inside this text, which growing moves.
    if (bytes >= data_ && bytes <= data_ + size_) {
      // Grow frees the old buffer, so bytes inside this text are copied before it runs, as in
      // t.append(t.data(), t.size()) on a full text.
      Text copy(bytes, count);
      return append(copy.data_, copy.size_);
    }
    Grow(size_ + count);
  }
  // memmove, because the source may lie in this same buffer when no growth was needed.
  std::memmove(data_ + size_, bytes, count);
  size_ += count;
  data_[size_] = '\0';
  return *this;
}

Text& Text::append(const Text& other, size_type at, size_type count) {
  // Both bounds clamp instead of failing: "abcdef" with at 4 and count 10 appends "ef", and an at
  // past the end appends nothing.
  if (at > other.size_) at = other.size_;
  if (count > other.size_ - at) count = other.size_ - at;
  return append(other.data_ + at, count);
}

Text& Text::append(const char* text) { return append(text, LengthOf(text)); }

Text& Text::append(size_type count, char c) {
  if (count == 0) return *this;
  Grow(size_ + count);
  std::memset(data_ + size_, c, count);
  size_ += count;
  data_[size_] = '\0';
  return *this;
}

Text& Text::insert(size_type at, const char* text) { return insert(at, text, LengthOf(text)); }

Text& Text::insert(size_type at, const char* bytes, size_type count) {
  // A position past the end inserts at the end; the result is built separately and swapped in, so
  // the inserted bytes may come from this text.
  if (at > size_) at = size_;
  Text joined(data_, at);
  joined.append(bytes, count);
  joined.append(data_ + at, size_ - at);
  swap(joined);
  return *this;
}

Text& Text::insert(size_type at, size_type count, char c) { return insert(at, Text(count, c)); }

Text& Text::erase(size_type at, size_type count) {
  if (at >= size_) return *this;
  if (count > size_ - at) count = size_ - at;
  // The +1 moves the terminator along with the tail: erase(1, 2) on "abcdef" moves "def" and its
  // NUL to index 1, leaving "adef".
  std::memmove(data_ + at, data_ + at + count, size_ - at - count + 1);
  size_ -= count;
  return *this;
}

Text& Text::replace(size_type at, size_type count, const Text& with) {
  if (at > size_) at = size_;
  if (count > size_ - at) count = size_ - at;
  Text joined(data_, at);
  joined.append(with);
  joined.append(data_ + at + count, size_ - at - count);
  swap(joined);
  return *this;
}

Text Text::substr(size_type at, size_type count) const {
  // A start at or past the end gives an empty text instead of failing.
  if (at >= size_) return Text();
  if (count > size_ - at) count = size_ - at;
  return Text(data_ + at, count);
}

namespace {

int CompareBytes(const char* a, std::size_t aSize, const char* b, std::size_t bSize) {
  int order = std::memcmp(a, b, aSize < bSize ? aSize : bSize);
  if (order != 0) return order;
  // When one text is a prefix of the other, the shorter sorts first: "ab" before "abc".
  return aSize < bSize ? -1 : aSize > bSize ? 1 : 0;
}

}  // namespace

int Text::compare(const Text& other) const { return CompareBytes(data_, size_, other.data_, other.size_); }

int Text::compare(const char* text) const { return CompareBytes(data_, size_, text, LengthOf(text)); }

int Text::compare(size_type at, size_type count, const char* text) const {
  if (at > size_) at = size_;
  if (count > size_ - at) count = size_ - at;
  return CompareBytes(data_ + at, count, text, LengthOf(text));
}

int Text::compare(size_type at, size_type count, const Text& other) const {
  if (at > size_) at = size_;
  if (count > size_ - at) count = size_ - at;
  return CompareBytes(data_ + at, count, other.data_, other.size_);
}

Text::size_type Text::FindBytes(const char* bytes, size_type count, size_type from) const {
  // An empty needle is found at from unless from is past the end; a needle longer than the rest is
  // never found.
  if (from > size_ || count > size_ - from) return npos;
  for (size_type i = from; i + count <= size_; ++i) {
    if (std::memcmp(data_ + i, bytes, count) == 0) return i;
  }
  return npos;
}

Text::size_type Text::RFindBytes(const char* bytes, size_type count, size_type from) const {
  if (count > size_) return npos;
  size_type i = size_ - count;
  // The search starts where the needle last fits, or at from if that is earlier: a backslash
  // searched in "a\b\c" starts at 4 and returns 3.
  if (from < i) i = from;
  for (;; --i) {
    if (std::memcmp(data_ + i, bytes, count) == 0) return i;
    // Testing for 0 before decrementing keeps the unsigned index from wrapping round.
    if (i == 0) return npos;
  }
}

Text::size_type Text::find(char c, size_type from) const { return FindBytes(&c, 1, from); }
Text::size_type Text::find(const char* text, size_type from) const { return FindBytes(text, LengthOf(text), from); }
Text::size_type Text::find(const Text& text, size_type from) const { return FindBytes(text.data_, text.size_, from); }
Text::size_type Text::rfind(char c, size_type from) const { return RFindBytes(&c, 1, from); }
Text::size_type Text::rfind(const char* text, size_type from) const {
  return RFindBytes(text, LengthOf(text), from);
}
Text::size_type Text::rfind(const Text& text, size_type from) const { return RFindBytes(text.data_, text.size_, from); }

Text::size_type Text::find_first_of(const char* set, size_type from) const {
  for (size_type i = from; i < size_; ++i) {
    if (InSet(set, data_[i])) return i;
  }
  return npos;
}

Text::size_type Text::find_last_of(const char* set, size_type from) const {
  if (size_ == 0) return npos;
  // from is clamped to the last index, so the default npos scans the whole text backwards.
  for (size_type i = from < size_ ? from : size_ - 1;; --i) {
    if (InSet(set, data_[i])) return i;
    if (i == 0) return npos;
  }
}

Text::size_type Text::find_first_not_of(const char* set, size_type from) const {
  for (size_type i = from; i < size_; ++i) {
    if (!InSet(set, data_[i])) return i;
  }
  return npos;
}

Text::size_type Text::find_first_not_of(char c, size_type from) const {
  const char set[2] = {c, '\0'};
  return c == '\0' ? npos : find_first_not_of(set, from);
}

Text::size_type Text::find_last_not_of(const char* set, size_type from) const {
  if (size_ == 0) return npos;
  for (size_type i = from < size_ ? from : size_ - 1;; --i) {
    if (!InSet(set, data_[i])) return i;
    if (i == 0) return npos;
  }
}

Text::size_type Text::find_last_not_of(char c, size_type from) const {
  const char set[2] = {c, '\0'};
  return c == '\0' ? npos : find_last_not_of(set, from);
}

Text operator+(const Text& a, const Text& b) {
  Text joined;
  joined.reserve(a.size() + b.size());
  // append returns Text&, so std::move is needed to move the result out instead of copying it;
  // reserving first makes one allocation.
  return std::move(joined.append(a).append(b));
}

Text operator+(const Text& a, const char* b) {
  Text joined(a);
  return std::move(joined.append(b));
}

Text operator+(const char* a, const Text& b) {
  Text joined(a);
  return std::move(joined.append(b));
}

Text operator+(const Text& a, char b) {
  Text joined(a);
  joined.push_back(b);
  return joined;
}

Text operator+(char a, const Text& b) {
  Text joined(1, a);
  return std::move(joined.append(b));
}

// Reuses the left operand's buffer, so in a + b + c the second + appends to the temporary instead
// of copying it.
Text operator+(Text&& a, const Text& b) { return std::move(a.append(b)); }
Text operator+(Text&& a, const char* b) { return std::move(a.append(b)); }
Text operator+(Text&& a, char b) {
  a.push_back(b);
  return std::move(a);
}

bool operator==(const Text& a, const Text& b) {
  // Sizes are compared first; embedded NULs then compare like any other byte.
  return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size()) == 0;
}

bool operator==(const Text& a, const char* b) { return a.compare(b) == 0; }
