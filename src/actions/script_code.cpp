#include "actions/script_code.h"

#include "base/text_rules.h"

namespace {

// The four names, each with what comes between it and its value. VBScript
// declares constants; the engines of old know no JScript "const", so
// JScript takes variables. The blanks are as packages have always seen
// them: two before the first "=" in JScript.
const char* const kVBScriptPrefixes[] = {"Const oxProgDir = ", "Const oxSetupDir = ", "Const oxStartMenuDir = ",
                                         "Const oxGUID = "};
const char* const kJScriptPrefixes[] = {"var oxProgDir  = ", "var oxSetupDir = ", "var oxStartMenuDir = ",
                                        "var oxGUID = "};

// Appends the value as a string literal that reads back as the value: in
// VBScript a double quote is doubled and a backslash is an ordinary
// character; in JScript both are escaped with a backslash, so that a folder
// ending with "\" does not swallow the closing quote.
void AppendLiteral(Text* code, const Text& value, bool jscript) {
  *code += '"';
  for (char c : value) {
    if (c == '"' || (jscript && c == '\\')) *code += jscript ? '\\' : '"';
    *code += c;
  }
  *code += '"';
}

}  // namespace

ScriptLanguage ScriptLanguageOf(const Text& path) {
  // The extension of the file's name, not of a folder on its path.
  size_t dot = path.rfind('.');
  size_t slash = path.find_last_of("\\/");
  if (dot == Text::npos || (slash != Text::npos && slash > dot)) return ScriptLanguage::kNone;
  Text extension = path.substr(dot + 1);
  for (char& c : extension) c = LowerAscii(c);
  if (extension == "vbs") return ScriptLanguage::kVBScript;
  if (extension == "js") return ScriptLanguage::kJScript;
  return ScriptLanguage::kNone;
}

const char* ScriptLanguageName(ScriptLanguage language) {
  switch (language) {
    case ScriptLanguage::kVBScript:
      return "VBScript";
    case ScriptLanguage::kJScript:
      return "JScript";
    case ScriptLanguage::kNone:
      break;
  }
  return "";
}

Text ScriptConstantsBlock(ScriptLanguage language, const ScriptConstants& values) {
  Text block;
  if (language == ScriptLanguage::kNone) return block;
  const bool jscript = language == ScriptLanguage::kJScript;
  const Text* inOrder[] = {&values.progDir, &values.setupDir, &values.startMenuDir, &values.guid};
  for (int i = 0; i < 4; ++i) {
    block += jscript ? kJScriptPrefixes[i] : kVBScriptPrefixes[i];
    AppendLiteral(&block, *inOrder[i], jscript);
    block += jscript ? ";\r\n" : "\r\n";
  }
  return block;
}

void AppendScriptLines(const char* bytes, size_t size, Text* code) {
  size_t start = 0;
  while (start < size) {
    size_t end = start;
    while (end < size && bytes[end] != '\n') ++end;
    size_t next = end < size ? end + 1 : end;
    // A CR before the LF belongs to the line end.
    if (end < size && end > start && bytes[end - 1] == '\r') --end;
    code->append(bytes + start, end - start);
    *code += "\r\n";
    start = next;
  }
}
