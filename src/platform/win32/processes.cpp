#include "platform/processes.h"

#include <windows.h>
#include <shellapi.h>
#include <tlhelp32.h>

#include "platform/runtime.h"

namespace platform {

bool CreateProgramProcess(const Text& commandLine, const Text& folder, StartedProcess* started) {
  STARTUPINFOA startup = {};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESHOWWINDOW;
  startup.wShowWindow = SW_SHOWNORMAL;
  PROCESS_INFORMATION information = {};
  // CreateProcessA may write into the command line.
  Text line = commandLine;
  if (!CreateProcessA(nullptr, &line[0], nullptr, nullptr, FALSE, NORMAL_PRIORITY_CLASS, nullptr,
                      folder.empty() ? nullptr : folder.c_str(), &startup, &information)) {
    return false;
  }
  CloseHandle(information.hThread);
  started->process = reinterpret_cast<uintptr_t>(information.hProcess);
  started->id = int32_t(information.dwProcessId);
  return true;
}

bool ShellOpenProgram(const Text& file, const Text& parameters, const Text& folder, StartedProcess* started) {
  SHELLEXECUTEINFOA execute = {};
  execute.cbSize = sizeof execute;
  // The shell's own error boxes would stop a silent installation: a
  // failure is reported by the result alone.
  execute.fMask = SEE_MASK_NOCLOSEPROCESS | SEE_MASK_FLAG_NO_UI;
  execute.lpVerb = "Open";
  execute.lpFile = file.c_str();
  execute.lpParameters = parameters.c_str();
  execute.lpDirectory = folder.empty() ? nullptr : folder.c_str();
  execute.nShow = SW_SHOWNORMAL;
  if (!ShellExecuteExA(&execute)) return false;
  started->process = reinterpret_cast<uintptr_t>(execute.hProcess);
  started->id = -1;
  return true;
}

void WaitForProcessEnd(uintptr_t process) {
  if (!process) return;
  HANDLE handle = reinterpret_cast<HANDLE>(process);
  // A program may send a message to the installer's window and wait for the
  // answer (a broadcast, as DLL registrations do): handle such sent messages
  // while waiting, else both wait for ever. Input stays queued.
  for (;;) {
    DWORD woken = MsgWaitForMultipleObjects(1, &handle, FALSE, INFINITE, QS_SENDMESSAGE);
    if (woken != WAIT_OBJECT_0 + 1) return;  // ended, or the wait failed
    MSG message;
    PeekMessageA(&message, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
  }
}

bool ProcessHasEnded(uintptr_t process) {
  return !process || WaitForSingleObject(reinterpret_cast<HANDLE>(process), 0) != WAIT_TIMEOUT;
}

int32_t ProcessExitCode(uintptr_t process) {
  DWORD code = 0;
  if (!process || !GetExitCodeProcess(reinterpret_cast<HANDLE>(process), &code)) return 0;
  return int32_t(code);
}

void TerminateProgramProcess(uintptr_t process, uint32_t exitCode) {
  if (process) TerminateProcess(reinterpret_cast<HANDLE>(process), exitCode);
}

void CloseProcessHandle(uintptr_t process) {
  if (process) CloseHandle(reinterpret_cast<HANDLE>(process));
}


bool NamedMutexExists(const Text& name) {
  HANDLE mutex = CreateMutexA(nullptr, FALSE, name.c_str());
  DWORD error = GetLastError();
  // A mutex that another account made and keeps from us exists just the
  // same: the program is running.
  if (!mutex) return error == ERROR_ACCESS_DENIED;
  bool exists = error == ERROR_ALREADY_EXISTS;
  if (exists) ReleaseMutex(mutex);
  CloseHandle(mutex);
  return exists;
}

namespace {

using SnapshotFunction = HANDLE(WINAPI*)(DWORD flags, DWORD processId);
using WalkFunction = BOOL(WINAPI*)(HANDLE snapshot, PROCESSENTRY32* entry);

}  // namespace

bool RunningProcessNames(std::vector<Text>* names) {
  names->clear();
  // Looked up by name: the oldest systems have no Toolhelp functions.
  HMODULE kernel = LoadLibraryA("Kernel32.dll");
  if (!kernel) return false;
  auto snapshotProcesses = LibraryFunction<SnapshotFunction>(kernel, "CreateToolhelp32Snapshot");
  auto firstProcess = LibraryFunction<WalkFunction>(kernel, "Process32First");
  auto nextProcess = LibraryFunction<WalkFunction>(kernel, "Process32Next");
  bool listed = false;
  if (snapshotProcesses && firstProcess && nextProcess) {
    HANDLE snapshot = snapshotProcesses(TH32CS_SNAPPROCESS, 0);
    if (snapshot != INVALID_HANDLE_VALUE && snapshot) {
      listed = true;
      PROCESSENTRY32 entry = {};
      entry.dwSize = 296;  // the ANSI record as the first Toolhelp version defined it
      static_assert(sizeof(PROCESSENTRY32) == 296, "the process record is 296 bytes");
      for (BOOL more = firstProcess(snapshot, &entry); more; more = nextProcess(snapshot, &entry)) {
        entry.szExeFile[sizeof entry.szExeFile - 1] = '\0';
        names->push_back(Text(entry.szExeFile));
      }
      CloseHandle(snapshot);
    }
  }
  FreeLibrary(kernel);
  return listed;
}

}  // namespace platform
