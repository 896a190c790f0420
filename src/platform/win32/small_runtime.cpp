// The C++ runtime pieces our programs need, made small: memory comes
// straight from malloc, and the library's error paths end the process.
// Without these the linker pulls in the runtime's exception support and
// its demangler, which would more than double the installer's size. The
// programs are built without exceptions, so none of these can be caught.
// And the start of the global objects, which the runtime's start-up code
// would otherwise do.
#include "platform/program_start.h"

#include <cstddef>
#include <cstdlib>
#include <new>

void* operator new(std::size_t size) {
  void* memory = std::malloc(size ? size : 1);
  if (!memory) std::abort();
  return memory;
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete[](void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
void operator delete[](void* memory, std::size_t) noexcept { std::free(memory); }

namespace std {
void __throw_bad_alloc() { std::abort(); }
void __throw_bad_array_new_length() { std::abort(); }
void __throw_length_error(const char*) { std::abort(); }
void __throw_logic_error(const char*) { std::abort(); }
void __throw_out_of_range(const char*) { std::abort(); }
void __throw_out_of_range_fmt(const char*, ...) { std::abort(); }
void __throw_invalid_argument(const char*) { std::abort(); }
}  // namespace std

using Constructor = void (*)();

// The linker's list of global constructors: -1, the constructors, 0.
extern "C" Constructor __CTOR_LIST__[];

void platform::RunGlobalConstructors() {
  unsigned count = 0;
  while (__CTOR_LIST__[count + 1]) ++count;
  // Last to first, as the runtime runs them.
  for (unsigned i = count; i >= 1; --i) __CTOR_LIST__[i]();
}

// Global objects register their destructors here. Nothing keeps the list
// without the runtime's start-up, and ExitProcess would run none of them.
extern "C" int atexit(void (*)()) { return 0; }
