/*
 * Tests how a script action chooses its language from the file extension, writes a block of
 * constants for the folders of the setup, and copies the script's lines after that block.
 * ScriptLanguageOf picks the language; ScriptConstantsBlock writes the four constants in that
 * language's syntax and writes nothing for kNone; AppendScriptLines adds the file's bytes to code
 * that already exists, with CR LF line ends. The language chosen decides the quoting rules of the
 * block.
 */
#include "actions/script_code.h"

#include <gtest/gtest.h>

namespace {

// Only the text after the last "." of the final path part counts, and it is compared without
// regard to case. A "." inside a folder name, a name with no "." at all, an empty extension, or a
// longer word such as "vbscript" all give kNone.
TEST(ScriptCode, LanguageByExtension) {
  struct {
    const char* path;
    ScriptLanguage language;
  } cases[] = {
      {"C:\\Temp\\{X}\\setup.vbs", ScriptLanguage::kVBScript},
      {"C:\\Temp\\{X}\\setup.VBS", ScriptLanguage::kVBScript},  // compared in lower case
      {"post.js", ScriptLanguage::kJScript},
      {"post.Js", ScriptLanguage::kJScript},
      {"post.txt", ScriptLanguage::kNone},
      {"setup.vbs.txt", ScriptLanguage::kNone},  // only the last "." counts
      {"setup.txt.vbs", ScriptLanguage::kVBScript},
      {"C:\\Temp\\{X}\\vbs", ScriptLanguage::kNone},         // a name without "."
      {"C:\\scripts.vbs\\setup", ScriptLanguage::kNone},     // a "." in a folder is no extension
      {"C:\\Temp\\{X}\\setup.", ScriptLanguage::kNone},
      {"setup.vbscript", ScriptLanguage::kNone},
      {"", ScriptLanguage::kNone},
  };
  // Streaming c.path names the failing case in the gtest message.
  for (const auto& c : cases) EXPECT_EQ(ScriptLanguageOf(c.path), c.language) << c.path;
  EXPECT_STREQ(ScriptLanguageName(ScriptLanguage::kVBScript), "VBScript");
  EXPECT_STREQ(ScriptLanguageName(ScriptLanguage::kJScript), "JScript");
  EXPECT_STREQ(ScriptLanguageName(ScriptLanguage::kNone), "");
}

// The four constants always come in the same order, and the text must match exactly, down to the
// two spaces after "oxProgDir" in JScript. VBScript writes the paths as they are; JScript doubles
// each backslash. An empty start menu folder still writes its constant, as an empty string.
TEST(ScriptCode, ConstantsBlock) {
  ScriptConstants folders;
  folders.progDir = "C:\\Program Files\\Viewer\\";
  folders.setupDir = "C:\\Temp\\{X}\\";
  folders.startMenuDir = "C:\\Menu\\Viewer\\";
  folders.guid = "{6F1C2A8E-52B7-4C0D-9A3E-7B8F21D4C6A0}";
  ScriptConstants noMenu = folders;
  noMenu.startMenuDir = "";
  ScriptConstants quoted = folders;
  // The value holds the characters a, quote, b, backslash, quote. VBScript gives a""b\"" by
  // doubling each quote. JScript gives a\"b\\\" by putting a backslash before each quote and each
  // backslash.
  quoted.guid = "a\"b\\\"";  // a double quote can only come from setup.ini
  struct {
    ScriptLanguage language;
    // A reference is enough here because folders, noMenu and quoted are locals that outlive the
    // loop below.
    const ScriptConstants& values;
    const char* block;
  } cases[] = {
      {ScriptLanguage::kVBScript, folders,
       "Const oxProgDir = \"C:\\Program Files\\Viewer\\\"\r\n"
       "Const oxSetupDir = \"C:\\Temp\\{X}\\\"\r\n"
       "Const oxStartMenuDir = \"C:\\Menu\\Viewer\\\"\r\n"
       "Const oxGUID = \"{6F1C2A8E-52B7-4C0D-9A3E-7B8F21D4C6A0}\"\r\n"},
      {ScriptLanguage::kJScript, folders,
       "var oxProgDir  = \"C:\\\\Program Files\\\\Viewer\\\\\";\r\n"
       "var oxSetupDir = \"C:\\\\Temp\\\\{X}\\\\\";\r\n"
       "var oxStartMenuDir = \"C:\\\\Menu\\\\Viewer\\\\\";\r\n"
       "var oxGUID = \"{6F1C2A8E-52B7-4C0D-9A3E-7B8F21D4C6A0}\";\r\n"},
      {ScriptLanguage::kVBScript, noMenu,
       "Const oxProgDir = \"C:\\Program Files\\Viewer\\\"\r\n"
       "Const oxSetupDir = \"C:\\Temp\\{X}\\\"\r\n"
       "Const oxStartMenuDir = \"\"\r\n"
       "Const oxGUID = \"{6F1C2A8E-52B7-4C0D-9A3E-7B8F21D4C6A0}\"\r\n"},
      {ScriptLanguage::kJScript, noMenu,
       "var oxProgDir  = \"C:\\\\Program Files\\\\Viewer\\\\\";\r\n"
       "var oxSetupDir = \"C:\\\\Temp\\\\{X}\\\\\";\r\n"
       "var oxStartMenuDir = \"\";\r\n"
       "var oxGUID = \"{6F1C2A8E-52B7-4C0D-9A3E-7B8F21D4C6A0}\";\r\n"},
      // VBScript doubles a quote; JScript escapes quotes and backslashes.
      {ScriptLanguage::kVBScript, quoted,
       "Const oxProgDir = \"C:\\Program Files\\Viewer\\\"\r\n"
       "Const oxSetupDir = \"C:\\Temp\\{X}\\\"\r\n"
       "Const oxStartMenuDir = \"C:\\Menu\\Viewer\\\"\r\n"
       "Const oxGUID = \"a\"\"b\\\"\"\"\r\n"},
      {ScriptLanguage::kJScript, quoted,
       "var oxProgDir  = \"C:\\\\Program Files\\\\Viewer\\\\\";\r\n"
       "var oxSetupDir = \"C:\\\\Temp\\\\{X}\\\\\";\r\n"
       "var oxStartMenuDir = \"C:\\\\Menu\\\\Viewer\\\\\";\r\n"
       "var oxGUID = \"a\\\"b\\\\\\\"\";\r\n"},
      {ScriptLanguage::kNone, folders, ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ScriptConstantsBlock(c.language, c.values), c.block) << ScriptLanguageName(c.language);
  }
}

// AppendScriptLines takes a pointer and a size, so the size, and not a NUL byte, bounds what it
// copies. Every line ending in LF, and a last line with no end, is written with CR LF. An empty
// file adds nothing.
TEST(ScriptCode, LinesEndWithCrLf) {
  struct {
    const char* file;
    const char* lines;
  } cases[] = {
      {"", ""},
      {"x = 1", "x = 1\r\n"},  // a single line without a line end
      {"x = 1\r\ny = 2\r\n", "x = 1\r\ny = 2\r\n"},
      {"x = 1\ny = 2", "x = 1\r\ny = 2\r\n"},
      {"\n\r\n", "\r\n\r\n"},                 // empty lines stay
      {"a\rb\r\n", "a\rb\r\n"},               // a CR without LF is no line end
  };
  for (const auto& c : cases) {
    // code already holds a line before the call, which shows that the script's lines are appended
    // to it and do not replace it.
    Text file = c.file, code = "constants\r\n";
    AppendScriptLines(file.data(), file.size(), &code);
    EXPECT_EQ(code, Text("constants\r\n") + c.lines) << c.file;
  }
  // Lines of any length, and NUL bytes, pass through whole.
  Text longLine(100000, 'x'), code;
  // A NUL at index 5 would cut a C string short, but the whole 100000 bytes must still arrive,
  // followed by one CR LF.
  longLine[5] = '\0';
  AppendScriptLines(longLine.data(), longLine.size(), &code);
  EXPECT_EQ(code, longLine + "\r\n");
}

}  // namespace
