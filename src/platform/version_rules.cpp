#include "platform/version_rules.h"

#include "base/decimal.h"

namespace platform {

namespace {

// Appends the number in decimal with at least that many digits.
void AppendPadded(Text* text, int64_t number, int digits) {
  Text decimal = DecimalText(number);
  bool negative = number < 0;
  if (negative) *text += '-';
  for (int i = int(decimal.size()) - (negative ? 1 : 0); i < digits; ++i) *text += '0';
  text->append(decimal, negative ? 1 : 0, Text::npos);
}

void AppendHex(Text* text, uint16_t value) {
  const char kDigits[] = "0123456789ABCDEF";
  for (int shift = 12; shift >= 0; shift -= 4) *text += kDigits[(value >> shift) & 0xF];
}

// Year, month and day of a day number counted from 1970-01-01, in the
// proleptic Gregorian calendar (the days of a 400-year era repeat). Any day
// of a FILETIME fits 32 bits, so the reckoning needs no 64-bit division.
void CivilDate(int32_t days, int32_t* year, int* month, int* day) {
  days += 719468;  // counted from 0000-03-01, so that the leap day ends a year
  int32_t era = (days >= 0 ? days : days - 146096) / 146097;
  int32_t dayOfEra = days - era * 146097;
  int32_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  int32_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  int32_t shiftedMonth = (5 * dayOfYear + 2) / 153;  // 0 is March
  *day = int(dayOfYear - (153 * shiftedMonth + 2) / 5 + 1);
  *month = int(shiftedMonth < 10 ? shiftedMonth + 3 : shiftedMonth - 9);
  *year = yearOfEra + era * 400 + (*month <= 2 ? 1 : 0);
}

// The first and last second a FILETIME can name, counted from 1970.
constexpr int64_t kSeconds1601To1970 = 11644473600;
constexpr int64_t kLastFileTimeSecond = 1844674407370 - kSeconds1601To1970;

}  // namespace

Text TranslationKey(uint16_t language, uint16_t codePage) {
  Text key;
  AppendHex(&key, language);
  AppendHex(&key, codePage);
  return key;
}

Text FixedVersionText(uint64_t number) {
  Text text;
  for (int shift = 48; shift >= 0; shift -= 16) {
    AppendPadded(&text, int64_t((number >> shift) & 0xFFFF), 1);
    if (shift > 0) text += '.';
  }
  return text;
}

int64_t SecondsSince1970(uint64_t fileTime) {
  uint32_t rest;
  return int64_t(DivideWithRest(fileTime, 10000000, &rest)) - kSeconds1601To1970;
}

Text DateText(int64_t seconds) {
  // Seconds beyond what a FILETIME can name show its first or last day.
  if (seconds < -kSeconds1601To1970) seconds = -kSeconds1601To1970;
  if (seconds > kLastFileTimeSecond) seconds = kLastFileTimeSecond;
  // Days and the second of the day, counted from the first FILETIME day so
  // that the number divided is never negative.
  uint32_t secondOfDay;
  int32_t days = int32_t(DivideWithRest(uint64_t(seconds + kSeconds1601To1970), 86400, &secondOfDay)) - 134774;
  int32_t year;
  int month, day;
  CivilDate(days, &year, &month, &day);
  Text text;
  AppendPadded(&text, year, 4);
  text += '-';
  AppendPadded(&text, month, 2);
  text += '-';
  AppendPadded(&text, day, 2);
  text += "  ";
  AppendPadded(&text, int64_t(secondOfDay / 3600), 2);
  text += ':';
  AppendPadded(&text, int64_t(secondOfDay / 60 % 60), 2);
  return text;
}

}  // namespace platform
