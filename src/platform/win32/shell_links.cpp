#include "platform/shell_links.h"

#include <windows.h>
#include <objbase.h>
#include <objidl.h>
#include <shlobj.h>

#include <string>

namespace platform {

namespace {

using WideText = std::basic_string<wchar_t, std::char_traits<wchar_t>, PlainAllocator<wchar_t>>;

// The name in UTF-16 read in the ANSI code page, however long it is; empty
// when it is empty or cannot be converted.
WideText WideName(const Text& name) {
  int room = MultiByteToWideChar(CP_ACP, 0, name.c_str(), -1, nullptr, 0);
  if (room <= 1) return WideText();
  WideText wide(size_t(room), L'\0');
  if (MultiByteToWideChar(CP_ACP, 0, name.c_str(), -1, &wide[0], room) != room) return WideText();
  wide.resize(size_t(room) - 1);
  return wide;
}

// Saves the link object's contents as the file; true when that succeeded.
bool SaveLink(IShellLinkA* link, const Text& linkFile) {
  IPersistFile* file = nullptr;
  if (FAILED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&file))) || !file) return false;
  WideText name = WideName(linkFile);
  bool saved = !name.empty() && SUCCEEDED(file->Save(name.c_str(), TRUE));
  file->Release();
  return saved;
}

}  // namespace

bool CreateShellLink(const Text& target, const Text& linkFile, const Text& workingFolder, const Text& arguments,
                     int32_t showCommand, const Text& description, uint16_t hotkey, const Text& iconFile,
                     int32_t iconIndex) {
  const Text& icon = iconFile == kTargetIcon ? target : iconFile;
  if (iconIndex == -1) iconIndex = 0;
  // Balanced on this thread whether or not COM was started before; a
  // thread that runs COM another way keeps it (and the link may still work).
  bool started = SUCCEEDED(CoInitialize(nullptr));
  IShellLinkA* link = nullptr;
  bool saved = false;
  if (SUCCEEDED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkA,
                                 reinterpret_cast<void**>(&link))) &&
      link) {
    // A setter that fails leaves its field empty; the link is saved anyway.
    link->SetPath(target.c_str());
    link->SetArguments(arguments.c_str());
    link->SetWorkingDirectory(workingFolder.c_str());
    link->SetDescription(description.c_str());
    link->SetShowCmd(showCommand);
    link->SetHotkey(hotkey);
    link->SetIconLocation(icon.c_str(), iconIndex);
    saved = SaveLink(link, linkFile);
    link->Release();
  }
  if (started) CoUninitialize();
  return saved;
}

}  // namespace platform
