/*
 * Builds the step-list text of the wizard from plain strings. Each empty part is left out together
 * with its separator.
 */
#include "actions/install_lines.h"

#include "base/path_text.h"
#include "base/text_rules.h"

Text TitleLine(const Text& title, const Text& version, const Text& releaseDate) {
  Text line = title;
  if (!version.empty()) line += "  -  Version " + version;
  if (!releaseDate.empty()) line += "   (" + releaseDate + ")";
  return line;
}

Text AuthorLine(const Text& author, const Text& email) {
  Text line;
  // Text() makes the first operand a Text, so + joins strings instead of adding pointers.
  if (!author.empty()) line = Text("\xA9 ") + author;
  // With no author, the line begins directly with the e-mail part and its leading blanks.
  if (!email.empty()) line += "   ( " + email + " )";
  return line;
}

Text StepRunning(const Text& step) { return step + " ....."; }

Text StepDone(const Text& step, const Text& completed) { return step + "   -->   *** " + completed + " ***"; }

// The comparison ignores case, so "APP.EXE" counts as an exe program.
bool IsExeProgram(const Text& progExe) { return EqualIgnoringAsciiCase(ExtensionOf(progExe), "exe"); }
