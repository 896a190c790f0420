// The fields of a shortcut file as the shell's link object reads them back
// through IShellLinkA: texts in the ANSI code page.
#pragma once

#include <windows.h>
#include <objbase.h>
#include <objidl.h>
#include <shlobj.h>

#include <string>
#include <vector>

struct LinkFields {
  std::string target;
  std::string arguments;
  std::string workingFolder;
  std::string iconFile;
  int iconIndex = 0;
  int showCommand = 0;
  std::string description;
  WORD hotkey = 0;
};

namespace link_fields {

// Room for the longest text a link holds.
constexpr int kRoom = 32768;

template <class Get>
std::string TextOf(Get get) {
  std::vector<char> buffer(kRoom, '\0');
  if (FAILED(get(buffer.data(), kRoom))) return std::string();
  buffer.back() = '\0';
  return std::string(buffer.data());
}

// The show command as the file's header holds it (a DWORD at offset 0x3C
// of the 0x4C-byte header). Wine's link object does not load it and
// reports SW_SHOWNORMAL for every file; 0 when the header cannot be read.
inline int ShowCommandInHeader(const std::wstring& file) {
  HANDLE handle = CreateFileW(file.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return 0;
  DWORD header[0x4C / 4] = {};
  DWORD read = 0;
  bool whole = ReadFile(handle, header, sizeof header, &read, nullptr) && read == sizeof header && header[0] == 0x4C;
  CloseHandle(handle);
  return whole ? int(header[0x3C / 4]) : 0;
}

inline bool ReadFrom(IShellLinkA* link, const std::wstring& file, LinkFields* fields) {
  IPersistFile* persist = nullptr;
  if (FAILED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&persist)))) return false;
  bool loaded = SUCCEEDED(persist->Load(file.c_str(), STGM_READ));
  persist->Release();
  if (!loaded) return false;
  fields->target = TextOf([&](char* buffer, int room) { return link->GetPath(buffer, room, nullptr, SLGP_RAWPATH); });
  fields->arguments = TextOf([&](char* buffer, int room) { return link->GetArguments(buffer, room); });
  fields->workingFolder = TextOf([&](char* buffer, int room) { return link->GetWorkingDirectory(buffer, room); });
  fields->iconFile =
      TextOf([&](char* buffer, int room) { return link->GetIconLocation(buffer, room, &fields->iconIndex); });
  fields->showCommand = ShowCommandInHeader(file);
  fields->description = TextOf([&](char* buffer, int room) { return link->GetDescription(buffer, room); });
  link->GetHotkey(&fields->hotkey);
  return true;
}

}  // namespace link_fields

// Loads the shortcut file; false when it cannot be read as one.
inline bool ReadLinkFields(const std::wstring& file, LinkFields* fields) {
  bool started = SUCCEEDED(CoInitialize(nullptr));
  IShellLinkA* link = nullptr;
  bool read = false;
  if (SUCCEEDED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkA,
                                 reinterpret_cast<void**>(&link)))) {
    read = link_fields::ReadFrom(link, file, fields);
    link->Release();
  }
  if (started) CoUninitialize();
  return read;
}
