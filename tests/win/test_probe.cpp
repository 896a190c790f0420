// Test helper: a stand-in for the programs the installer starts (copied and
// renamed as needed). It records what it saw and exits with a chosen code.
//
// If OMBRIX_PROBE_LOG names a file, one line is appended to it, in one write
// so that probes running at once never mix their lines:
//   NAME|WORKING FOLDER|%SetupExeDir%|%InstallDir%|COMMAND LINE|ANSWER CR LF
// NAME is the file name of the probe's own program, an unset variable is
// "<unset>", ANSWER is "answer=N" after --message-box, "sent=N" after
// --send-to-window or --broadcast (both blank-separated when both ran) and
// empty otherwise.
// All of it in the ANSI code page, as the A functions give it.
//
// The exit code is the decimal number in NAME.code beside the program
// (NAME without ".exe"), or 0 if there is no such file.
//
// If NAME.hold lies beside the program, it names a path: after its log line
// the probe waits until that path exists (at most 120 s), then logs a second
// line "NAME ended|" and exits. A probe that was stopped never logs it.
//
// Options, in this order whatever their order on the command line:
//   --hold-mutex NAME          own the named mutex until the probe exits
//   --message-box CAPTION TEXT  ask with OK and Cancel; the answer is logged
//   --send-to-window CAPTION   send WM_NULL to the top-level window with that
//                              caption and wait for the answer, as programs
//                              do that talk to the installer's window; sent=1
//                              when the window was found and answered
//   --broadcast                send WM_SETTINGCHANGE ("Environment") to every
//                              top-level window and wait, as DLL
//                              registrations do; sent=1 when it returned
//   (the log line is written here)
//   --sleep MS
//   --wait-for PATH            return once PATH exists (at most 120 s)
// Unknown options are ignored.
#include <windows.h>
#include <shellapi.h>

#include <cstdlib>
#include <string>

namespace {

std::string Variable(const char* name) {
  char buffer[32768];
  SetLastError(0);
  DWORD length = GetEnvironmentVariableA(name, buffer, sizeof buffer);
  if (length == 0 && GetLastError() == ERROR_ENVVAR_NOT_FOUND) return "<unset>";
  if (length >= sizeof buffer) return "<too long>";
  return std::string(buffer, length);
}

std::string OwnPath() {
  char buffer[MAX_PATH * 4];
  DWORD length = GetModuleFileNameA(nullptr, buffer, sizeof buffer);
  return std::string(buffer, length < sizeof buffer ? length : 0);
}

std::string FileNamePart(const std::string& path) {
  size_t slash = path.find_last_of("\\/");
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// NAME + extension beside the program: "C:\t\BeforeOX.exe" and ".code"
// give "C:\t\BeforeOX.code".
std::string SideFilePath(const std::string& own, const char* extension) {
  std::string base = own;
  if (base.size() >= 4 && lstrcmpiA(base.c_str() + base.size() - 4, ".exe") == 0) base.resize(base.size() - 4);
  return base + extension;
}

// The first line of a small file, "" when there is none.
std::string FileText(const std::string& path) {
  HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                            nullptr, OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) return "";
  char text[1024] = {};
  DWORD read = 0;
  ReadFile(file, text, sizeof text - 1, &read, nullptr);
  CloseHandle(file);
  text[read] = 0;
  std::string line = text;
  return line.substr(0, line.find_first_of("\r\n"));
}

int ExitCodeFromFile(const std::string& path) { return (int)std::strtol(FileText(path).c_str(), nullptr, 10); }

void AppendLine(const std::string& logPath, const std::string& line) {
  // Another probe may hold the file for a moment: try again for about 1 s.
  for (int attempt = 0; attempt < 20; ++attempt) {
    HANDLE file = CreateFileA(logPath.c_str(), FILE_APPEND_DATA,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE) {
      DWORD written = 0;
      WriteFile(file, line.data(), (DWORD)line.size(), &written, nullptr);
      CloseHandle(file);
      return;
    }
    Sleep(50);
  }
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  int argc = 0;
  wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
  const wchar_t* mutexName = nullptr;
  const wchar_t* boxCaption = nullptr;
  const wchar_t* boxText = nullptr;
  const wchar_t* waitFor = nullptr;
  const wchar_t* sendTo = nullptr;
  bool broadcast = false;
  DWORD sleepMs = 0;
  for (int i = 1; argv && i < argc; ++i) {
    std::wstring option = argv[i];
    bool hasOne = i + 1 < argc, hasTwo = i + 2 < argc;
    if (option == L"--hold-mutex" && hasOne) {
      mutexName = argv[++i];
    } else if (option == L"--wait-for" && hasOne) {
      waitFor = argv[++i];
    } else if (option == L"--sleep" && hasOne) {
      sleepMs = (DWORD)wcstoul(argv[++i], nullptr, 10);
    } else if (option == L"--send-to-window" && hasOne) {
      sendTo = argv[++i];
    } else if (option == L"--broadcast") {
      broadcast = true;
    } else if (option == L"--message-box" && hasTwo) {
      boxCaption = argv[++i];
      boxText = argv[++i];
    }
  }

  HANDLE mutex = mutexName ? CreateMutexW(nullptr, TRUE, mutexName) : nullptr;

  std::string answer;
  if (boxCaption) answer = "answer=" + std::to_string(MessageBoxW(nullptr, boxText, boxCaption, MB_OKCANCEL));
  if (sendTo) {
    // Plain SendMessage: it waits as long as the window's thread does not
    // answer.
    HWND window = FindWindowW(nullptr, sendTo);
    if (window) SendMessageW(window, WM_NULL, 0, 0);
    bool sent = window != nullptr;
    answer += std::string(answer.empty() ? "" : " ") + "sent=" + (sent ? "1" : "0");
  }
  if (broadcast) {
    SendMessageW(HWND_BROADCAST, WM_SETTINGCHANGE, 0, reinterpret_cast<LPARAM>(L"Environment"));
    answer += std::string(answer.empty() ? "" : " ") + "sent=1";
  }

  std::string own = OwnPath();
  std::string logPath = Variable("OMBRIX_PROBE_LOG");
  if (logPath != "<unset>" && !logPath.empty()) {
    char folder[MAX_PATH * 4];
    DWORD length = GetCurrentDirectoryA(sizeof folder, folder);
    std::string line = FileNamePart(own) + "|" + std::string(folder, length < sizeof folder ? length : 0) + "|" +
                       Variable("SetupExeDir") + "|" + Variable("InstallDir") + "|" + GetCommandLineA() + "|" +
                       answer + "\r\n";
    AppendLine(logPath, line);
  }

  if (sleepMs) Sleep(sleepMs);
  if (waitFor) {
    for (int waited = 0; waited < 120000 && GetFileAttributesW(waitFor) == INVALID_FILE_ATTRIBUTES; waited += 50)
      Sleep(50);
  }

  std::string hold = FileText(SideFilePath(own, ".hold"));
  if (!hold.empty()) {
    for (int waited = 0; waited < 120000 && GetFileAttributesA(hold.c_str()) == INVALID_FILE_ATTRIBUTES; waited += 50)
      Sleep(50);
    if (logPath != "<unset>" && !logPath.empty()) AppendLine(logPath, FileNamePart(own) + " ended|\r\n");
  }

  if (mutex) {
    ReleaseMutex(mutex);
    CloseHandle(mutex);
  }
  LocalFree(argv);
  return ExitCodeFromFile(SideFilePath(own, ".code"));
}

#ifdef OMBRIX_CONSOLE_PROBE
// The same probe as a console program, as packagers' helpers often are.
int main() { return WinMain(GetModuleHandleA(nullptr), nullptr, GetCommandLineA(), SW_SHOWNORMAL); }
#endif
