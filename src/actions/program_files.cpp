#include "actions/program_files.h"

#include "actions/installer_state.h"
#include "actions/log_in_retry.h"
#include "config/folders.h"
#include "pack/extraction.h"
#include "pack/pack_file.h"

void InstallProgramFiles(bool showProgress) {
  RetryAfterLogIn([] { return FolderExists(installer.installDir) || CreateFolderPath(installer.installDir); });
  OpenPack(SetupFilePath("setup.pck"), showProgress ? AddPackProgress : nullptr);
  if (showProgress) {
    ResetPackProgress();
    const ExtractionHooks& hooks = CurrentExtractionHooks();
    if (hooks.setProgressMaximum) hooks.setProgressMaximum(PackTotalSize());
  }
  ExtractPack(installer.installDir, installer.noCopyExt, &installer.filesNotWritten);
  ClosePack();
}
