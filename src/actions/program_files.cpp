/*
 * Creates the installation folder, opens setup.pck from the setup folder, installs ReportMember as
 * the hook called after each member, and extracts into installDir. A folder or pack that fails
 * counts against the installation but does not stop the later calls: extraction and ClosePack
 * still run. SetupFilePath gives an empty path when there is no setup folder, so the pack is never
 * looked for in the current folder.
 */
#include "actions/program_files.h"

#include "actions/install_log.h"
#include "actions/installer_state.h"
#include "actions/log_in_retry.h"
#include "config/folders.h"
#include "pack/extraction.h"
#include "pack/pack_file.h"

namespace {

// Logs what became of each program file; those that could not be written
// count against the installation.
void ReportMember(const Text& name, MemberOutcome outcome) {
  // Written and kept files return early, and only the two failing outcomes fall through to the
  // count.
  switch (outcome) {
    case MemberOutcome::kWritten:
      LogLine("program file written: ", name);
      return;
    case MemberOutcome::kKept:
      LogLine("program file kept: ", name, " (there already; its extension is in NoCopyExt)");
      return;
    case MemberOutcome::kUnsafeName:
      LogLine("program file not written: ", name, " (its name would leave the installation folder)");
      break;
    case MemberOutcome::kNotWritten:
      LogLine("program file not written: ", name, " (its data is damaged, or the file could not be made)");
      break;
  }
  ++installer.installFailures;
}

bool MakeInstallFolder() {
  // An existing folder counts as success; otherwise the whole path is made, with one more try
  // after a log-in.
  return RetryAfterLogIn([] { return FolderExists(installer.installDir) || CreateFolderPath(installer.installDir); });
}

}  // namespace

void InstallProgramFiles(bool showProgress) {
  LogLine("installation folder: ", installer.installDir);
  if (!MakeInstallFolder()) {
    LogLine("installation folder could not be made");
    ++installer.installFailures;
  }
  if (!OpenPack(SetupFilePath("setup.pck"), showProgress ? AddPackProgress : nullptr)) {
    LogLine("setup.pck could not be read: no program files");
    ++installer.installFailures;
  }
  // The current hooks are read and only memberDone is replaced, so hooks set elsewhere stay in
  // place.
  ExtractionHooks hooks = CurrentExtractionHooks();
  hooks.memberDone = ReportMember;
  SetExtractionHooks(hooks);
  if (showProgress) {
    ResetPackProgress();
    // The progress maximum is set from PackTotalSize only when a progress hook is present.
    if (hooks.setProgressMaximum) hooks.setProgressMaximum(PackTotalSize());
  }
  ExtractPack(installer.installDir, installer.noCopyExt, &installer.filesNotWritten);
  ClosePack();
}
