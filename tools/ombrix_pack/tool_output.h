// Messages, times and progress of the ombrix-pack command line.
#pragma once

#include <cstdint>

#include "base/decimal.h"
#include "base/text.h"

// Writes "ombrix-pack: message" as one line on standard error.
void ReportError(const Text& message);

// A FILETIME as ISO 8601 UTC: 2026-12-12T14:12:40Z, with a fraction of a
// second when it has one.
Text FormatFileTime(uint64_t fileTime);

// Progress of a long run on a terminal: one line, rewritten in place. Does
// nothing when standard error is not a terminal.
class ProgressLine {
 public:
  ProgressLine();
  ~ProgressLine();
  void Show(int64_t done, int64_t total, const Text& name);

 private:
  bool enabled_;
  bool shown_ = false;
};
