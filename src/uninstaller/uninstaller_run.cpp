/*
 * Drives one run of the uninstaller. RunUninstaller reads the switches (a finishing copy goes
 * straight to FinishRemoval and ends), opens the log, reads the record beside its own file and
 * checks it. RunQuietly or RunWithWindow then removes through PlanRemoval and ApplyRemovalPlan,
 * and starts the finishing copy that removes the uninstaller afterwards. The Run struct carries
 * what the run knows to each step. Apart from the finishing copy, every path ends through End or
 * Stop, which log the result and close the log; none of them returns.
 */
#include "uninstaller/uninstaller_run.h"

#include "base/path_text.h"
#include "config/folders.h"
#include "platform/files.h"
#include "platform/gadgets.h"
#include "platform/message_box.h"
#include "platform/processes.h"
#include "platform/removal.h"
#include "platform/runtime.h"
#include "ui/administrator_log_in.h"
#include "ui/login_dialog.h"
#include "ui/wizard_texts.h"
#include "uninstaller/command_switches.h"
#include "uninstaller/finishing_copy.h"
#include "uninstaller/removal_log.h"
#include "uninstaller/removal_plan.h"
#include "uninstaller/removal_steps.h"
#include "uninstaller/run_rules.h"
#include "uninstaller/uninstall_window.h"

namespace {

// Shell folder numbers (CSIDL) of folders that "DelAll" never empties,
// besides those path_rules.h names.
constexpr int32_t kWindowsShellFolder = 36;
constexpr int32_t kProfileFolder = 40;
constexpr int32_t kLocalAppDataFolder = 28;
constexpr int32_t kCommonAppDataFolder = 35;
constexpr int32_t kStartMenuFolder = 11;
constexpr int32_t kCommonDesktopFolder = 25;
constexpr int32_t kCommonDocumentsFolder = 46;
constexpr int32_t kProgramFilesShellFolder = 38;
constexpr int32_t kProgramFilesX86Folder = 42;

// Used by OffersDeleteAll: a shell folder with no path on this machine is left out.
TextList SystemFolders() {
  TextList folders;
  for (int32_t code : {kWindowsFolder, kSystemFolder, kTempFolder, kProgramFilesFolder, kCommonFilesFolder,
                       kDesktopFolder, kProgramsFolder, kMyDocumentsFolder, kStartupFolder, kAppDataFolder,
                       kCommonProgramsFolder, kWindowsShellFolder, kProfileFolder, kLocalAppDataFolder,
                       kCommonAppDataFolder, kStartMenuFolder, kCommonDesktopFolder, kCommonDocumentsFolder,
                       kProgramFilesShellFolder, kProgramFilesX86Folder}) {
    Text folder = SpecialFolder(code);
    // Stored in long form, so that a short name and its long name stand for the same folder.
    if (!folder.empty()) folders.push_back(platform::LongPathOf(folder));
  }
  return folders;
}

// What one run knows before it removes anything.
struct Run {
  UninstallerSwitches switches;
  Text uninstaller;  // the own file, full path
  Text folder;       // the installation folder: the uninstaller's own
  Text logFile;      // full path, empty without "/L"
  RemovalRecord record;
};

// exitCode indexes `results`, so it must be 0, 1 or 2, the kExit values.
[[noreturn]] void End(int exitCode) {
  const char* results[] = {"result: removal complete (exit code 0)", "result: removal incomplete (exit code 1)",
                           "result: nothing removed (exit code 2)"};
  LogRemoval(results[exitCode]);
  CloseRemovalLog();
  // The log is closed before the process ends, so its last line is kept.
  platform::EndProcess(uint32_t(exitCode));
}

const char* StopText(RunStop stop) {
  switch (stop) {
    case RunStop::kNoRecord: return "nothing removed: no readable record ";
    case RunStop::kOtherFolder: return "nothing removed: the record names another folder than ";
    case RunStop::kProgramRunning: return "nothing removed: the program is running (mutex ";
    case RunStop::kNone: break;
  }
  return "nothing removed: ";
}

// Ends a run that removes nothing; with the window, the user is told.
[[noreturn]] void Stop(const Run& run, RunStop stop, const Text& detail) {
  // The ")" closes the "(mutex " that StopText opens. Example: mutex "AppMutex" gives "nothing
  // removed: the program is running (mutex AppMutex)".
  LogRemoval(StopText(stop), detail, stop == RunStop::kProgramRunning ? ")" : "", Text());
  // A running program gets no error box, and a quiet run never shows one.
  if (!run.switches.quiet && stop != RunStop::kProgramRunning) {
    platform::ShowMessageBox(run.record.texts.title, run.record.texts.error, platform::kErrorBox);
  }
  End(kExitNothingRemoved);
}

bool ProgramRunning(const Run& run) {
  return !run.record.mutexName.empty() && platform::NamedMutexExists(run.record.mutexName);
}

// Asks the user to close the program until it is closed (true) or the user
// cancels (false). The record's text holds its two lines joined by "|".
bool WaitForProgramToClose(const Run& run) {
  Text text = run.record.texts.mutex;
  for (char& c : text) {
    // Turns the record's "|" into line breaks, so the warning shows as two lines.
    if (c == '|') c = '\n';
  }
  // The check is repeated after each OK: a user who presses OK while the program still runs is
  // asked again.
  while (ProgramRunning(run)) {
    LogRemoval("the program is running (mutex ", run.record.mutexName, "): asked to close it", Text());
    int answer = platform::ShowMessageBox(run.record.texts.title, text,
                                          platform::kOkCancelButtons | platform::kWarningIcon |
                                              platform::kSecondButtonDefault);
    // Any answer but OK, the close box included, cancels.
    if (answer != platform::kOkPressed) return false;
  }
  return true;
}

// Whether the user has an administrator's rights. The tests' build plays a
// user who has not, as no user under Wine is one.
bool UserIsAdministrator() {
#ifdef OMBRIX_PLAY_NO_ADMINISTRATOR
  return false;
#else
  return platform::IsAdministrator();
#endif
}

// The log-in of an administrator, with the record's texts.
Handle OfferLogIn(const Run& run) {
  const UninstallerTexts& texts = run.record.texts;
  // The record's texts replace the wizard's log-in and login-failed texts before the dialog runs.
  SetWizardText("LoginAdmin", "Window", texts.logon);
  SetWizardText("LoginAdmin", "User", texts.user);
  SetWizardText("LoginAdmin", "Password", texts.password);
  SetWizardText("Requester", "RQ7_Titel", texts.loginFailedTitle);
  SetWizardText("Requester", "RQ7_Msg", texts.loginFailed);
  SetWizardText("Buttons", "Login", texts.login);
  Handle token = RunLoginDialog();
  // A zero token means no log-on. The caller ends impersonation only for a non-zero one.
  LogRemoval(token ? "administrator log-on: done" : "administrator log-on: not done");
  return token;
}

RemovalContext ContextOf(const Run& run, bool deleteAll) {
  RemovalContext context;
  context.installFolder = run.folder;
  context.uninstallerFile = run.uninstaller;
  context.deleteAll = deleteAll;
  // Only folders that exist on this machine are listed. Unlike SystemFolders, they are not put in
  // long form.
  for (int32_t code : {kProgramsFolder, kCommonProgramsFolder}) {
    Text root = SpecialFolder(code);
    if (!root.empty()) context.startMenuRoots.push_back(root);
  }
  return context;
}

// Removes what the record names and starts the copy that removes the
// uninstaller and its folder after this process; the number of problems.
RemovalReport Remove(const Run& run, bool deleteAll, void (*afterStep)()) {
  LogRemoval(deleteAll ? "removal with all files in " : "removal of the recorded files in ", run.folder);
  // The plan is built and carried out in one go, with the context built from this run.
  RemovalReport report = ApplyRemovalPlan(PlanRemoval(run.record, ContextOf(run, deleteAll)), afterStep);
  // The copy is started only after all steps, so the uninstaller and its folder go last, as the
  // plan's order requires.
  Text copy = StartFinishingCopy(run.uninstaller, run.logFile);
  if (!copy.empty()) {
    LogRemoval("the uninstaller is removed after its end: ", run.uninstaller, " by ", copy);
  } else {
    LogRemoval("not removed: ", run.uninstaller);
    // A copy that could not be started leaves the uninstaller in place, and that counts as a
    // problem.
    report.problems.push_back(run.uninstaller);
  }
  return report;
}

[[noreturn]] void RunQuietly(const Run& run) {
  // A quiet run does not wait: a held mutex ends it with exit code 2.
  if (ProgramRunning(run)) Stop(run, RunStop::kProgramRunning, run.record.mutexName);
  // A quiet run never empties the folder beyond what the record names.
  RemovalReport report = Remove(run, false, nullptr);
  End(ExitCodeAfterRemoval(int(report.problems.size())));
}

// Draining the pending events lets the window repaint between steps. Clicks drained here have no
// effect, since the buttons are disabled.
void Repaint() { platform::DrainEvents(); }

// Waits for OK (true) or Cancel and the close box (false).
bool WaitForAnswer(platform::Window* window) {
  for (;;) {
    platform::Event event = platform::WaitForEvent();
    // Quit counts as Cancel. Events of other windows are ignored.
    if (event.kind == platform::EventKind::kQuit) return false;
    if (event.window != window) continue;
    if (event.kind == platform::EventKind::kCloseRequest) return false;
    if (event.kind != platform::EventKind::kGadgetPressed) continue;
    // "Ready" counts like OK, so the same wait also ends the run after the removal.
    if (event.gadget == kUninstallOkButton || event.gadget == kUninstallReadyButton) return true;
    if (event.gadget == kUninstallCancelButton) return false;
  }
}

[[noreturn]] void RunWithWindow(const Run& run) {
  bool offerDeleteAll = OffersDeleteAll(run.record, run.folder, SystemFolders());
  platform::Window* window = OpenUninstallWindow(run.record, offerDeleteAll);
  if (!window) {
    LogRemoval("nothing removed: the window could not be opened");
    End(kExitNothingRemoved);
  }
  platform::ShowGadgetWindow(window);
  // The program's mutex is checked only after OK, so a user who cancels is never asked to close
  // the program.
  if (!WaitForAnswer(window) || !WaitForProgramToClose(run)) {
    LogRemoval("nothing removed: cancelled");
    platform::CloseGadgetWindow(window);
    End(kExitNothingRemoved);
  }
  // The box is read only when the option was offered.
  bool deleteAll = offerDeleteAll && platform::GadgetChecked(window, kUninstallDeleteAllBox);
  Handle token = OffersLogIn(run.record, false, UserIsAdministrator()) ? OfferLogIn(run) : 0;
  // Clicks during the removal have no effect.
  platform::EnableGadget(window, kUninstallOkButton, false);
  platform::EnableGadget(window, kUninstallCancelButton, false);
  platform::EnableGadget(window, kUninstallDeleteAllBox, false);
  RemovalReport report = Remove(run, deleteAll, Repaint);
  // Impersonation ends before the result is shown.
  if (token) EndImpersonation(token);
  ShowRemovalResult(window, run.record, report.problems);
  // Any answer closes the window; the exit code depends only on the problems.
  WaitForAnswer(window);
  platform::CloseGadgetWindow(window);
  End(ExitCodeAfterRemoval(int(report.problems.size())));
}

}  // namespace

void RunUninstaller() {
  platform::InitialiseRuntime();
  Run run;
  run.switches = ReadUninstallerSwitches(SplitParameters(platform::OwnCommandLine()));
  // A finishing copy ends here, before the log is opened.
  if (run.switches.finishing) platform::EndProcess(uint32_t(FinishRemoval(run.switches)));
  // A relative "/L" path is made full.
  if (!run.switches.logFile.empty()) run.logFile = platform::FullPathOf(run.switches.logFile);
  OpenRemovalLog(run.logFile, false);
  run.uninstaller = platform::OwnProgramFile();
  run.folder = FolderPart(run.uninstaller);
  LogRemoval("uninstaller: ", run.uninstaller);
  LogRemoval(run.switches.quiet ? "switches: /Q" : "switches: (none)");
  Text recordFile = run.folder + kRecordName;
  run.record = ReadRemovalRecord(recordFile);
  // ProgDir gets a trailing "\" and its long form, so that it can be compared with the folder. An
  // empty one stays empty, and CheckRecord then skips the comparison.
  Text progDir = run.record.progDir.empty() ? Text() : platform::LongPathOf(WithTrailingBackslash(run.record.progDir));
  RunStop stop = CheckRecord(run.record, progDir, run.folder);
  // The log names the record's file when there is no record, and the uninstaller's folder
  // otherwise.
  if (stop != RunStop::kNone) Stop(run, stop, stop == RunStop::kNoRecord ? recordFile : run.folder);
  LogRemoval("program: ", run.record.progName, " ", run.record.version);
  // RunQuietly does not return, so only a run with the window reaches the next line.
  if (run.switches.quiet) RunQuietly(run);
  RunWithWindow(run);
}
