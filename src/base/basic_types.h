// The installer's small value types, shared by every layer.
#pragma once

#include <cstdint>

// A flag is one signed byte, 0 false and 1 true; numbers read from
// "setup.ini" into a flag keep their low byte.
using Flag = int8_t;

// An operating-system handle, or a started program's handle; 0 for none.
using Handle = uintptr_t;
