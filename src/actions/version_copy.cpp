#include "actions/version_copy.h"

#include "actions/install_log.h"
#include "actions/installer_state.h"
#include "actions/log_in_retry.h"
#include "actions/quiet_copy_rule.h"
#include "platform/file_copy.h"
#include "platform/files.h"
#include "platform/message_box.h"
#include "platform/version_info.h"
#include "ui/file_version_dialog.h"
#include "ui/wizard_texts.h"

namespace {

// Logs how a copy over a present file ended and why; a file that should
// have been written and was not makes the installation incomplete.
void LogReplacement(const Text& target, bool copied, const Text& reason) {
  LogLine(copied ? "file replaced: " : "file not written: ", target, " (", reason, ")");
  if (!copied) ++installer.installFailures;
}

// In a silent installation nobody is asked: the files' versions decide.
void ReplaceByVersion(const Text& source, const Text& target) {
  QuietCopyDecision decision =
      DecideQuietCopy(platform::ReadVersionInfo(source).fixedVersion, platform::ReadVersionInfo(target).fixedVersion);
  if (!decision.replace) {
    LogLine("file kept: ", target, " (", decision.reason, ")");
    return;
  }
  LogReplacement(target, CopyFileWithLogin(source, target), decision.reason);
}

}  // namespace

void CopyWithVersionCheck(const Text& source, const Text& target, platform::Window* wizard) {
  // An empty file counts as none: it is written over without a question.
  if (platform::FilePresent(target)) {
    installer.quietMode ? ReplaceByVersion(source, target) : AskReplaceFile(source, target, wizard);
    return;
  }
  bool copied = CopyFileWithLogin(source, target);
  LogLine(copied ? "file written: " : "file not written: ", target);
  if (!copied) ++installer.installFailures;
}

void AskReplaceFile(const Text& source, const Text& target, platform::Window* wizard) {
  platform::VersionInfo installed = platform::ReadVersionInfo(target);
  platform::VersionInfo offered = platform::ReadVersionInfo(source);
  platform::Window* dialog = OpenFileVersionDialog(wizard, source, installed, offered);
  if (!dialog) {
    LogReplacement(target, false, "the question could not be shown");
    return;
  }
  // The copy (and a log-in it may need) happens while the question is still
  // open, so that the wizard stays disabled until it is done.
  bool replace = WaitForReplaceAnswer(dialog);
  bool copied = replace && CopyFileWithLogin(source, target);
  CloseFileVersionDialog(dialog, wizard);
  if (replace) {
    LogReplacement(target, copied, "the user said Yes");
  } else {
    LogLine("file kept: ", target, " (the user said No)");
  }
}

bool CopyFileWithLogin(const Text& source, const Text& target) {
  if (platform::CopyFileReplacing(source, target)) return true;
  // Nobody is there to log in or to read a message in a silent
  // installation; an administrator is offered nothing and told nothing.
  if (installer.quietMode || !OfferLogInForRetry()) return false;
  if (platform::CopyFileReplacing(source, target)) return true;
  platform::ShowMessageBox(WizardText("Requester", "RQ6_Titel"), WizardText("Requester", "RQ6_Msg"),
                           platform::kErrorBox);
  return false;
}
