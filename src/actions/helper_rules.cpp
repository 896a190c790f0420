/*
 * Pure rules for starting programs: the quoted command line, and which /R:n modes run each helper.
 */
#include "actions/helper_rules.h"

Text ProgramCommandLine(const Text& program, const Text& arguments) {
  // A program that already starts with a quote is taken as it stands, with no second pair of
  // quotes.
  Text line = (!program.empty() && program[0] == '"') ? program : "\"" + program + "\"";
  if (!arguments.empty()) line += " " + arguments;
  return line;
}

bool RunsFirstHelper(int8_t helperMode) { return helperMode == 1 || helperMode == 2; }

bool RunsLastHelper(int8_t helperMode) { return helperMode == 1 || helperMode == 3; }
