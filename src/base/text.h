// Text: the installer's string type, 8-bit characters in the ANSI code page.
#pragma once

#include <cstddef>
#include <cstdlib>
#include <string>

// Memory for texts and lists comes straight from malloc. An allocator of our
// own keeps the string code inside our objects instead of linking the
// runtime's prebuilt std::string, which would drag exception support and a
// demangler into the stub (about 200 KiB). Running out of memory for a small
// text is not recoverable, so it ends the process.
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

using Text = std::basic_string<char, std::char_traits<char>, PlainAllocator<char>>;
