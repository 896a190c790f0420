/*
 * Turns the uninstaller's command line into parameters, reads its switches from them, and writes
 * the switches that start the finishing copy. SplitParameters feeds ReadUninstallerSwitches.
 * FinishingParameters writes "/W:" with the quoted program after it, which the copy reads back as
 * finishing, waitHandle and finishedProgram.
 */
#include "uninstaller/command_switches.h"

#include "base/decimal.h"
#include "base/text_rules.h"

namespace {

// The program name ends at the first blank, or at the closing quote when it
// starts with one.
size_t SkipProgramName(const Text& line) {
  size_t i = 0;
  if (i < line.size() && line[i] == '"') {
    // An unclosed quote makes the whole line the program name, leaving no parameters.
    i = line.find('"', 1);
    return i == Text::npos ? line.size() : i + 1;
  }
  while (i < line.size() && !IsBlank(line[i])) ++i;
  return i;
}

bool IsSwitch(const Text& parameter, char letter) {
  return parameter.size() >= 2 && parameter[0] == '/' && UpperAscii(parameter[1]) == letter;
}

Text Quoted(const Text& text) { return "\"" + text + "\""; }

}  // namespace

std::vector<Text, PlainAllocator<Text>> SplitParameters(const Text& commandLine) {
  std::vector<Text, PlainAllocator<Text>> parameters;
  size_t i = SkipProgramName(commandLine);
  for (;;) {
    while (i < commandLine.size() && IsBlank(commandLine[i])) ++i;
    if (i >= commandLine.size()) break;
    Text parameter;
    bool quoted = false;
    // A quote only switches grouping on or off and is not kept: a"b c"d gives the one parameter ab
    // cd.
    for (; i < commandLine.size() && (quoted || !IsBlank(commandLine[i])); ++i) {
      if (commandLine[i] == '"') {
        quoted = !quoted;
      } else {
        parameter += commandLine[i];
      }
    }
    parameters.push_back(parameter);
  }
  return parameters;
}

UninstallerSwitches ReadUninstallerSwitches(const std::vector<Text, PlainAllocator<Text>>& parameters) {
  UninstallerSwitches switches;
  for (size_t i = 0; i < parameters.size(); ++i) {
    const Text& parameter = parameters[i];
    // Values start at the fourth character: "/L:x.log" gives x.log, while "/Q" gives an empty
    // value.
    Text value = parameter.size() > 3 ? parameter.substr(3) : Text();
    if (IsSwitch(parameter, 'Q')) {
      switches.quiet = true;
    } else if (IsSwitch(parameter, 'L')) {
      switches.logFile = value;
    } else if (IsSwitch(parameter, 'W') && i + 1 < parameters.size()) {
      switches.finishing = true;
      switches.waitHandle = uintptr_t(ParseDecimalModulo32(value));
      // The next parameter is taken here, so the program's path is never read as a switch; a "/W"
      // with nothing after it is ignored.
      switches.finishedProgram = parameters[++i];
    }
  }
  return switches;
}

Text FinishingParameters(uintptr_t waitHandle, const Text& program, const Text& logFile) {
  Text parameters = "/W:" + DecimalText(int64_t(waitHandle)) + " " + Quoted(program);
  if (!logFile.empty()) parameters += " " + Quoted("/L:" + logFile);
  return parameters;
}
