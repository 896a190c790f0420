#include "platform/own_copy.h"

#include <windows.h>

#include "base/decimal.h"
#include "platform/runtime.h"

namespace platform {

namespace {

// A file name in the temporary folder that nothing uses yet, made at once so
// that nothing else takes it: "Uninstall-" + process id + a counter +
// ".exe". Empty when none could be made.
Text NewCopyName(const Text& temporaryFolder) {
  for (DWORD attempt = 0; attempt < 100; ++attempt) {
    Text path = temporaryFolder + "Uninstall-" + DecimalText(GetCurrentProcessId()) + "-" +
                DecimalText(int64_t(GetTickCount() % 100000) + attempt) + ".exe";
    HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE) {
      CloseHandle(file);
      return path;
    }
    if (GetLastError() != ERROR_FILE_EXISTS) return Text();
  }
  return Text();
}

// Opens the copy so that the system removes it when the last handle to it
// closes: this one, which the started copy inherits, ends with the copy.
// The loader may still open the file to run it, sharing reads and deletion.
HANDLE OpenForRemovalOnClose(const Text& path) {
  SECURITY_ATTRIBUTES inherited = {sizeof inherited, nullptr, TRUE};
  return CreateFileA(path.c_str(), DELETE | GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_DELETE, &inherited,
                     OPEN_EXISTING, FILE_FLAG_DELETE_ON_CLOSE, nullptr);
}

}  // namespace

uintptr_t HandleOfThisProcessForCopy() {
  static HANDLE own = nullptr;
  if (!own && !DuplicateHandle(GetCurrentProcess(), GetCurrentProcess(), GetCurrentProcess(), &own,
                               SYNCHRONIZE | PROCESS_QUERY_INFORMATION, TRUE, 0)) {
    own = nullptr;
  }
  return reinterpret_cast<uintptr_t>(own);
}

Text StartOwnCopy(const Text& parameters) {
  char temporary[MAX_PATH];
  DWORD length = GetTempPathA(MAX_PATH, temporary);
  if (length == 0 || length >= MAX_PATH) return Text();
  Text copy = NewCopyName(Text(temporary, length));
  if (copy.empty()) return Text();
  if (!CopyFileA(OwnProgramFile().c_str(), copy.c_str(), FALSE)) {
    DeleteFileA(copy.c_str());
    return Text();
  }
  HANDLE removal = OpenForRemovalOnClose(copy);
  STARTUPINFOA startup = {};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION started = {};
  Text commandLine = "\"" + copy + "\" " + parameters;
  // The copy runs in the temporary folder, so that it holds no other folder
  // open; it inherits the handles made inheritable above.
  bool running = CreateProcessA(nullptr, &commandLine[0], nullptr, nullptr, TRUE, NORMAL_PRIORITY_CLASS, nullptr,
                                temporary, &startup, &started);
  if (running) {
    CloseHandle(started.hThread);
    CloseHandle(started.hProcess);
  }
  if (removal != INVALID_HANDLE_VALUE) {
    CloseHandle(removal);  // the copy's own inherited handle keeps the file until it ends
  } else if (running) {
    // The last resort: the system removes the file when it starts next.
    MoveFileExA(copy.c_str(), nullptr, MOVEFILE_DELAY_UNTIL_REBOOT);
  } else {
    DeleteFileA(copy.c_str());
  }
  return running ? copy : Text();
}

}  // namespace platform
