// The sample package's program: a window that says where it is installed and
// what it was started with, so that its shortcuts can be tried.
#include <windows.h>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR commandLine, int) {
  char path[MAX_PATH];
  DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
  if (length == 0 || length >= MAX_PATH) lstrcpyA(path, "(unknown)");
  char folder[MAX_PATH];
  if (GetCurrentDirectoryA(MAX_PATH, folder) == 0) lstrcpyA(folder, "(unknown)");
  char text[3 * MAX_PATH + 200];
  wsprintfA(text, "Sample Viewer 1.2 is installed.\n\nProgram: %s\nWorking folder: %s\nArguments: %s", path,
            folder, *commandLine ? commandLine : "(none)");
  MessageBoxA(nullptr, text, "Sample Viewer", MB_OK | MB_ICONINFORMATION);
  return 0;
}
