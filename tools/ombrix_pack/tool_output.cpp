/*
 * Writes the tool's error lines, formats FILETIME values as UTC text, and draws the single
 * in-place progress line on standard error.
 */
#include "tool_output.h"

#include <cstdio>

#include "platform/names.h"

void ReportError(const Text& message) { std::fprintf(stderr, "ombrix-pack: %s\n", message.c_str()); }

Text FormatFileTime(uint64_t fileTime) {
  // FILETIME counts 100-ns intervals from 1601-01-01. Days are turned into
  // a date by counting from 0000-03-01, so that leap days fall last in a year:
  // 1601-01-01 is day 584694 of that count.
  int64_t seconds = int64_t(fileTime / 10000000);
  // The remainder is in 100-ns units below the second, seven digits, and is printed only when it
  // is not zero.
  int64_t fraction = int64_t(fileTime % 10000000);
  int64_t days = seconds / 86400;
  int64_t secondOfDay = seconds % 86400;
  // Worked for fileTime 0: days 0, z 584694, era 4, dayOfEra 306, yearOfEra 0, dayOfYear 306,
  // monthIndex 10, day 1, month 1, and year 1600 plus 1, which gives 1601-01-01.
  int64_t z = days + 584694;
  int64_t era = z / 146097;
  int64_t dayOfEra = z - era * 146097;
  int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  int64_t monthIndex = (5 * dayOfYear + 2) / 153;
  int64_t day = dayOfYear - (153 * monthIndex + 2) / 5 + 1;
  // Month indexes 0 to 9 are March to December, and 10 and 11 are January and February. Those two
  // belong to the following year, hence the added 1 in year.
  int64_t month = monthIndex < 10 ? monthIndex + 3 : monthIndex - 9;
  int64_t year = yearOfEra + era * 400 + (month <= 2);
  char text[48];
  int length = std::snprintf(text, sizeof text, "%04lld-%02lld-%02lldT%02lld:%02lld:%02lld", (long long)year,
                             (long long)month, (long long)day, (long long)(secondOfDay / 3600),
                             (long long)(secondOfDay / 60 % 60), (long long)(secondOfDay % 60));
  if (fraction) std::snprintf(text + length, sizeof text - size_t(length), ".%07lld", (long long)fraction);
  return Text(text) + "Z";
}

ProgressLine::ProgressLine() : enabled_(platform::StandardErrorIsTerminal()) {}

ProgressLine::~ProgressLine() {
  // Carriage return and erase-line leave the terminal line empty, but only after something was
  // shown.
  if (shown_) std::fprintf(stderr, "\r\033[K");
}

void ProgressLine::Show(int64_t done, int64_t total, const Text& name) {
  if (!enabled_) return;
  // A total of zero shows as 100%. A name over 60 characters keeps its last 57 behind "...", 60
  // characters in all.
  int percent = total > 0 ? int(done * 100 / total) : 100;
  Text shown = name.size() > 60 ? "..." + name.substr(name.size() - 57) : name;
  std::fprintf(stderr, "\r\033[K%3d%%  %s", percent, shown.c_str());
  std::fflush(stderr);
  shown_ = true;
}
