// What a silent installation does with a file it is to copy over one that
// is there already. Nobody is there to be asked, so the fixed versions of
// the two files' version resources decide: a file is never replaced by a
// lower version, nor a file that has a version by one that has none.
#pragma once

#include "base/text.h"
#include "platform/version_rules.h"

struct QuietCopyDecision {
  bool replace = false;
  Text reason;  // why, for the install log: "version 1.2.0.0 over 1.1.0.0"
};

// Replace when the new file's version is higher than or equal to the
// installed one's, or when the installed file has none; keep it otherwise.
QuietCopyDecision DecideQuietCopy(const platform::FixedVersion& offered, const platform::FixedVersion& installed);
