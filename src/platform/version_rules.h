// The texts around a file's version information: the name of a string
// block, the fixed version numbers, and the file's time in the version row
// when the file names no version. No system calls.
#pragma once

#include <cstdint>

#include "base/text.h"

namespace platform {

// The fixed part of a version resource: its two 32-bit file version numbers
// as one, the most significant first, so that versions compare as numbers.
struct FixedVersion {
  bool present = false;
  uint64_t number = 0;
};

// The name of a string block: the language and the code page of a
// translation, four upper-case hex digits each ("040904B0").
Text TranslationKey(uint16_t language, uint16_t codePage);

// A fixed version as its four parts, "major.minor.build.revision"
// ("1.2.0.0").
Text FixedVersionText(uint64_t number);

// Seconds since 1970-01-01 00:00 of a FILETIME value (100-ns intervals
// since 1601-01-01); times before 1970 are negative.
int64_t SecondsSince1970(uint64_t fileTime);

// A time in seconds since 1970-01-01 00:00 as "2007-04-09  13:28": the
// date, two blanks, the hour on the 24-hour clock and the minute, each
// zero-padded. Any value gives a date (0 gives "1970-01-01  00:00").
Text DateText(int64_t seconds);

}  // namespace platform
