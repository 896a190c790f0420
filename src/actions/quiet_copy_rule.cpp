/*
 * Compares the offered and the installed file's fixed versions and returns whether to replace,
 * with a reason for the log.
 */
#include "actions/quiet_copy_rule.h"

using platform::FixedVersionText;

QuietCopyDecision DecideQuietCopy(const platform::FixedVersion& offered, const platform::FixedVersion& installed) {
  QuietCopyDecision decision;
  // An installed file without a version is always replaced, whether or not the new file has one.
  if (!installed.present) {
    decision.replace = true;
    decision.reason = offered.present ? "version " + FixedVersionText(offered.number) + " over a file without version"
                                      : Text("neither file has a version");
  } else if (!offered.present) {
    decision.reason = "installed version " + FixedVersionText(installed.number) + "; the new file has none";
  } else if (offered.number >= installed.number) {
    decision.replace = true;
    decision.reason = "version " + FixedVersionText(offered.number) + " over " + FixedVersionText(installed.number);
  } else {
    decision.reason = "installed version " + FixedVersionText(installed.number) + " is newer than " +
                      FixedVersionText(offered.number);
  }
  return decision;
}
