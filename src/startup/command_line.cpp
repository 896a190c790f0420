#include "startup/command_line.h"

#include "base/decimal.h"
#include "base/text_rules.h"

namespace {

// The program name ends at the first blank, or at the closing quote when it
// starts with one; backslashes mean nothing there.
size_t SkipProgramName(const Text& line) {
  size_t i = 0;
  if (i < line.size() && line[i] == '"') {
    ++i;
    while (i < line.size() && line[i] != '"') ++i;
    if (i < line.size()) ++i;
  } else {
    while (i < line.size() && !IsBlank(line[i])) ++i;
  }
  return i;
}

// Reads one parameter starting at a non-blank character; returns the index
// behind it.
size_t ReadParameter(const Text& line, size_t i, Text* parameter) {
  bool quoted = false;
  while (i < line.size() && (quoted || !IsBlank(line[i]))) {
    if (line[i] == '\\') {
      size_t backslashes = 0;
      while (i < line.size() && line[i] == '\\') ++backslashes, ++i;
      if (i < line.size() && line[i] == '"') {
        parameter->append(backslashes / 2, '\\');
        if (backslashes % 2 == 1) parameter->push_back('"'), ++i;
      } else {
        parameter->append(backslashes, '\\');
      }
    } else if (line[i] == '"') {
      // Inside quotes, "" is one literal quote.
      if (quoted && i + 1 < line.size() && line[i + 1] == '"') {
        parameter->push_back('"');
        i += 2;
      } else {
        quoted = !quoted;
        ++i;
      }
    } else {
      parameter->push_back(line[i++]);
    }
  }
  return i;
}

bool IsSwitch(const Text& parameter, char letter) {
  return parameter.size() >= 2 && parameter[0] == '/' && UpperAscii(parameter[1]) == letter;
}

}  // namespace

std::vector<Text> SplitCommandLine(const Text& commandLine) {
  std::vector<Text> parameters;
  size_t i = SkipProgramName(commandLine);
  for (;;) {
    while (i < commandLine.size() && IsBlank(commandLine[i])) ++i;
    if (i >= commandLine.size()) break;
    Text parameter;
    i = ReadParameter(commandLine, i, &parameter);
    parameters.push_back(parameter);
  }
  return parameters;
}

Switches ReadSwitches(const std::vector<Text>& parameters) {
  Switches switches;
  for (const Text& parameter : parameters) {
    if (parameter.empty()) break;
    Text value = parameter.size() > 3 ? parameter.substr(3) : Text();
    if (IsSwitch(parameter, 'Q')) {
      switches.quietMode = true;
    } else if (IsSwitch(parameter, 'P')) {
      switches.presetProgDir = value;
    } else if (IsSwitch(parameter, 'S')) {
      switches.presetMenuDir = value;
    } else if (IsSwitch(parameter, 'L')) {
      switches.logFile = value;
    } else if (IsSwitch(parameter, 'R')) {
      // Kept in one signed byte: /R:257 acts as /R:1.
      switches.helperMode = int8_t(uint8_t(uint32_t(ParseDecimal(value)) & 0xFF));
    }
  }
  return switches;
}
