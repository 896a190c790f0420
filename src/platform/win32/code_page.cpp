/*
 * Converts text between UTF-8 and the system's ANSI code page by going through UTF-16. A narrowing
 * rule picks the target code page and whether characters without an exact match become "?" instead
 * of a best-fit lookalike. Empty input, or a failure in either step, gives empty text.
 */
#include "platform/code_page.h"

#include <windows.h>

#include <vector>

#include "platform/code_page_rules.h"

namespace platform {

namespace {

// Converts through UTF-16, the system's own way between code pages.
Text Convert(const Text& text, UINT from, const NarrowingRule& rule) {
  if (text.empty()) return Text();
  // This first call only measures: with no buffer, it returns the UTF-16 length for exactly
  // text.size() bytes, with no terminator counted.
  int wide = MultiByteToWideChar(from, 0, text.data(), int(text.size()), nullptr, 0);
  if (wide <= 0) return Text();
  std::vector<wchar_t, PlainAllocator<wchar_t>> utf16(size_t(wide), L'\0');
  MultiByteToWideChar(from, 0, text.data(), int(text.size()), &utf16[0], wide);
  const char* fallback = rule.noBestFit ? "?" : nullptr;
  DWORD flags = rule.noBestFit ? WC_NO_BEST_FIT_CHARS : 0;
  // The target length is measured the same way, with the same flags and fallback as the real
  // conversion, so the two agree.
  int bytes = WideCharToMultiByte(rule.codePage, flags, utf16.data(), wide, nullptr, 0, fallback, nullptr);
  if (bytes <= 0) return Text();
  Text out(size_t(bytes), '\0');
  WideCharToMultiByte(rule.codePage, flags, utf16.data(), wide, &out[0], bytes, fallback, nullptr);
  return out;
}

}  // namespace

Text AnsiFromUtf8(const Text& utf8) {
  // The rule comes from the direction and the current ANSI code page, which GetACP returns on each
  // call.
  return Convert(utf8, CP_UTF8, NarrowingRuleFor(CodePageConversion::kUtf8ToAnsi, GetACP()));
}

Text Utf8FromAnsi(const Text& ansi) {
  return Convert(ansi, CP_ACP, NarrowingRuleFor(CodePageConversion::kAnsiToUtf8, GetACP()));
}

}  // namespace platform
