/*
 * Decides, from the record that was read, whether a run may go on, whether "DelAll" and the
 * administrator's log-in are offered, and a removal's exit code.
 */
#include "uninstaller/run_rules.h"

#include "uninstaller/path_safety.h"
#include "uninstaller/removal_plan.h"

RunStop CheckRecord(const RemovalRecord& record, const Text& progDirLong, const Text& ownFolder) {
  if (!record.read) return RunStop::kNoRecord;
  // An empty ProgDir skips the folder comparison.
  if (!record.progDir.empty() && !SameFolder(progDirLong, ownFolder)) return RunStop::kOtherFolder;
  return RunStop::kNone;
}

bool OffersDeleteAll(const RemovalRecord& record, const Text& installFolder, const TextList& systemFolders) {
  return !record.noDeleteAll && MayEmptyFolder(installFolder, systemFolders);
}

bool OffersLogIn(const RemovalRecord& record, bool quiet, bool isAdministrator) {
  return record.loginAdmin && !quiet && !isAdministrator;
}

// Any count but zero, a negative one included, gives kExitIncomplete.
int ExitCodeAfterRemoval(int problems) { return problems == 0 ? kExitRemoved : kExitIncomplete; }
