/*
 * Tests how a command line becomes parameters and then switches. SplitCommandLine drops the
 * program name and follows the quote and backslash rules in the cases. ReadSwitches knows a switch
 * by its slash and letter in any case, skips the third character whatever it is, and takes the
 * rest as the value. The last repeat wins, and the first empty parameter ends the list.
 */
#include "startup/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Goes through c_str, so each parameter would end at its first zero byte; none of the cases holds
// one.
std::vector<std::string> Split(const char* line) {
  std::vector<std::string> parameters;
  for (const Text& parameter : SplitCommandLine(line)) parameters.push_back(parameter.c_str());
  return parameters;
}

TEST(CommandLine, Splitting) {
  using List = std::vector<std::string>;
  struct {
    const char* line;
    List expected;
  } cases[] = {
      {"setup.exe", {}},
      {"\"C:\\Down loads\\setup.exe\" /Q", {"/Q"}},
      {"C:\\a\\setup.exe   /Q\t/R:2  ", {"/Q", "/R:2"}},
      {"setup.exe \"/P:C:\\Program Files\\Viewer\" /S:Tools", {"/P:C:\\Program Files\\Viewer", "/S:Tools"}},
      {"setup.exe /P:\"C:\\My Tools\"\\x", {"/P:C:\\My Tools\\x"}},
      {"setup.exe /P:C:\\Tools\\", {"/P:C:\\Tools\\"}},          // a trailing backslash stays
      {"setup.exe \"/P:C:\\Tools\\\\\" /Q", {"/P:C:\\Tools\\", "/Q"}},  // 2n backslashes before a quote give n
      {"setup.exe a\\\"b", {"a\"b"}},                            // 2n+1 give n and a quote
      {"setup.exe \"a\"\"b\"", {"a\"b"}},
      {"setup.exe /Q \"\" /R:0", {"/Q", "", "/R:0"}},
      {"\"setup.exe", {}},                                       // an unclosed program name
      {"setup.exe \"/P:open", {"/P:open"}},                      // an unclosed quote runs to the end
      {"", {}},
  };
  // Streaming the line labels a failing case with its input.
  for (const auto& c : cases) EXPECT_EQ(Split(c.line), c.expected) << c.line;
}

// The values ReadSwitches should leave; helperMode is 1 when no /R is given.
struct Expected {
  bool quiet;
  const char* progDir;
  const char* menuDir;
  int helperMode;
};

// /R reads blanks, a sign and digits into one signed byte. 257 wraps to 1, 255 to -1, and -255 to
// 1 (-255 + 256). Without digits, as in "/R:x", "/R" or "/Reboot", the value is 0, while an absent
// /R leaves 1.
TEST(CommandLine, Switches) {
  struct {
    std::vector<const char*> parameters;
    Expected expected;
  } cases[] = {
      {{}, {false, "", "", 1}},
      {{"/Q"}, {true, "", "", 1}},
      {{"/q"}, {true, "", "", 1}},
      {{"/QUIET"}, {true, "", "", 1}},
      {{"/p:D:\\Apps"}, {false, "D:\\Apps", "", 1}},
      {{"/P"}, {false, "", "", 1}},
      {{"/P:"}, {false, "", "", 1}},
      {{"/P=D:\\Apps"}, {false, "D:\\Apps", "", 1}},   // the 3rd character is skipped whatever it is
      {{"/PD:\\Apps"}, {false, ":\\Apps", "", 1}},
      {{"/S:Tools\\Viewer"}, {false, "", "Tools\\Viewer", 1}},
      {{"/R:0"}, {false, "", "", 0}},
      {{"/R:3"}, {false, "", "", 3}},
      {{"/r:2"}, {false, "", "", 2}},
      {{"/R:257"}, {false, "", "", 1}},                // one signed byte
      {{"/R:255"}, {false, "", "", -1}},
      {{"/R:-255"}, {false, "", "", 1}},
      {{"/R: +3x"}, {false, "", "", 3}},               // blanks, a sign, digits up to the first other character
      {{"/R:x"}, {false, "", "", 0}},
      {{"/R"}, {false, "", "", 0}},
      {{"/Reboot"}, {false, "", "", 0}},               // /R with the value "boot"
      {{"/P:a", "/P:b"}, {false, "b", "", 1}},         // the last one wins
      {{"/X:1", "Q", "-Q", "/"}, {false, "", "", 1}},  // unknown parameters
      {{"/Q", "", "/R:0", "/P:x"}, {true, "", "", 1}}, // the first empty parameter ends the list
  };
  for (const auto& c : cases) {
    std::vector<Text> parameters(c.parameters.begin(), c.parameters.end());
    Switches switches = ReadSwitches(parameters);
    // Names the case by its first parameter, or "(none)" for the empty list.
    std::string label = c.parameters.empty() ? "(none)" : c.parameters[0];
    EXPECT_EQ(switches.quietMode, c.expected.quiet) << label;
    EXPECT_STREQ(switches.presetProgDir.c_str(), c.expected.progDir) << label;
    EXPECT_STREQ(switches.presetMenuDir.c_str(), c.expected.menuDir) << label;
    EXPECT_EQ(switches.helperMode, c.expected.helperMode) << label;
  }
}

TEST(CommandLine, LogSwitch) {
  EXPECT_EQ(ReadSwitches({"/L:C:\\logs\\setup.log"}).logFile, "C:\\logs\\setup.log");
  // The switch is "/l"; its third character "o" is skipped, so the value becomes "g=setup.log".
  EXPECT_EQ(ReadSwitches({"/log=setup.log"}).logFile, "g=setup.log") << "known by its first two characters";
  // "/L" alone is too short to hold a value and leaves the log file empty.
  EXPECT_EQ(ReadSwitches({"/L"}).logFile, "");
  EXPECT_EQ(ReadSwitches({"/Q", "/l:a.log", "/L:b.log"}).logFile, "b.log");
}

TEST(CommandLine, QuotedArgumentsReachTheSwitches) {
  // End to end: the quotes around "/p:C:\\My Apps\\Viewer" are gone before the switch is read, and
  // lowercase /r and /q work as their capitals do.
  Switches switches = ReadSwitches(SplitCommandLine("\"C:\\x\\setup.exe\" \"/p:C:\\My Apps\\Viewer\" /r:3 /q"));
  EXPECT_TRUE(switches.quietMode);
  EXPECT_STREQ(switches.presetProgDir.c_str(), "C:\\My Apps\\Viewer");
  EXPECT_EQ(switches.helperMode, 3);
}

}  // namespace
