// Text: the installer's string type, 8-bit characters in the ANSI code page.
//
// A small string of our own rather than std::string: every operation is one
// out-of-line call, so that the thousands of places that build, copy and
// drop texts stay a few bytes each (the standard string is expanded in
// place at each of them, which made up a quarter of the installer). Its
// interface is the part of std::string's that the installer uses, with the
// same meaning. Memory comes straight from malloc; running out of memory
// for a text is not recoverable and ends the process. An empty text that
// owns nothing points at one shared NUL, so its bytes are always readable.
#pragma once

#include <cstddef>
#include <cstdlib>

// Memory for lists comes straight from malloc, like the texts' own.
template <class T>
struct PlainAllocator {
  using value_type = T;
  PlainAllocator() = default;
  template <class U>
  PlainAllocator(const PlainAllocator<U>&) {}
  T* allocate(std::size_t count) {
    void* memory = std::malloc(count * sizeof(T));
    if (!memory) std::abort();
    return static_cast<T*>(memory);
  }
  void deallocate(T* memory, std::size_t) { std::free(memory); }
  template <class U>
  bool operator==(const PlainAllocator<U>&) const { return true; }
  template <class U>
  bool operator!=(const PlainAllocator<U>&) const { return false; }
};

class Text {
 public:
  using size_type = std::size_t;
  using value_type = char;
  using iterator = char*;
  using const_iterator = const char*;
  static constexpr size_type npos = size_type(-1);

  Text() noexcept : data_(noBytes_), size_(0), capacity_(0) {}
  Text(const char* text);
  Text(const char* bytes, size_type count);
  Text(size_type count, char c);
  Text(const char* first, const char* last) : Text(first, size_type(last - first)) {}
  Text(const Text& other);
  Text(Text&& other) noexcept : data_(other.data_), size_(other.size_), capacity_(other.capacity_) {
    other.data_ = noBytes_;
    other.size_ = other.capacity_ = 0;
  }
  ~Text();

  Text& operator=(const Text& other);
  Text& operator=(Text&& other) noexcept;
  Text& operator=(const char* text);
  Text& assign(const char* bytes, size_type count);
  Text& assign(const Text& other) { return *this = other; }
  Text& assign(size_type count, char c);

  size_type size() const { return size_; }
  size_type length() const { return size_; }
  bool empty() const { return size_ == 0; }
  size_type capacity() const { return capacity_; }
  const char* c_str() const { return data_; }
  const char* data() const { return data_; }
  char* data() { return data_; }
  char& operator[](size_type i) { return data_[i]; }
  const char& operator[](size_type i) const { return data_[i]; }
  char& back() { return data_[size_ - 1]; }
  const char& back() const { return data_[size_ - 1]; }
  char& front() { return data_[0]; }
  const char& front() const { return data_[0]; }
  iterator begin() { return data_; }
  iterator end() { return data_ + size_; }
  const_iterator begin() const { return data_; }
  const_iterator end() const { return data_ + size_; }

  void clear();
  void reserve(size_type count);
  void resize(size_type count, char c = '\0');
  void push_back(char c);
  void pop_back() { data_[--size_] = '\0'; }
  void swap(Text& other) noexcept;

  Text& append(const char* bytes, size_type count);
  Text& append(const char* text);
  Text& append(const Text& other) { return append(other.data_, other.size_); }
  Text& append(size_type count, char c);
  Text& append(const Text& other, size_type at, size_type count);
  Text& operator+=(const Text& other) { return append(other.data_, other.size_); }
  Text& operator+=(const char* text) { return append(text); }
  Text& operator+=(char c) {
    push_back(c);
    return *this;
  }
  Text& insert(size_type at, const Text& other) { return insert(at, other.data_, other.size_); }
  Text& insert(size_type at, const char* text);
  Text& insert(size_type at, const char* bytes, size_type count);
  Text& insert(size_type at, size_type count, char c);
  Text& erase(size_type at = 0, size_type count = npos);
  Text& replace(size_type at, size_type count, const Text& with);

  Text substr(size_type at = 0, size_type count = npos) const;
  int compare(const Text& other) const;
  int compare(const char* text) const;
  int compare(size_type at, size_type count, const char* text) const;
  int compare(size_type at, size_type count, const Text& other) const;

  size_type find(char c, size_type from = 0) const;
  size_type find(const char* text, size_type from = 0) const;
  size_type find(const Text& text, size_type from = 0) const;
  size_type rfind(char c, size_type from = npos) const;
  size_type rfind(const char* text, size_type from = npos) const;
  size_type rfind(const Text& text, size_type from = npos) const;
  size_type find_first_of(const char* set, size_type from = 0) const;
  size_type find_first_of(char c, size_type from = 0) const { return find(c, from); }
  size_type find_last_of(const char* set, size_type from = npos) const;
  size_type find_last_of(char c, size_type from = npos) const { return rfind(c, from); }
  size_type find_first_not_of(const char* set, size_type from = 0) const;
  size_type find_first_not_of(char c, size_type from = 0) const;
  size_type find_last_not_of(const char* set, size_type from = npos) const;
  size_type find_last_not_of(char c, size_type from = npos) const;

  // Writes the text to a standard stream (tests print texts this way)
  // without the installer including the streams.
  template <class Stream>
  friend auto operator<<(Stream& stream, const Text& text) -> decltype(stream.write("", 0)) {
    return stream.write(text.data_, static_cast<long>(text.size_));
  }

 private:
  void Grow(size_type needed);
  size_type FindBytes(const char* bytes, size_type count, size_type from) const;
  size_type RFindBytes(const char* bytes, size_type count, size_type from) const;

  static char noBytes_[1];  // the NUL of every text that owns no memory

  char* data_;  // NUL-terminated; noBytes_ while capacity_ is 0
  size_type size_;
  size_type capacity_;
};

Text operator+(const Text& a, const Text& b);
Text operator+(const Text& a, const char* b);
Text operator+(const char* a, const Text& b);
Text operator+(const Text& a, char b);
Text operator+(char a, const Text& b);
Text operator+(Text&& a, const Text& b);
Text operator+(Text&& a, const char* b);
Text operator+(Text&& a, char b);

bool operator==(const Text& a, const Text& b);
bool operator==(const Text& a, const char* b);
inline bool operator==(const char* a, const Text& b) { return b == a; }
inline bool operator!=(const Text& a, const Text& b) { return !(a == b); }
inline bool operator!=(const Text& a, const char* b) { return !(a == b); }
inline bool operator!=(const char* a, const Text& b) { return !(b == a); }
inline bool operator<(const Text& a, const Text& b) { return a.compare(b) < 0; }
inline bool operator>(const Text& a, const Text& b) { return b.compare(a) < 0; }
inline bool operator<=(const Text& a, const Text& b) { return a.compare(b) <= 0; }
inline bool operator>=(const Text& a, const Text& b) { return a.compare(b) >= 0; }
