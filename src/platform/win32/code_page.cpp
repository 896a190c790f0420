#include "platform/code_page.h"

#include <windows.h>

namespace platform {

namespace {

// Converts through UTF-16, the system's own way between code pages.
Text Convert(const Text& text, UINT from, UINT to) {
  if (text.empty()) return Text();
  int wide = MultiByteToWideChar(from, 0, text.data(), int(text.size()), nullptr, 0);
  if (wide <= 0) return Text();
  std::basic_string<wchar_t, std::char_traits<wchar_t>, PlainAllocator<wchar_t>> utf16(size_t(wide), L'\0');
  MultiByteToWideChar(from, 0, text.data(), int(text.size()), &utf16[0], wide);
  // No best-fit mapping: it would turn characters into look-alikes, some of
  // them path separators or dots. The default character and this flag may
  // only be given for code pages other than UTF-8.
  const char* fallback = to == CP_UTF8 ? nullptr : "?";
  DWORD flags = to == CP_UTF8 ? 0 : WC_NO_BEST_FIT_CHARS;
  int bytes = WideCharToMultiByte(to, flags, utf16.data(), wide, nullptr, 0, fallback, nullptr);
  if (bytes <= 0) return Text();
  Text out(size_t(bytes), '\0');
  WideCharToMultiByte(to, flags, utf16.data(), wide, &out[0], bytes, fallback, nullptr);
  return out;
}

}  // namespace

Text AnsiFromUtf8(const Text& utf8) { return Convert(utf8, CP_UTF8, CP_ACP); }

Text Utf8FromAnsi(const Text& ansi) { return Convert(ansi, CP_ACP, CP_UTF8); }

}  // namespace platform
