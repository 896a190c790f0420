#include "platform/version_rules.h"

namespace platform {

namespace {

// Appends the number in decimal with at least that many digits.
void AppendPadded(Text* text, int64_t number, int digits) {
  if (number < 0) {
    *text += '-';
    number = -number;
  }
  char reversed[24];
  int count = 0;
  do {
    reversed[count++] = char('0' + number % 10);
    number /= 10;
  } while (number != 0);
  for (int i = count; i < digits; ++i) *text += '0';
  while (count > 0) *text += reversed[--count];
}

void AppendHex(Text* text, uint16_t value) {
  const char kDigits[] = "0123456789ABCDEF";
  for (int shift = 12; shift >= 0; shift -= 4) *text += kDigits[(value >> shift) & 0xF];
}

// Year, month and day of a day number counted from 1970-01-01, in the
// proleptic Gregorian calendar (the days of a 400-year era repeat).
void CivilDate(int64_t days, int64_t* year, int* month, int* day) {
  days += 719468;  // counted from 0000-03-01, so that the leap day ends a year
  int64_t era = (days >= 0 ? days : days - 146096) / 146097;
  int64_t dayOfEra = days - era * 146097;
  int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  int64_t shiftedMonth = (5 * dayOfYear + 2) / 153;  // 0 is March
  *day = int(dayOfYear - (153 * shiftedMonth + 2) / 5 + 1);
  *month = int(shiftedMonth < 10 ? shiftedMonth + 3 : shiftedMonth - 9);
  *year = yearOfEra + era * 400 + (*month <= 2 ? 1 : 0);
}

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
  constexpr int64_t kSeconds1601To1970 = 11644473600;
  return int64_t(fileTime / 10000000) - kSeconds1601To1970;
}

Text DateText(int64_t seconds) {
  constexpr int64_t kSecondsPerDay = 86400;
  int64_t days = seconds / kSecondsPerDay;
  int64_t secondOfDay = seconds % kSecondsPerDay;
  if (secondOfDay < 0) {
    secondOfDay += kSecondsPerDay;
    --days;
  }
  int64_t year;
  int month, day;
  CivilDate(days, &year, &month, &day);
  Text text;
  AppendPadded(&text, year, 4);
  text += '-';
  AppendPadded(&text, month, 2);
  text += '-';
  AppendPadded(&text, day, 2);
  text += "  ";
  AppendPadded(&text, secondOfDay / 3600, 2);
  text += ':';
  AppendPadded(&text, secondOfDay / 60 % 60, 2);
  return text;
}

}  // namespace platform
