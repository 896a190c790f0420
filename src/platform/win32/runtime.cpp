#include "platform/runtime.h"

#include <windows.h>
#include <commctrl.h>
#include <objbase.h>

#include <cstdlib>
#include <cstring>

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

// Room for the longest path the system knows, and its NUL.
constexpr DWORD kWideRoom = 32768;

// A wide-character path in a buffer of its own; length 0 when the call that
// should have filled it failed.
struct WidePath {
  WidePath() : text(static_cast<wchar_t*>(std::calloc(kWideRoom, sizeof(wchar_t)))) {}
  ~WidePath() { std::free(text); }
  WidePath(const WidePath&) = delete;
  WidePath& operator=(const WidePath&) = delete;

  bool StartsWith(const wchar_t* prefix) const {
    DWORD i = 0;
    for (; prefix[i]; ++i) {
      if (i >= length || text[i] != prefix[i]) return false;
    }
    return true;
  }
  // Appends count characters; false when they do not fit.
  bool Append(const wchar_t* more, DWORD count) {
    if (!text || length + count >= kWideRoom) return false;
    std::memcpy(text + length, more, count * sizeof(wchar_t));
    length += count;
    text[length] = L'\0';
    return true;
  }

  wchar_t* text;
  DWORD length = 0;
};

// Fills the path from a call that writes into a buffer of kWideRoom
// characters and returns the length it wrote, or the room it needs when the
// text does not fit; false when it failed or did not fit.
template <class Ask>
bool Fill(WidePath* path, Ask ask) {
  DWORD length = path->text ? ask(path->text, kWideRoom) : 0;
  path->length = length < kWideRoom ? length : 0;
  if (path->text) path->text[path->length] = L'\0';
  return path->length != 0;
}

// Paths beyond the system's path limit are handed to it with the prefix
// "\\?\" (for network paths "\\?\UNC\"), and come back without it.
const wchar_t kLongPrefix[] = L"\\\\?\\";
const wchar_t kLongNetworkPrefix[] = L"\\\\?\\UNC\\";

void CopyWithLongPrefix(const WidePath& path, WidePath* asked) {
  asked->length = 0;
  if (path.length < MAX_PATH || path.StartsWith(kLongPrefix)) {
    asked->Append(path.text, path.length);
  } else if (path.StartsWith(L"\\\\")) {
    asked->Append(kLongNetworkPrefix, 8) && asked->Append(path.text + 2, path.length - 2);
  } else {
    asked->Append(kLongPrefix, 4) && asked->Append(path.text, path.length);
  }
}

// Drops count characters from the path after its first keep characters.
void Cut(WidePath* path, DWORD keep, DWORD count) {
  std::memmove(path->text + keep, path->text + keep + count, (path->length - keep - count + 1) * sizeof(wchar_t));
  path->length -= count;
}

void RemoveLongPrefix(WidePath* path) {
  if (path->StartsWith(kLongNetworkPrefix)) {
    Cut(path, 2, 6);  // "\\?\UNC\server" becomes "\\server"
  } else if (path->StartsWith(kLongPrefix)) {
    Cut(path, 0, 4);
  }
}

// The long or the short (8.3) form of an existing path.
bool FormOf(const WidePath& path, bool shortForm, WidePath* form) {
  WidePath asked;
  CopyWithLongPrefix(path, &asked);
  bool found = asked.length && Fill(form, [&](wchar_t* buffer, DWORD room) {
    return shortForm ? GetShortPathNameW(asked.text, buffer, room) : GetLongPathNameW(asked.text, buffer, room);
  });
  RemoveLongPrefix(form);
  return found;
}

// The path in the ANSI code page; "?" for characters it lacks.
Text AnsiOf(const WidePath& wide) {
  if (!wide.length) return Text();
  int bytes = WideCharToMultiByte(CP_ACP, 0, wide.text, int(wide.length), nullptr, 0, nullptr, nullptr);
  if (bytes <= 0) return Text();
  Text ansi(size_t(bytes), '\0');
  WideCharToMultiByte(CP_ACP, 0, wide.text, int(wide.length), &ansi[0], bytes, nullptr, nullptr);
  return ansi;
}

// The path in the ANSI code page when that names exactly what the wide one
// names: it reads back to the same characters (a look-alike such as Z for Ż
// does not). Empty otherwise.
Text ExactAnsiOf(const WidePath& wide) {
  Text ansi = AnsiOf(wide);
  WidePath back;
  if (ansi.empty() || !Fill(&back, [&](wchar_t* buffer, DWORD room) {
        return DWORD(MultiByteToWideChar(CP_ACP, 0, ansi.data(), int(ansi.size()), buffer, int(room)));
      })) {
    return Text();
  }
  bool same = back.length == wide.length && std::memcmp(back.text, wide.text, wide.length * sizeof(wchar_t)) == 0;
  return same ? ansi : Text();
}

bool OwnProgramWide(WidePath* own) {
  // A name cut to fit the buffer reports the whole buffer.
  return Fill(own, [](wchar_t* buffer, DWORD room) { return GetModuleFileNameW(nullptr, buffer, room); });
}

// The user's temporary folder with its trailing backslash. The system gives
// none when it is longer than its path limit; then it is taken where the
// system takes it from: "TMP", "TEMP", or the user's profile folder.
bool TemporaryFolderWide(WidePath* temp) {
  bool found = Fill(temp, [](wchar_t* buffer, DWORD room) { return GetTempPathW(room, buffer); });
  for (const wchar_t* name : {L"TMP", L"TEMP", L"USERPROFILE"}) {
    if (found) break;
    found = Fill(temp, [&](wchar_t* buffer, DWORD room) { return GetEnvironmentVariableW(name, buffer, room); });
  }
  if (found && temp->text[temp->length - 1] != L'\\') found = temp->Append(L"\\", 1);
  return found;
}

}  // namespace

Text OwnProgramFile() {
  WidePath own, shortForm;
  if (!OwnProgramWide(&own)) return Text();
  Text exact = ExactAnsiOf(own);
  if (exact.empty() && FormOf(own, true, &shortForm)) exact = ExactAnsiOf(shortForm);
  return exact.empty() ? AnsiOf(own) : exact;
}

OpenFile* OpenOwnProgram() {
  WidePath own;
  if (!OwnProgramWide(&own)) return nullptr;
  HANDLE file = CreateFileW(own.text, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  return file == INVALID_HANDLE_VALUE ? nullptr : reinterpret_cast<OpenFile*>(file);
}

Text OwnCommandLine() { return Text(GetCommandLineA()); }

void SetEnvironmentValue(const Text& name, const Text& value) {
  SetEnvironmentVariableA(name.c_str(), value.c_str());
}

void RemoveEnvironmentValue(const Text& name) { SetEnvironmentVariableA(name.c_str(), nullptr); }

TemporaryFolderNames TemporaryFolder() {
  TemporaryFolderNames names;
  WidePath temp, longForm, shortForm;
  if (!TemporaryFolderWide(&temp)) return names;
  const WidePath& named = FormOf(temp, false, &longForm) ? longForm : temp;
  names.longLength = named.length;
  names.longForm = ExactAnsiOf(named);
  if (FormOf(temp, true, &shortForm)) names.shortForm = ExactAnsiOf(shortForm);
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
