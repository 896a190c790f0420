// The system's handle of a predefined registry key, for the Windows code of
// this layer that opens keys below one.
#pragma once

#include <windows.h>

#include "platform/system.h"

namespace platform {

HKEY HiveKey(RegistryHive hive);

}  // namespace platform
