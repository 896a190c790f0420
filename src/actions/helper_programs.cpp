#include "actions/helper_programs.h"

#include "actions/helper_rules.h"
#include "actions/install_log.h"
#include "base/decimal.h"
#include "actions/installer_state.h"
#include "config/folders.h"
#include "config/path_rules.h"
#include "platform/processes.h"

namespace {

// The programs kept by handle. A handle is a slot number plus 2, so 0 and
// kProgramStarted are never handles, and a released or foreign value is
// never mistaken for a live one.
constexpr int kSlots = 16;
platform::StartedProcess slots[kSlots];
bool slotInUse[kSlots];
constexpr ProgramHandle kFirstHandle = 2;

platform::StartedProcess* Slot(ProgramHandle handle) {
  if (handle < kFirstHandle || handle >= kFirstHandle + kSlots) return nullptr;
  int index = int(handle - kFirstHandle);
  return slotInUse[index] ? &slots[index] : nullptr;
}

ProgramHandle KeepProgram(const platform::StartedProcess& started) {
  for (int i = 0; i < kSlots; ++i) {
    if (slotInUse[i]) continue;
    slotInUse[i] = true;
    slots[i] = started;
    return kFirstHandle + i;
  }
  // More than the installer ever keeps at once: the program runs unwatched.
  platform::CloseProcessHandle(started.process);
  return kProgramStarted;
}

// Starts a helper program from the setup folder in that folder and waits for
// its end; its handle, or 0 when it could not be started.
ProgramHandle RunHelperToEnd(const char* name) {
  return StartProgram(SetupFilePath(name), Text(), installer.setupFolder, kWaitForEnd | kKeepHandle);
}

// How a helper program ended, in the install log.
void LogHelper(const char* name, ProgramHandle helper) {
  if (!IsLiveProgram(helper)) {
    LogLine(name, Text(": could not be started"));
  } else {
    LogLine(name, ": exit code " + DecimalText(ProgramExitCode(helper)));
  }
}

}  // namespace

ProgramHandle StartProgram(const Text& program, const Text& arguments, const Text& folder, uint32_t flags) {
  platform::StartedProcess started;
  if (!platform::CreateProgramProcess(ProgramCommandLine(program, arguments), folder, &started) &&
      // Without a folder the shell starts the program in its own.
      !platform::ShellOpenProgram(program, arguments, folder.empty() ? FolderPart(program) : folder, &started)) {
    return 0;
  }
  if (flags & kWaitForEnd) platform::WaitForProcessEnd(started.process);
  if (!(flags & kKeepHandle)) {
    platform::CloseProcessHandle(started.process);
    return kProgramStarted;
  }
  return KeepProgram(started);
}

bool IsLiveProgram(ProgramHandle handle) { return Slot(handle) != nullptr; }

bool ProgramStillRunning(ProgramHandle handle) {
  platform::StartedProcess* started = Slot(handle);
  return started && !platform::ProcessHasEnded(started->process);
}

int32_t ProgramExitCode(ProgramHandle handle) {
  platform::StartedProcess* started = Slot(handle);
  return started ? platform::ProcessExitCode(started->process) : 0;
}

void StopProgram(ProgramHandle handle) {
  platform::StartedProcess* started = Slot(handle);
  if (started) platform::TerminateProgramProcess(started->process, uint32_t(-1));
}

void ReleaseProgram(ProgramHandle handle) {
  platform::StartedProcess* started = Slot(handle);
  if (!started) return;
  platform::CloseProcessHandle(started->process);
  slotInUse[handle - kFirstHandle] = false;
}

Text WebPageProgram() { return SystemProgramPath("RunDll32.exe"); }

void OpenWebPage(const Text& address) {
  // By its full path: a RunDll32.exe beside the installer (in a download
  // folder) must never be the one that runs.
  Text program = WebPageProgram();
  if (!program.empty()) StartProgram(program, "Url.dll,FileProtocolHandler " + address, Text(), 0);
}

bool RunFirstHelper() {
  if (!FilePresent(SetupFilePath("BeforeOX.exe"))) return true;
  if (!RunsFirstHelper(installer.helperMode)) {
    LogLine("BeforeOX.exe: not run (/R:", DecimalText(installer.helperMode), ")");
    return true;
  }
  ProgramHandle helper = RunHelperToEnd("BeforeOX.exe");
  // A helper that could not be started has no exit code, so no veto.
  bool vetoed = IsLiveProgram(helper) && ProgramExitCode(helper) == 1;
  LogHelper("BeforeOX.exe", helper);
  if (vetoed) return false;
  ReleaseProgram(helper);
  return true;
}

void RunLastHelper() {
  if (!FilePresent(SetupFilePath("AfterOX.exe"))) return;
  if (!RunsLastHelper(installer.helperMode)) {
    LogLine("AfterOX.exe: not run (/R:", DecimalText(installer.helperMode), ")");
    return;
  }
  ProgramHandle helper = RunHelperToEnd("AfterOX.exe");
  LogHelper("AfterOX.exe", helper);
  ReleaseProgram(helper);
}
