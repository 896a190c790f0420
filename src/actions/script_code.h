// The code text a package's script runs as: the constants that tell the
// script where things went, then the script file's lines. Portable rules
// over texts; reading the file and the engine live elsewhere.
#pragma once

#include <cstdint>

#include "base/text.h"

// The script languages the installer runs, chosen by the file's extension.
enum class ScriptLanguage : uint8_t {
  kNone,  // any other extension: the script is not run
  kVBScript,
  kJScript,
};

// The language of a script file by the text after the last "." of its name,
// in lower case: "vbs" and "js"; none for anything else or a name without
// ".".
ScriptLanguage ScriptLanguageOf(const Text& path);

// The engine's name of the language: "VBScript" or "JScript"; empty for
// none.
const char* ScriptLanguageName(ScriptLanguage language);

// The values the script sees as oxProgDir, oxSetupDir, oxStartMenuDir and
// oxGUID.
struct ScriptConstants {
  Text progDir;
  Text setupDir;
  Text startMenuDir;  // empty when no start-menu folder was made
  Text guid;
};

// The four constant lines, each ending with CR LF, in the language's own
// syntax: the values as string literals that read back as the values
// exactly. Empty for no language.
Text ScriptConstantsBlock(ScriptLanguage language, const ScriptConstants& values);

// Appends the file's lines to the code, each followed by CR LF whatever its
// own line end was (CR LF, LF or none on the last line); an empty file adds
// nothing.
void AppendScriptLines(const char* bytes, size_t size, Text* code);
