#include "platform/runtime.h"

#include <windows.h>
#include <commctrl.h>
#include <objbase.h>

namespace platform {

namespace {

bool comStarted = false;
bool searchRestricted = false;

// Where SetDefaultDllDirectories exists (every system since Windows 8, and
// Windows 7 with its 2011 update), restrict every later library load to
// the system folder.
void RestrictLibrarySearch() {
  using SetDirectoriesFunction = BOOL(WINAPI*)(DWORD flags);
  auto setDirectories =
      LibraryFunction<SetDirectoriesFunction>(GetModuleHandleA("kernel32.dll"), "SetDefaultDllDirectories");
  searchRestricted = setDirectories && setDirectories(LOAD_LIBRARY_SEARCH_SYSTEM32);
  // Also keep the current folder out of the search of older systems.
  SetDllDirectoryA("");
}

// The common controls of version 6 come from the side-by-side store that
// the manifest names, which only a load by name reaches; that is safe once
// the search is restricted. Older systems load them by full path.
void StartCommonControls() {
  using InitFunction = BOOL(WINAPI*)(const INITCOMMONCONTROLSEX*);
  void* controls = searchRestricted ? LoadLibraryA("comctl32.dll") : LoadSystemLibrary("comctl32.dll");
  auto initialise = LibraryFunction<InitFunction>(controls, "InitCommonControlsEx");
  if (!initialise) return;
  INITCOMMONCONTROLSEX classes = {sizeof classes, ICC_WIN95_CLASSES | ICC_STANDARD_CLASSES};
  initialise(&classes);
}

}  // namespace

void InitialiseRuntime() {
  RestrictLibrarySearch();
  comStarted = SUCCEEDED(CoInitialize(nullptr));
  StartCommonControls();
}

void EndProcess(uint32_t exitCode) {
  if (comStarted) CoUninitialize();
  ExitProcess(exitCode);
}

void* LoadSystemLibrary(const char* name) {
  char folder[MAX_PATH];
  UINT length = GetSystemDirectoryA(folder, MAX_PATH);
  if (length == 0 || length >= MAX_PATH) return nullptr;
  Text path = Text(folder, length) + "\\" + name;
  return LoadLibraryExA(path.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
}

void* LibraryFunctionAddress(void* library, const char* name) {
  if (!library) return nullptr;
  return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(library), name));
}

Text OwnProgramFile() {
  // Paths beyond MAX_PATH are possible; grow until the name fits.
  Text path(MAX_PATH, '\0');
  for (;;) {
    DWORD length = GetModuleFileNameA(nullptr, &path[0], DWORD(path.size()));
    if (length == 0) return Text();
    if (length < path.size()) {
      path.resize(length);
      return path;
    }
    if (path.size() > 32768) return Text();
    path.resize(path.size() * 2);
  }
}

Text OwnCommandLine() { return Text(GetCommandLineA()); }

void SetEnvironmentValue(const Text& name, const Text& value) {
  SetEnvironmentVariableA(name.c_str(), value.c_str());
}

Text LongPathName(const Text& path) {
  // Looked up by name: the oldest systems lack it.
  using LongNameFunction = DWORD(WINAPI*)(LPCSTR shortPath, LPSTR longPath, DWORD size);
  auto longName = LibraryFunction<LongNameFunction>(GetModuleHandleA("kernel32.dll"), "GetLongPathNameA");
  if (!longName) return path;
  DWORD size = longName(path.c_str(), nullptr, 0);
  if (size == 0) return path;
  Text result(size, '\0');
  DWORD length = longName(path.c_str(), &result[0], size);
  if (length == 0 || length >= size) return path;
  result.resize(length);
  return result;
}

Text NewGuidString() {
  GUID guid;
  if (FAILED(CoCreateGuid(&guid))) return Text();
  wchar_t wide[40];
  if (StringFromGUID2(guid, wide, 40) != 39) return Text();
  char narrow[40];
  int length = WideCharToMultiByte(CP_ACP, 0, wide, -1, narrow, sizeof narrow, nullptr, nullptr);
  if (length != 39) return Text();
  return Text(narrow, 38);
}

void PromptReboot() {
  using PromptFunction = INT(WINAPI*)(void* fileQueue, HWND owner, BOOL scanOnly);
  void* setupApi = LoadSystemLibrary("setupapi.dll");
  auto prompt = LibraryFunction<PromptFunction>(setupApi, "SetupPromptReboot");
  if (prompt) prompt(nullptr, nullptr, FALSE);
}

}  // namespace platform
