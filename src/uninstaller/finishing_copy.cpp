#include "uninstaller/finishing_copy.h"

#include "base/path_text.h"
#include "base/text_rules.h"
#include "platform/files.h"
#include "platform/own_copy.h"
#include "platform/processes.h"
#include "platform/removal.h"
#include "uninstaller/removal_log.h"

namespace {

// How long the copy tries to remove the uninstaller's file: the system may
// hold a program's file for a moment after its process has ended.
constexpr int kRemovalTries = 50;
constexpr uint32_t kRemovalWait = 100;

}  // namespace

Text StartFinishingCopy(const Text& uninstaller, const Text& logFile) {
  uintptr_t own = platform::HandleOfThisProcessForCopy();
  return own ? platform::StartOwnCopy(FinishingParameters(own, uninstaller, logFile)) : Text();
}

int FinishRemoval(const UninstallerSwitches& switches) {
  const Text& uninstaller = switches.finishedProgram;
  // Only a program named in full is taken for the uninstaller.
  if (!IsAbsolutePath(uninstaller) || !EqualIgnoringAsciiCase(ExtensionOf(uninstaller), "exe")) return 1;
  platform::WaitForProcessEnd(switches.waitHandle);
  platform::CloseProcessHandle(switches.waitHandle);
  OpenRemovalLog(switches.logFile, true);
  platform::Removal removal = platform::RemoveFileAt(uninstaller);
  for (int tries = 1; removal == platform::Removal::kFailed && tries < kRemovalTries; ++tries) {
    platform::WaitMilliseconds(kRemovalWait);
    removal = platform::RemoveFileAt(uninstaller);
  }
  bool gone = removal != platform::Removal::kFailed;
  LogRemoval(gone ? "removed: " : "not removed: ", uninstaller);
  Text folder = FolderPart(uninstaller);
  switch (platform::RemoveFolderIfEmpty(folder)) {
    case platform::Removal::kRemoved: LogRemoval("removed: folder ", folder); break;
    case platform::Removal::kKept: LogRemoval("kept (not empty): folder ", folder); break;
    case platform::Removal::kAbsent: break;
    case platform::Removal::kFailed: LogRemoval("not removed: folder ", folder); break;
  }
  CloseRemovalLog();
  return gone ? 0 : 1;
}
