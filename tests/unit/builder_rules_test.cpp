// The builder's rules over names and lines: which names Windows cannot
// write, which differ only in case, the order of members, what a task line
// lacks, and where in an INI file the installer never looks.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "builder/check_report.h"
#include "builder/ini_source.h"
#include "builder/known_keys.h"
#include "builder/task_check.h"
#include "builder/windows_names.h"
#include "config/ini_document.h"

namespace {

// Builds the string from the Text's size, so bytes after an embedded zero are still compared.
std::string S(const Text& text) { return std::string(text.c_str(), text.size()); }

TEST(IniLineNumbers, EachListedLineKeepsTheLineItStandsOn) {
  // CR LF, LF and lone CR each end a line; empty and blank lines add none
  // to the list but count.
  const char text[] = "[Info]\r\nTitel=A\r\n\r\n  ; note\n\n\tVersion = 1\rGUID=x\r\r\n[Task]";
  IniDocument document;
  document.Parse(text, sizeof text - 1);
  std::vector<uint32_t> numbers = IniLineNumbers(text, sizeof text - 1);
  // Both lists must have one entry per parsed line, so a number pairs with its line by index.
  ASSERT_EQ(numbers.size(), document.lines().size());
  EXPECT_EQ(numbers, (std::vector<uint32_t>{1, 2, 4, 6, 7, 9}));
}

// Device names match in any case and with any extension ("Lpt9.log"), but not as a prefix
// ("CONSOLE.txt"), and COM0 passes. Each folder part is checked on its own, so "sub\\nul.txt"
// reports just "nul.txt". A final backslash marks a folder, while a doubled one leaves an empty
// part.
TEST(WindowsNames, ProblemsWindowsHasWithAName) {
  struct Case {
    const char* name;
    const char* problem;  // empty: Windows writes it
  } cases[] = {
      {"docs\\read me.txt", ""},
      {"sub\\", ""},
      {"caf\xE9.txt", ""},
      {"CONSOLE.txt", ""},
      {"COM0", ""},
      {"CON", "\"CON\" is a device name on Windows"},
      {"sub\\nul.txt", "\"nul.txt\" is a device name on Windows"},
      {"Lpt9.log", "\"Lpt9.log\" is a device name on Windows"},
      {"COM\xB9", "\"COM\xB9\" is a device name on Windows"},
      {"aux \\x", "\"aux \" ends with a dot or a blank, which Windows drops"},
      {"notes.", "\"notes.\" ends with a dot or a blank, which Windows drops"},
      {"a<b", "holds \"<\", which Windows does not allow in file names"},
      {"what?\\x", "holds \"?\", which Windows does not allow in file names"},
      {"a|b", "holds \"|\", which Windows does not allow in file names"},
      {"tab\there", "holds a control character"},
      {"a\\\\b", "has an empty folder name"},
  };
  for (const Case& c : cases) EXPECT_EQ(S(WindowsNameProblem(c.name)), c.problem) << c.name;
}

TEST(WindowsNames, TwinsDifferOnlyInCaseWithinOneFolder) {
  // Letters beyond ASCII fold as Windows folds them (é and É); a folder's
  // twins make its contents differ too, which is not reported again.
  std::vector<Text> names = {"Docs\\", "docs\\", "docs\\x.txt", "Docs\\X.txt", "caf\xE9.txt", "CAF\xC9.TXT", "cafe.txt"};
  // Each entry is the index of the earlier name it twins, or -1: "docs\\" points at 0 and
  // "CAF\xC9.TXT" at 4. "cafe.txt" stays -1, since a plain e is no case of the accented letter.
  EXPECT_EQ(CaseTwins(names), (std::vector<long>{-1, 0, -1, -1, -1, 4, -1}));
}

TEST(WindowsNames, MembersGoInNameOrderCaseAside) {
  std::vector<Text> names = {"viewer.ini", "Uninstall.exe", "data\\", "uninstall.dat", "Viewer.exe", "b", "B"};
  std::sort(names.begin(), names.end(), NameOrderBefore);
  std::vector<std::string> sorted;
  for (const Text& name : names) sorted.push_back(S(name));
  // Names compare without case first, so "uninstall.dat" precedes "Uninstall.exe" on ".d" against
  // ".e". Only a tie such as "B" against "b" falls back to the bytes, where the capital comes
  // first.
  EXPECT_EQ(sorted, (std::vector<std::string>{"B", "b", "data\\", "uninstall.dat", "Uninstall.exe", "Viewer.exe", "viewer.ini"}));
}

TEST(TaskLineCheck, KindsFieldsAndTheFilesTasksNeed) {
  struct Case {
    const char* line;
    const char* error;       // the first error, or empty
    const char* setupFile;   // the setup file it copies
    const char* programFile; // the program file it expects
  } cases[] = {
      {"0|Viewer|Viewer.exe|0|Viewer.exe|-open", "", "", "Viewer.exe"},
      {"1|Extras\\Tool|%System%\\notepad.exe", "", "", ""},  // a variable path: nothing in the package
      {"0|Viewer|%ProgramFiles%\\x\\%y%.exe", "", "", "%ProgramFiles%\\x\\%y%.exe"},
      {"2|Home|https://example.org|255", "", "", ""},
      {"5|notes.txt|notes.txt|%ProgDir%docs\\", "", "notes.txt", ""},
      {"6|2147483649|Software\\A|Name|%InstallDir%", "", "", ""},
      {"6|-2147483646|Software\\A|Name|x", "", "", ""},
      {" 8 |viewer.ini||Key|Value", "", "", ""},
      {"9|%ProgDir%bin\\|reg.dll|1", "", "", "bin\\reg.dll"},
      {"9|%System%|helper.dll|0", "", "helper.dll", ""},
      {"10|Viewer.exe|sview|Picture|0|Viewer.exe|1", "", "", "Viewer.exe"},
      {"7|x", "unknown task kind \"7\" (known: 0 to 6, 8, 9, 10)", "", ""},
      {"11", "unknown task kind \"11\" (known: 0 to 6, 8, 9, 10)", "", ""},
      {"|x|y", "the kind (field 1) is not a number: \"\"", "", ""},
      {"5a|x|y", "the kind (field 1) is not a number: \"5a\"", "", ""},
      {"0||Viewer.exe", "field 2 (shortcut name) is empty", "", ""},
      {"3|Home", "field 3 (web address) is empty", "", ""},
      {"0|V|V.exe|x1", "field 4 (icon index) is not a number: \"x1\"", "", ""},
      {"5|a.txt|sub\\a.txt|%ProgDir%", "field 3 (source file) \"sub\\a.txt\" must name a file at the top of the package", "", ""},
      {"6|2147483655|Software|v|x", "field 2 (root key) names no registry root: \"2147483655\" (2147483648 HKEY_CLASSES_ROOT "
                                    "to 2147483654, or the same less 4294967296)", "", ""},
      {"8|a.ini|G||v", "field 4 (key) is empty", "", ""},
      {"9||x.dll|1", "field 2 (target folder) is empty", "", ""},
      {"9|%System%|x.dll|yes", "field 4 (register flag) is not a number: \"yes\"", "", ""},
      {"10|V.exe|sv|d|0|V.exe|2", "field 7 (ask first) is \"2\"; only \"1\" asks, and \"0\" or nothing does not", "", ""},
  };
  for (const Case& c : cases) {
    // Root keys 2147483649 and -2147483646 both pass, the second being 2147483650 less 4294967296;
    // 2147483655 lies one past 2147483654 and is refused.
    TaskLineCheck check = CheckTaskLine(c.line);
    // Only the first error is compared; an empty error list must match the empty string.
    EXPECT_EQ(check.errors.empty() ? std::string() : S(check.errors[0]), c.error) << c.line;
    EXPECT_EQ(S(check.setupFile), c.setupFile) << c.line;
    EXPECT_EQ(S(check.programFile), c.programFile) << c.line;
  }
}

TEST(TaskLineCheck, WarningsForWhatLikelyGoesWrong) {
  EXPECT_EQ(S(CheckTaskLine("5|a.txt|a.txt|").warnings.at(0)),
            "field 4 (destination folder) is empty: the file is copied to \"a.txt\" in whatever folder is current when "
            "the installer runs");
  // Kind 6 uses five fields, so a sixth field holding "b" draws the warning.
  EXPECT_EQ(S(CheckTaskLine("6|2147483649|Software\\A|Name|C:\\a|b").warnings.at(0)),
            "field 6 is not used by a registry value (a \"|\" inside a value?)");
  // The warning quotes the extension with its dot as written.
  EXPECT_EQ(S(CheckTaskLine("10|V.exe|.sv|d").warnings.at(0)), "field 3 (extension) \".sv\" is written with its dot; the installer adds one");
  // An empty field behind the last one used is no value split in two.
  EXPECT_TRUE(CheckTaskLine("8|a.ini|G|K|v|").warnings.empty());
}

// Parses the text as "setup.ini" and returns every message formatted as file, line, "warning:" and
// text.
std::vector<std::string> NameWarnings(const char* text) {
  IniSource source;
  source.file = "setup.ini";
  // EXPECT_TRUE in a helper records a failure but does not stop it; the messages gathered so far
  // are still returned.
  EXPECT_TRUE(ParseIniSource(text, &source));
  CheckReport report;
  CheckIniNames(source, SetupIniNames(), &report);
  std::vector<std::string> lines;
  for (const CheckMessage& message : report.messages()) lines.push_back(S(FormatCheckMessage(message)));
  return lines;
}

TEST(KnownKeys, SetupIniNamesTheInstallerNeverReads) {
  // Traced: the top-level Titel precedes any group. [info] and TITEL match [Info] and Titel
  // without regard to case, which is why the later Titel repeats the file's third line. Task1 and
  // Task12 pass as numbered keys, but TaskX does not. Help under the unknown [StartMenu] draws no
  // message of its own, and the second [Info] repeats the group from the file's second line.
  EXPECT_EQ(NameWarnings("Titel=x\n[info]\nTITEL=a\nTitle=b\nTitel=c\nColour=red\n[Settings]\nNoDelAll=1\n"
                         "[StartMenu]\nHelp=x\n[UserTask]\nNumber=2\nTask1=0|a|b\nTask12=1\nTaskX=1\n[Info]\nWeb=x\n"),
            (std::vector<std::string>{
                "setup.ini:1: warning: \"Titel\" stands before the first group; the installer never reads it",
                "setup.ini:4: warning: unknown key \"Title\" in [Info] (did you mean \"Titel\"?)",
                "setup.ini:5: warning: \"Titel\" repeats the key of line 3; the installer reads only that one",
                "setup.ini:6: warning: unknown key \"Colour\" in [Info]",
                "setup.ini:9: warning: unknown group [StartMenu] (did you mean [StartMenue]?)",
                "setup.ini:15: warning: unknown key \"TaskX\" in [UserTask]",
                "setup.ini:16: warning: [Info] repeats the group of line 2; the installer reads only that one",
            }));
  // The installer's own spellings pass as they are.
  EXPECT_TRUE(NameWarnings("[StartMenue]\nUnistall=1\n[Info]\nTitel=x\nEMail=a@b\n").empty());
}

TEST(KnownKeys, LanguageFilesHaveTheWizardTextsGroups) {
  IniSource source;
  source.file = "deutsch.lng";
  ASSERT_TRUE(ParseIniSource("\xEF\xBB\xBF[Buttons]\r\nNext=Weiter\r\nNxt=Weiter\r\n[Uninstaller]\r\nDelAll=Alles\r\n[Knopf]\r\n", &source));
  CheckReport report;
  CheckIniNames(source, LanguageFileNames(), &report);
  // DelAll under [Uninstaller] is known, so only Nxt and [Knopf] are reported.
  ASSERT_EQ(report.messages().size(), 2u);
  EXPECT_EQ(S(FormatCheckMessage(report.messages()[0])), "deutsch.lng:3: warning: unknown key \"Nxt\" in [Buttons] (did you mean \"Next\"?)");
  EXPECT_EQ(S(FormatCheckMessage(report.messages()[1])), "deutsch.lng:6: warning: unknown group [Knopf]");
}

}  // namespace
