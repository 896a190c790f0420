/*
 * Byte-level helpers over Text: only space and tab count as blanks and only A to Z and a to z
 * change case, so bytes above 127 stay as they are whatever the code page.
 */
#include "base/text_rules.h"

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

char UpperAscii(char c) { return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c; }

char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

bool EqualIgnoringAsciiCase(const Text& a, const Text& b) {
  // Different lengths never match, since case folding maps each byte to exactly one byte.
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (LowerAscii(a[i]) != LowerAscii(b[i])) return false;
  }
  return true;
}

Text WithoutOuterBlanks(const Text& text) {
  size_t first = 0;
  while (first < text.size() && IsBlank(text[first])) ++first;
  return WithoutTrailingBlanks(text.substr(first));
}

Text WithoutTrailingBlanks(const Text& text) {
  size_t end = text.size();
  while (end > 0 && IsBlank(text[end - 1])) --end;
  return text.substr(0, end);
}

size_t CountOf(const Text& text, char c) {
  size_t count = 0;
  for (char each : text) count += each == c;
  return count;
}

Text FieldOf(const Text& text, char separator, int k) {
  size_t start = 0;
  // A k of 1 or less gives the first field; running out of separators before field k gives an
  // empty text, so "a|b|c" with k 2 gives "b" and with k 4 gives "".
  for (int field = 1; field < k; ++field) {
    size_t end = text.find(separator, start);
    if (end == Text::npos) return Text();
    start = end + 1;
  }
  size_t end = text.find(separator, start);
  return text.substr(start, end == Text::npos ? Text::npos : end - start);
}

Text Before(const Text& text, char mark) { return text.substr(0, text.find(mark)); }

Text ReplaceAll(const Text& text, const Text& what, const Text& with) {
  if (what.empty()) return text;
  Text result;
  size_t from = 0;
  for (size_t at = text.find(what); at != Text::npos; at = text.find(what, from)) {
    result.append(text, from, at - from);
    result += with;
    // Searching resumes after the replaced match, so replacements are never rescanned and matches
    // do not overlap: "aaa" with "aa" replaced by "b" gives "ba".
    from = at + what.size();
  }
  result.append(text, from, Text::npos);
  return result;
}
