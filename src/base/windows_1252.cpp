/*
 * Converts between UTF-8 and Windows-1252 one character at a time through code points: bytes below
 * 0x80 and from 0xA0 keep their number, and bytes 0x80 to 0x9F go through kHighControls. The
 * strict conversion stops at the first malformed or unrepresentable sequence; the lossy one writes
 * '?' there and always finishes.
 */
#include "base/windows_1252.h"

#include <cstdint>

namespace {

// Code points of bytes 0x80 to 0x9F. The five bytes that Windows-1252 leaves
// unassigned map to the C1 control of the same number, as Windows does.
const uint16_t kHighControls[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

uint32_t CodePointOf(uint8_t byte) { return byte >= 0x80 && byte < 0xA0 ? kHighControls[byte - 0x80] : byte; }

bool ByteOf(uint32_t codePoint, char* byte) {
  // Outside the two identity ranges only the 32 table values have a byte, and they are distinct,
  // so every byte comes back unchanged from CodePointOf followed by ByteOf.
  if (codePoint < 0x80 || (codePoint >= 0xA0 && codePoint <= 0xFF)) {
    *byte = char(codePoint);
    return true;
  }
  for (int i = 0; i < 32; ++i) {
    if (kHighControls[i] == codePoint) {
      *byte = char(0x80 + i);
      return true;
    }
  }
  return false;
}

void AppendUtf8(Text* out, uint32_t codePoint) {
  // CodePointOf yields at most 0xFFFF, so three bytes always suffice; byte 0xE9 becomes code point
  // 0xE9 and then the bytes 0xC3 0xA9.
  if (codePoint < 0x80) {
    *out += char(codePoint);
  } else if (codePoint < 0x800) {
    *out += char(0xC0 | (codePoint >> 6));
    *out += char(0x80 | (codePoint & 0x3F));
  } else {
    *out += char(0xE0 | (codePoint >> 12));
    *out += char(0x80 | ((codePoint >> 6) & 0x3F));
    *out += char(0x80 | (codePoint & 0x3F));
  }
}

// Reads one UTF-8 sequence at text[*i]; false when it is malformed.
bool NextCodePoint(const Text& text, size_t* i, uint32_t* codePoint) {
  uint8_t lead = uint8_t(text[*i]);
  // Leads C0, C1, F5 and above and lone continuation bytes are malformed; valid leads take 0 to 3
  // continuation bytes.
  int extra = lead < 0x80 ? 0 : lead >= 0xC2 && lead < 0xE0 ? 1 : lead >= 0xE0 && lead < 0xF0 ? 2 : lead >= 0xF0 && lead < 0xF5 ? 3 : -1;
  if (extra < 0 || text.size() - *i <= size_t(extra)) return false;
  // 0x3F >> extra keeps the lead's payload bits, 5 of them for a 2-byte lead: "C3 A9" gives 3,
  // then 3 << 6 | 0x29 = 0xE9.
  uint32_t value = extra == 0 ? lead : lead & (0x3F >> extra);
  for (int k = 1; k <= extra; ++k) {
    uint8_t next = uint8_t(text[*i + k]);
    if ((next & 0xC0) != 0x80) return false;
    value = value << 6 | (next & 0x3F);
  }
  static const uint32_t kSmallest[] = {0, 0x80, 0x800, 0x10000};
  // "E0 80 80", for example, decodes to 0, which is below 0x800 and so is rejected.
  if (value < kSmallest[extra]) return false;  // overlong
  *i += size_t(extra) + 1;
  *codePoint = value;
  return true;
}

}  // namespace

bool Utf8ToWindows1252(const Text& utf8, Text* ansi) {
  ansi->clear();
  for (size_t i = 0; i < utf8.size();) {
    uint32_t codePoint = 0;
    char byte = 0;
    // On false, *ansi keeps whatever was converted before the failing sequence.
    if (!NextCodePoint(utf8, &i, &codePoint) || !ByteOf(codePoint, &byte)) return false;
    *ansi += byte;
  }
  return true;
}

Text Windows1252ToUtf8(const Text& ansi) {
  Text utf8;
  for (char c : ansi) AppendUtf8(&utf8, CodePointOf(uint8_t(c)));
  return utf8;
}

Text Utf8ToWindows1252Lossy(const Text& utf8) {
  Text ansi;
  for (size_t i = 0; i < utf8.size();) {
    uint32_t codePoint = 0;
    char byte = 0;
    if (!NextCodePoint(utf8, &i, &codePoint)) {
      // NextCodePoint leaves i in place on failure, so only one byte is skipped: "E9 41" gives
      // "?A".
      ++i;
      byte = '?';
    } else if (!ByteOf(codePoint, &byte)) {
      byte = '?';
    }
    ansi += byte;
  }
  return ansi;
}
