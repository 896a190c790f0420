#include "startup/setup_folder.h"

#include "actions/install_log.h"
#include "actions/installer_state.h"
#include "base/decimal.h"
#include "actions/log_in_retry.h"
#include "pack/extraction.h"
#include "pack/pack_file.h"
#include "platform/message_box.h"
#include "platform/private_folder.h"
#include "platform/runtime.h"
#include "startup/setup_folder_rules.h"
#include "ui/wizard_texts.h"

namespace {

// The installer's own file is opened by its wide-character name, whatever
// its ANSI name can express.
platform::OpenFile* OpenOwnProgram(const Text&) { return platform::OpenOwnProgram(); }

}  // namespace

Text NewSetupFolderPath() {
  platform::TemporaryFolderNames temp = platform::TemporaryFolder();
  return SetupFolderIn(temp.longLength, temp.longForm, temp.shortForm, platform::NewGuidString());
}

bool MakeSetupFolder() {
  const Text& folder = installer.setupFolder;
  bool created = RetryAfterLogIn([&] { return !folder.empty() && platform::CreatePrivateFolder(folder); });
  // A silent run ends without its setup files, telling its caller by the
  // exit code rather than by a box nobody may be there to close.
  if (!created && !installer.quietMode) {
    platform::ShowMessageBox(WizardText("Requester", "RQ6_Titel"), WizardText("Requester", "RQ6_Msg"),
                             platform::kErrorBox);
  }
  installer.setupFolderMade = created;
  return created;
}

void UnpackSetupFiles() {
  if (!OpenPack(installer.programFile, nullptr, OpenOwnProgram)) LogLine("the installer carries no pack");
  int notWritten = 0;
  ExtractPack(installer.setupFolder, Text(), &notWritten);
  ClosePack();
  if (notWritten) LogLine("setup files not unpacked: ", DecimalText(notWritten));
}
