#include "startup/process_names.h"

#include <gtest/gtest.h>

#include "actions/helper_rules.h"

namespace {

TEST(ProcessNames, UpperCasing) {
  EXPECT_STREQ(UpperCaseForProcessList("viewer-2.exe").c_str(), "VIEWER-2.EXE");
  // Bytes from 0xE0 lose 0x20 (\xE9 é -> \xC9 É, \xF7 ÷ -> \xD7 ×, \xFF ÿ -> \xDF ß);
  // below 0xE0 nothing changes (\xB5 µ, \x9A š, \xDF ß).
  EXPECT_STREQ(UpperCaseForProcessList("caf\xE9\xF7\xFF").c_str(), "CAF\xC9\xD7\xDF");
  EXPECT_STREQ(UpperCaseForProcessList("\xB5\x9A\xDF{}").c_str(), "\xB5\x9A\xDF{}");
}

TEST(ProcessNames, Matching) {
  struct {
    const char* exeFile;
    const char* program;
    bool matches;
  } cases[] = {
      {"VIEWER.EXE", "viewer.exe", true},
      {"C:\\Tools\\Viewer.exe", "viewer.exe", true},
      {"C:/Tools/viewer.exe", "Viewer.EXE", true},
      {"\"C:\\Tools\\viewer.exe\" -x", "viewer.exe", true},  // up to a double quote
      {"C:\\Tools\\viewer.exe", "bin\\viewer.exe", false},   // a folder in the program name never matches
      {"viewer.exe", "viewer", false},
      {"C:\\Caf\xC9\\caf\xE9.exe", "CAF\xC9.EXE", true},
      {"", "viewer.exe", false},
      // No program name never matches: not a folder's empty name, not a
      // process that is just starting and listed without one.
      {"C:\\Tools\\", "", false},
      {"", "", false},
  };
  for (const auto& c : cases) EXPECT_EQ(ProcessNameMatches(c.exeFile, c.program), c.matches) << c.exeFile;
}

TEST(HelperRules, CommandLine) {
  EXPECT_STREQ(ProgramCommandLine("C:\\Temp\\{X}\\BeforeOX.exe", "").c_str(), "\"C:\\Temp\\{X}\\BeforeOX.exe\"");
  EXPECT_STREQ(ProgramCommandLine("RunDll32.exe", "Url.dll,FileProtocolHandler http://x").c_str(),
               "\"RunDll32.exe\" Url.dll,FileProtocolHandler http://x");
  // A program that starts with a quote stands as given.
  EXPECT_STREQ(ProgramCommandLine("\"C:\\a b\\t.exe\" /x", "/y").c_str(), "\"C:\\a b\\t.exe\" /x /y");
}

TEST(HelperRules, HelperModes) {
  struct {
    int mode;
    bool first, last;
  } cases[] = {{1, true, true}, {2, true, false}, {3, false, true}, {0, false, false}, {4, false, false}, {-1, false, false}};
  for (const auto& c : cases) {
    EXPECT_EQ(RunsFirstHelper(int8_t(c.mode)), c.first) << c.mode;
    EXPECT_EQ(RunsLastHelper(int8_t(c.mode)), c.last) << c.mode;
  }
}

}  // namespace
