/*
 * Judges member names before they are joined to a destination folder: IsSafeMemberName splits a
 * name at either separator and hands each component to IsSafeComponent, which refuses
 * dot-and-blank components and, through IsDeviceName, device names. MemberExtension and
 * HasExcludedExtension test a name's extension against a "|"-separated list.
 */
#include "pack/member_name.h"

#include <cstdint>

#include "base/bar_list.h"
#include "base/text_rules.h"

namespace {

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

bool EqualsUpper(const Text& text, const char* upper) {
  size_t i = 0;
  // Each text character is uppercased and compared to a literal that is already upper case; the
  // result is true only when both end together, so "CONX" does not match "CON".
  for (; i < text.size() && upper[i]; ++i) {
    if (UpperAscii(text[i]) != upper[i]) return false;
  }
  return i == text.size() && !upper[i];
}

bool IsSafeComponent(const Text& component) {
  // This is npos for an empty component or one of only dots and blanks, such as the empty
  // component between the separators of "a\\b", or "..".
  size_t meaningful = component.find_last_not_of(". ");
  return meaningful != Text::npos && !IsDeviceName(component);
}

}  // namespace

bool IsDeviceName(const Text& component) {
  // Only the part before the first dot counts, with trailing blanks dropped: "com1 .txt" gives
  // "com1", which then passes the four-character test below.
  Text base = component.substr(0, component.find('.'));
  while (!base.empty() && base.back() == ' ') base.pop_back();
  static const char* const kDevices[] = {"CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$", "CLOCK$"};
  for (const char* device : kDevices) {
    if (EqualsUpper(base, device)) return true;
  }
  if (base.size() != 4) return false;
  uint8_t digit = uint8_t(base[3]);
  bool isDigit = (digit >= '1' && digit <= '9') || digit == 0xB9 || digit == 0xB2 || digit == 0xB3;
  Text stem = base.substr(0, 3);
  return isDigit && (EqualsUpper(stem, "COM") || EqualsUpper(stem, "LPT"));
}

bool IsSafeMemberName(const Text& name) {
  if (name.empty() || IsSeparator(name[0]) || name.find(':') != Text::npos) return false;
  size_t start = 0;
  while (start < name.size()) {
    size_t end = start;
    while (end < name.size() && !IsSeparator(name[end])) ++end;
    if (!IsSafeComponent(name.substr(start, end - start))) return false;
    start = end + 1;  // a final separator ends the loop: folder names end with one
  }
  return true;
}

Text MemberExtension(const Text& name) {
  size_t dot = name.rfind('.');
  // A separator after the last dot means that dot lies in a folder name, so "a.b\c" has no
  // extension.
  if (dot == Text::npos || name.find_first_of("\\/", dot) != Text::npos) return Text();
  return name.substr(dot + 1);
}

bool HasExcludedExtension(const Text& name, const Text& list, int count) {
  Text extension = MemberExtension(name);
  for (int k = 1; k <= count; ++k) {
    if (BarField(list, k) == extension) return true;
  }
  return false;
}
