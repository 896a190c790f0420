#include "pack/program_files.h"

#include "pack/extraction.h"
#include "pack/pack_file.h"
#include "platform/files.h"
#include "startup/installer_state.h"

namespace {

// Creates the folder with every missing parent; true when it exists after.
bool CreateFolderTree(const Text& path) {
  Text folder = path;
  if (folder.empty() || folder.back() != '\\') folder += '\\';
  EnsureFolderPath(folder);
  return platform::IsFolder(folder);
}

}  // namespace

void InstallProgramFiles(bool showProgress) {
  const ExtractionHooks& hooks = CurrentExtractionHooks();
  if (!platform::IsFolder(installer.installDir) && !CreateFolderTree(installer.installDir) &&
      hooks.retryAfterLogIn && hooks.retryAfterLogIn()) {
    CreateFolderTree(installer.installDir);
  }
  OpenPack(installer.setupFolder + "setup.pck", showProgress ? AddPackProgress : nullptr);
  if (showProgress) {
    ResetPackProgress();
    if (hooks.setProgressMaximum) hooks.setProgressMaximum(PackTotalSize());
  }
  ExtractPack(installer.installDir, installer.noCopyExt, &installer.filesNotWritten);
  ClosePack();
}
