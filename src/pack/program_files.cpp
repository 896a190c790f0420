/*
 * Installs the program files: it makes the install folder, opens setup.pck from the setup folder
 * and extracts it into the install folder with installer.noCopyExt and installer.filesNotWritten.
 */
#include "pack/program_files.h"

#include "config/folders.h"
#include "pack/extraction.h"
#include "pack/pack_file.h"
#include "startup/installer_state.h"

void InstallProgramFiles(bool showProgress) {
  const ExtractionHooks& hooks = CurrentExtractionHooks();
  // A second attempt at the folder is made only when the first fails and hooks.retryAfterLogIn
  // exists and returns true.
  if (!FolderExists(installer.installDir) && !CreateFolderPath(installer.installDir) &&
      hooks.retryAfterLogIn && hooks.retryAfterLogIn()) {
    CreateFolderPath(installer.installDir);
  }
  OpenPack(installer.setupFolder + "setup.pck", showProgress ? AddPackProgress : nullptr);
  if (showProgress) {
    // This comes after OpenPack, because PackTotalSize is only known once the directory is read.
    ResetPackProgress();
    if (hooks.setProgressMaximum) hooks.setProgressMaximum(PackTotalSize());
  }
  ExtractPack(installer.installDir, installer.noCopyExt, &installer.filesNotWritten);
  ClosePack();
}
