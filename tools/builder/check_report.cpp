/*
 * Collects check messages in the order found, counting errors as they come so that warnings are
 * the rest, then sorts them by file and line and formats them as lines.
 */
#include "builder/check_report.h"

#include <algorithm>
#include <map>

#include "base/decimal.h"

void CheckReport::Add(bool warning, const Text& file, uint32_t line, const Text& text) {
  messages_.push_back(CheckMessage{warning, file, line, text});
  if (!warning) ++errors_;
}

std::vector<CheckMessage> CheckReport::MessagesInFileOrder() const {
  std::map<Text, size_t> fileOrder;
  // emplace keeps a file's first index, so messages from a, b, a rank a as 0 and b as 1.
  for (const CheckMessage& message : messages_) fileOrder.emplace(message.file, fileOrder.size());
  std::vector<CheckMessage> sorted = messages_;
  // stable_sort keeps the messages of one line in the order they were added.
  std::stable_sort(sorted.begin(), sorted.end(), [&](const CheckMessage& a, const CheckMessage& b) {
    size_t fileA = fileOrder[a.file], fileB = fileOrder[b.file];
    return fileA != fileB ? fileA < fileB : a.line < b.line;
  });
  return sorted;
}

Text FormatCheckMessage(const CheckMessage& message) {
  Text out = message.file;
  if (message.line > 0) out += ":" + DecimalText(message.line);
  out += message.warning ? ": warning: " : ": ";
  return out + message.text;
}
