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

namespace {

using WideText = std::basic_string<wchar_t, std::char_traits<wchar_t>, PlainAllocator<wchar_t>>;

// Asks a function that writes a wide text into a buffer of a given size and
// reports the length it wrote (or, when the buffer is too small, the size
// it needs) until the whole text fits; empty on failure.
template <class Ask>
WideText GrowingWideText(Ask ask) {
  WideText text(MAX_PATH, L'\0');
  for (int round = 0; round < 8; ++round) {
    DWORD length = ask(&text[0], DWORD(text.size()));
    if (length == 0) return WideText();
    if (length < text.size()) {
      text.resize(length);
      return text;
    }
    text.resize(size_t(length) + 1 > text.size() * 2 ? size_t(length) + 1 : text.size() * 2);
  }
  return WideText();
}

WideText OwnProgramWide() {
  return GrowingWideText([](wchar_t* buffer, DWORD size) {
    DWORD length = GetModuleFileNameW(nullptr, buffer, size);
    // A name cut to fit reports the whole buffer: ask again with more room.
    return length >= size ? size : length;
  });
}

// Paths beyond the system's path limit are handed to it with the prefix
// "\\?\" (for network paths "\\?\UNC\"), and come back without it.
const wchar_t kLongPrefix[] = L"\\\\?\\";
const wchar_t kLongNetworkPrefix[] = L"\\\\?\\UNC\\";

WideText WithLongPrefix(const WideText& path) {
  if (path.size() < MAX_PATH || path.compare(0, 4, kLongPrefix) == 0) return path;
  if (path.compare(0, 2, L"\\\\") == 0) return kLongNetworkPrefix + path.substr(2);
  return kLongPrefix + path;
}

WideText WithoutLongPrefix(const WideText& path) {
  if (path.compare(0, 8, kLongNetworkPrefix) == 0) return L"\\\\" + path.substr(8);
  if (path.compare(0, 4, kLongPrefix) == 0) return path.substr(4);
  return path;
}

WideText LongFormOf(const WideText& path) {
  WideText asked = WithLongPrefix(path);
  return WithoutLongPrefix(GrowingWideText(
      [&](wchar_t* buffer, DWORD size) { return GetLongPathNameW(asked.c_str(), buffer, size); }));
}

WideText ShortFormOf(const WideText& path) {
  WideText asked = WithLongPrefix(path);
  return WithoutLongPrefix(GrowingWideText(
      [&](wchar_t* buffer, DWORD size) { return GetShortPathNameW(asked.c_str(), buffer, size); }));
}

// The text in the ANSI code page; "?" for characters it lacks.
Text AnsiOf(const WideText& wide) {
  if (wide.empty()) return Text();
  int bytes = WideCharToMultiByte(CP_ACP, 0, wide.data(), int(wide.size()), nullptr, 0, nullptr, nullptr);
  if (bytes <= 0) return Text();
  Text ansi(size_t(bytes), '\0');
  WideCharToMultiByte(CP_ACP, 0, wide.data(), int(wide.size()), &ansi[0], bytes, nullptr, nullptr);
  return ansi;
}

// True when the ANSI text names exactly what the wide one names: it reads
// back to the same characters (a look-alike such as Z for Ż does not).
bool ExpressesExactly(const Text& ansi, const WideText& wide) {
  if (ansi.empty()) return wide.empty();
  int length = MultiByteToWideChar(CP_ACP, 0, ansi.data(), int(ansi.size()), nullptr, 0);
  if (length <= 0) return false;
  WideText back(size_t(length), L'\0');
  MultiByteToWideChar(CP_ACP, 0, ansi.data(), int(ansi.size()), &back[0], length);
  return back == wide;
}

// The first of the path's long and short forms that the ANSI code page
// expresses exactly; empty when neither does.
Text ExactAnsiForm(const WideText& longForm, const WideText& shortForm) {
  for (const WideText* form : {&longForm, &shortForm}) {
    Text ansi = AnsiOf(*form);
    if (!form->empty() && ExpressesExactly(ansi, *form)) return ansi;
  }
  return Text();
}

}  // namespace

Text OwnProgramFile() {
  WideText own = OwnProgramWide();
  Text exact = ExactAnsiForm(own, ShortFormOf(own));
  return exact.empty() ? AnsiOf(own) : exact;
}

OpenFile* OpenOwnProgram() {
  WideText own = OwnProgramWide();
  if (own.empty()) return nullptr;
  HANDLE file = CreateFileW(own.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  return file == INVALID_HANDLE_VALUE ? nullptr : reinterpret_cast<OpenFile*>(file);
}

Text OwnCommandLine() { return Text(GetCommandLineA()); }

void SetEnvironmentValue(const Text& name, const Text& value) {
  SetEnvironmentVariableA(name.c_str(), value.c_str());
}

void RemoveEnvironmentValue(const Text& name) { SetEnvironmentVariableA(name.c_str(), nullptr); }

namespace {

WideText EnvironmentValue(const wchar_t* name) {
  return GrowingWideText([&](wchar_t* buffer, DWORD size) { return GetEnvironmentVariableW(name, buffer, size); });
}

// The user's temporary folder with its trailing backslash. The system gives
// none when it is longer than its path limit; then it is taken where the
// system takes it from: "TMP", "TEMP", or the user's profile folder.
WideText TemporaryFolderWide() {
  WideText temp = GrowingWideText([](wchar_t* buffer, DWORD size) { return GetTempPathW(size, buffer); });
  for (const wchar_t* name : {L"TMP", L"TEMP", L"USERPROFILE"}) {
    if (!temp.empty()) break;
    temp = EnvironmentValue(name);
  }
  if (!temp.empty() && temp.back() != L'\\') temp += L'\\';
  return temp;
}

}  // namespace

TemporaryFolderNames TemporaryFolder() {
  TemporaryFolderNames names;
  WideText temp = TemporaryFolderWide();
  if (temp.empty()) return names;
  WideText longForm = LongFormOf(temp);
  if (longForm.empty()) longForm = temp;
  names.longLength = longForm.size();
  names.longForm = ExactAnsiForm(longForm, WideText());
  names.shortForm = ExactAnsiForm(ShortFormOf(temp), WideText());
  return names;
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
