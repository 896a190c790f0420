// Test helper: prints the fields of a shortcut file, one "NAME=VALUE" line
// each, in UTF-8 with LF line ends:
//
//   link_reader FILE.lnk
//
// target, arguments, workingFolder, iconFile, iconIndex, showCommand,
// description, hotkey (decimal: the key in the low byte, HOTKEYF_ flags in
// the high byte). Exit code 1 when the file cannot be loaded as a shortcut,
// 2 on wrong usage.
#include <windows.h>
#include <shellapi.h>

#include <string>

#include "link_fields.h"

namespace {

std::string Utf8FromAnsi(const std::string& ansi) {
  if (ansi.empty()) return std::string();
  int wide = MultiByteToWideChar(CP_ACP, 0, ansi.data(), int(ansi.size()), nullptr, 0);
  std::wstring utf16(size_t(wide), L'\0');
  MultiByteToWideChar(CP_ACP, 0, ansi.data(), int(ansi.size()), &utf16[0], wide);
  int bytes = WideCharToMultiByte(CP_UTF8, 0, utf16.data(), wide, nullptr, 0, nullptr, nullptr);
  std::string utf8(size_t(bytes), '\0');
  WideCharToMultiByte(CP_UTF8, 0, utf16.data(), wide, &utf8[0], bytes, nullptr, nullptr);
  return utf8;
}

void Print(DWORD stream, const std::string& bytes) {
  DWORD written = 0;
  WriteFile(GetStdHandle(stream), bytes.data(), DWORD(bytes.size()), &written, nullptr);
}

void PrintField(const char* name, const std::string& ansi) {
  Print(STD_OUTPUT_HANDLE, std::string(name) + "=" + Utf8FromAnsi(ansi) + "\n");
}

}  // namespace

int main() {
  int argc = 0;
  wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
  if (!argv || argc != 2) {
    Print(STD_ERROR_HANDLE, "usage: link_reader FILE.lnk\n");
    return 2;
  }
  LinkFields fields;
  if (!ReadLinkFields(argv[1], &fields)) {
    Print(STD_ERROR_HANDLE, "link_reader: cannot load the shortcut\n");
    return 1;
  }
  PrintField("target", fields.target);
  PrintField("arguments", fields.arguments);
  PrintField("workingFolder", fields.workingFolder);
  PrintField("iconFile", fields.iconFile);
  PrintField("iconIndex", std::to_string(fields.iconIndex));
  PrintField("showCommand", std::to_string(fields.showCommand));
  PrintField("description", fields.description);
  PrintField("hotkey", std::to_string(fields.hotkey));
  return 0;
}
