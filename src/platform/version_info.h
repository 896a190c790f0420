// A file's version resource as the installer shows and compares it, read
// through the system's version library. Windows only.
#pragma once

#include <cstdint>

#include "base/text.h"
#include "platform/version_rules.h"

namespace platform {

// Each text is empty when the file does not provide it.
struct VersionInfo {
  Text version;               // the "FileVersion" string
  Text description;           // the "FileDescription" string
  Text languageName;          // the system's name for the language of the first translation
  FixedVersion fixedVersion;  // the file version numbers of the resource's fixed part
  int64_t creationTime = 0;   // local time, seconds since 1970-01-01 00:00; 0 when unreadable
};

// Reads the version information of the file at path. A file that is missing
// or empty, has no version resource, or cannot be read, gives empty texts
// and no fixed version; the creation time is read whenever the file exists.
VersionInfo ReadVersionInfo(const Text& path);

}  // namespace platform
