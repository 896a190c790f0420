// The problems found in a package, each tied to a file and, where it has
// one, a line: errors stop the build, warnings do not.
#pragma once

#include <cstdint>
#include <vector>

#include "base/text.h"

struct CheckMessage {
  bool warning = false;
  Text file;          // as the user named it: the package folder + the file's name
  uint32_t line = 0;  // from 1; 0 when the problem has no line
  Text text;
};

class CheckReport {
 public:
  void Error(const Text& file, uint32_t line, const Text& text) { Add(false, file, line, text); }
  void Warning(const Text& file, uint32_t line, const Text& text) { Add(true, file, line, text); }

  bool HasErrors() const { return errors_ > 0; }
  int errors() const { return errors_; }
  int warnings() const { return int(messages_.size()) - errors_; }
  const std::vector<CheckMessage>& messages() const { return messages_; }

  // The messages file by file (in the order each file was first named),
  // and within a file by line; those of one line in the order found.
  std::vector<CheckMessage> MessagesInFileOrder() const;

 private:
  void Add(bool warning, const Text& file, uint32_t line, const Text& text);

  std::vector<CheckMessage> messages_;
  int errors_ = 0;
};

// One message as a line for the user, the way compilers write theirs:
// "FILE:LINE: text" for an error, "FILE:LINE: warning: text" for a warning,
// without ":LINE" when the problem has no line.
Text FormatCheckMessage(const CheckMessage& message);
