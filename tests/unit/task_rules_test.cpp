// Task lines of [UserTask] planned with made-up folders: the number
// readings, the path rule, the link names, and for every kind what it does
// and the undo line it leaves.
#include "actions/task_rules.h"

#include <gtest/gtest.h>

#include "base/decimal.h"

namespace {

// Maps each folder code the planner asks for to a fixed path; any other code gives an empty Text.
Text MadeUpFolder(int32_t code) {
  switch (code) {
    case kProgramFilesFolder: return "P:\\Programs\\";
    case kSystemFolder: return "W:\\Win\\sys\\";
    case kDesktopFolder: return "U:\\Desktop\\";
    case kStartupFolder: return "U:\\Startup\\";
    case kAppDataFolder: return "U:\\AppData\\";
  }
  return "";
}

// Only these files exist.
bool MadeUpPresent(const Text& path) {
  // Only these two paths count as existing. This decides whether an icon file named in a task line
  // is used.
  return path == "P:\\Programs\\Viewer\\viewer.ico" || path == "W:\\Win\\sys\\shell32.dll";
}

// Builds the TaskSetting that every plan reads. The start menu folder can be passed as "" to test
// the case without a start menu, and the language ID 7 is what %LanguageID% becomes.
TaskSetting Setting(const Text& startMenuFolder = "U:\\Menu\\Viewer\\") {
  TaskSetting setting;
  setting.installDir = "P:\\Programs\\Viewer\\";
  setting.setupFolder = "T:\\{GUID}\\";
  setting.startMenuFolder = startMenuFolder;
  setting.languageId = 7;
  setting.folderFor = MadeUpFolder;
  setting.present = MadeUpPresent;
  return setting;
}

// ParseDecimalModulo32 skips leading blanks and tabs, reads an optional sign and then digits up to
// the first non-digit, and wraps modulo 2^32. A minus sign negates modulo 2^32, so -2147483647
// gives 4294967296 - 2147483647 = 2147483649. TaskByte is the low byte of that number as a signed
// value: 255 gives -1, and -129 = 0xFFFFFF7F gives 0x7F = 127. A leading newline is not skipped,
// so "\n5" reads as 0.
TEST(TaskNumbers, DecimalModulo32AndItsLowByte) {
  const struct {
    const char* text;
    uint32_t number;
    int8_t byte;
  } cases[] = {
      {"2147483649", 2147483649u, 1},
      {"-2147483647", 2147483649u, 1},
      {"2147483650", 2147483650u, 2},
      {"-2147483646", 2147483650u, 2},
      {"4294967296", 0, 0},
      {"4294967297", 1, 1},
      {" \t-1", 0xFFFFFFFFu, -1},
      {"255", 255, -1},
      {"256", 256, 0},
      {"-129", 0xFFFFFF7Fu, 127},
      {"+10|x", 10, 10},
      {"12abc", 12, 12},
      {"", 0, 0},
      {"abc", 0, 0},
      {"-", 0, 0},
      {"\n5", 0, 0},  // only blanks and tabs lead
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ParseDecimalModulo32(c.text), c.number) << c.text;
    EXPECT_EQ(TaskByte(c.text), c.byte) << c.text;
  }
  // Twenty digits wrap as they are read, without overflow.
  EXPECT_EQ(ParseDecimalModulo32("99999999999999999999"), uint32_t(1661992959u));
}

// Fields are split at "|" and counted from 1. A field that is empty between two bars, or lies
// beyond the last bar, gives "".
TEST(TaskFields, CountedFromOneMissingOnesEmpty) {
  EXPECT_EQ(TaskField("0|a||c", 1), "0");
  EXPECT_EQ(TaskField("0|a||c", 3), "");
  EXPECT_EQ(TaskField("0|a||c", 4), "c");
  EXPECT_EQ(TaskField("0|a||c", 7), "");
}

// Only a text with exactly two "%" names a folder; the folder takes the place of "%...%" and the
// rest is appended unchanged. Because the folder already ends in "\", "%System%\\notepad.exe" gets
// a doubled backslash. One or three "%" signs make the whole text relative to the installation
// folder.
TEST(TaskPath, ExactlyTwoPercentsExpandAnythingElseLiesInTheInstallationFolder) {
  const struct {
    const char* text;
    const char* path;
  } cases[] = {
      {"%System%\\notepad.exe", "W:\\Win\\sys\\\\notepad.exe"},
      {"%System%notepad.exe", "W:\\Win\\sys\\notepad.exe"},
      {"50%\\x.exe", "P:\\Programs\\Viewer\\50%\\x.exe"},
      {"%a%b%\\x.exe", "P:\\Programs\\Viewer\\%a%b%\\x.exe"},
      {"tools\\x.exe", "P:\\Programs\\Viewer\\tools\\x.exe"},
      {"", "P:\\Programs\\Viewer\\"},
  };
  for (const auto& c : cases) EXPECT_EQ(TaskPath(c.text, Setting()), c.path) << c.text;
}

// ".lnk" is appended unless the name already ends in a lower-case ".lnk". So "Tool.LNK" becomes
// "Tool.LNK.lnk", and "lnk", which has no dot, becomes "lnk.lnk".
TEST(TaskLinks, LnkEndingComparedWithCase) {
  EXPECT_EQ(LinkFileName("Tool.LNK"), "Tool.LNK.lnk");
  EXPECT_EQ(LinkFileName("Tool.lnk"), "Tool.lnk");
  EXPECT_EQ(LinkFileName("Tool"), "Tool.lnk");
  EXPECT_EQ(LinkFileName("lnk"), "lnk.lnk");
  EXPECT_EQ(LinkFileName(""), ".lnk");
}

struct ShortcutCase {
  const char* line;
  const char* linkFile;
  const char* target;
  const char* workingFolder;
  const char* arguments;
  const char* iconFile;
  int iconIndex;
  const char* undoLine;
};

// The first field picks where the shortcut goes: 0 the desktop, 1 the start menu folder, 2 a web
// link on the desktop, 3 a web link in the start menu, and 4 the Startup folder. Then come the
// name, the target, the icon index, the icon file and the arguments. The working folder is the
// target's folder part up to either kind of slash, and web links have none. The undo line is the
// kind followed by the link file.
TEST(TaskPlan, ShortcutsOfEveryKind) {
  const ShortcutCase cases[] = {
      // Desktop: the icon file is present, so it is used.
      {"0|Viewer|viewer.exe|2|viewer.ico|-open", "U:\\Desktop\\Viewer.lnk", "P:\\Programs\\Viewer\\viewer.exe",
       "P:\\Programs\\Viewer\\", "-open", "P:\\Programs\\Viewer\\viewer.ico", 2, "0|U:\\Desktop\\Viewer.lnk"},
      // A missing icon file, and index 255 (-1), both give the target's own icon.
      {"0|Tool.LNK|bin/tool.exe|1|missing.ico", "U:\\Desktop\\Tool.LNK.lnk", "P:\\Programs\\Viewer\\bin/tool.exe",
       "P:\\Programs\\Viewer\\bin/", "", "|", 1, "0|U:\\Desktop\\Tool.LNK.lnk"},
      {"0|Tool|tool.exe|255|viewer.ico", "U:\\Desktop\\Tool.lnk", "P:\\Programs\\Viewer\\tool.exe",
       "P:\\Programs\\Viewer\\", "", "|", -1, "0|U:\\Desktop\\Tool.lnk"},
      // An icon file with a variable, from the system folder.
      {"1|Extras\\Readme|%System%notepad.exe|3|%System%shell32.dll|readme.txt",
       "U:\\Menu\\Viewer\\Extras\\Readme.lnk", "W:\\Win\\sys\\notepad.exe", "W:\\Win\\sys\\", "readme.txt",
       "W:\\Win\\sys\\shell32.dll", 3, "1|U:\\Menu\\Viewer\\Extras\\Readme.lnk"},
      // Web links: the address as written, the web icon without an icon file.
      {"2|Homepage|https://example.org/%x%|0", "U:\\Desktop\\Homepage.lnk", "https://example.org/%x%", "", "",
       "C:\\WINDOWS\\system32\\url.dll", 0, "2|U:\\Desktop\\Homepage.lnk"},
      {"3|Forum|https://example.org/forum|5|viewer.ico", "U:\\Menu\\Viewer\\Forum.lnk",
       "https://example.org/forum", "", "", "P:\\Programs\\Viewer\\viewer.ico", 5,
       "3|U:\\Menu\\Viewer\\Forum.lnk"},
      {"4|Agent|agent.exe||| /tray", "U:\\Startup\\Agent.lnk", "P:\\Programs\\Viewer\\agent.exe",
       "P:\\Programs\\Viewer\\", " /tray", "|", 0, "4|U:\\Startup\\Agent.lnk"},
  };
  // ASSERT stops this case when the action is wrong, since the shortcut fields mean nothing for
  // another action.
  for (const auto& c : cases) {
    TaskPlan plan = PlanTask(c.line, Setting());
    ASSERT_EQ(plan.action, TaskAction::kShortcut) << c.line;
    EXPECT_EQ(plan.shortcut.linkFile, c.linkFile) << c.line;
    EXPECT_EQ(plan.shortcut.target, c.target) << c.line;
    EXPECT_EQ(plan.shortcut.workingFolder, c.workingFolder) << c.line;
    EXPECT_EQ(plan.shortcut.arguments, c.arguments) << c.line;
    EXPECT_EQ(plan.shortcut.iconFile, c.iconFile) << c.line;
    EXPECT_EQ(plan.shortcut.iconIndex, c.iconIndex) << c.line;
    EXPECT_EQ(plan.undoLine, c.undoLine) << c.line;
  }
  // Kind 1 makes its subfolder; the others make none.
  EXPECT_EQ(PlanTask("1|Extras\\Readme|x", Setting()).folderToMake, "U:\\Menu\\Viewer\\Extras\\");
  // Even without a subfolder, kind 1 makes the start menu folder itself.
  EXPECT_EQ(PlanTask("1|Readme|x", Setting()).folderToMake, "U:\\Menu\\Viewer\\");
  // Kind 3 also puts its link in the start menu, yet plans no folder to make.
  EXPECT_EQ(PlanTask("3|Readme|x", Setting()).folderToMake, "");
}

// With an empty start menu folder, kinds 1 and 3 plan kNoStartMenu and leave no undo line, while
// the desktop kind 0 is planned as usual.
TEST(TaskPlan, StartMenuShortcutsNeedAStartMenuFolder) {
  for (const char* line : {"1|Readme|readme.txt", "3|Forum|https://example.org"}) {
    TaskPlan plan = PlanTask(line, Setting(""));
    EXPECT_EQ(plan.action, TaskAction::kNoStartMenu) << line;
    EXPECT_EQ(plan.undoLine, "") << line;
  }
  EXPECT_EQ(PlanTask("0|Viewer|viewer.exe", Setting("")).action, TaskAction::kShortcut);
}

// The line reads 5|destination name|source name|folder. The source always lies in the setup
// folder. %InstallDir% and %ProgDir% both stand for the installation folder, %AppData% comes from
// folderFor, and a folder without a variable goes under the Program Files folder. Without a folder
// field the name is used as written. The folder to make is the destination's folder part, and the
// undo line is "5|" followed by the destination.
TEST(TaskPlan, Copies) {
  const struct {
    const char* line;
    const char* source;
    const char* destination;
  } cases[] = {
      {"5|viewer.ini|default.ini|%InstallDir%", "T:\\{GUID}\\default.ini", "P:\\Programs\\Viewer\\viewer.ini"},
      {"5|x.dat|x.dat|%ProgDir%data\\", "T:\\{GUID}\\x.dat", "P:\\Programs\\Viewer\\data\\x.dat"},
      {"5|x.dat|x.dat|%AppData%Viewer\\", "T:\\{GUID}\\x.dat", "U:\\AppData\\Viewer\\x.dat"},
      // A folder without a variable lies under Program Files.
      {"5|x.dat|x.dat|Shared\\", "T:\\{GUID}\\x.dat", "P:\\Programs\\Shared\\x.dat"},
      // Without a folder the name is taken as written.
      {"5|C:\\x.dat|x.dat", "T:\\{GUID}\\x.dat", "C:\\x.dat"},
  };
  for (const auto& c : cases) {
    TaskPlan plan = PlanTask(c.line, Setting());
    EXPECT_EQ(plan.action, TaskAction::kCopy) << c.line;
    EXPECT_EQ(plan.source, c.source) << c.line;
    EXPECT_EQ(plan.destination, c.destination) << c.line;
    EXPECT_EQ(plan.folderToMake, FolderPartAtAnySlash(c.destination)) << c.line;
    EXPECT_EQ(plan.undoLine, "5|" + Text(c.destination)) << c.line;
  }
}

// The root is read modulo 2^32, so -2147483647 and 2147483649 name the same root. The value has
// its folder variables replaced, and the undo line leaves the value out.
TEST(TaskPlan, RegistryValues) {
  TaskPlan plan = PlanTask("6|-2147483647|Software\\Viewer|Folder|%InstallDir%data;%ProgDir%", Setting());
  EXPECT_EQ(plan.action, TaskAction::kRegistry);
  EXPECT_EQ(plan.root, 2147483649u);
  EXPECT_EQ(plan.keyPath, "Software\\Viewer");
  EXPECT_EQ(plan.valueName, "Folder");
  EXPECT_EQ(plan.value, "P:\\Programs\\Viewer\\data;P:\\Programs\\Viewer\\");
  EXPECT_EQ(plan.undoLine, "6|2147483649|Software\\Viewer|Folder");
  EXPECT_EQ(PlanTask("6|2147483650|K|V|x", Setting()).undoLine, "6|2147483650|K|V");
}

// The INI file lies in the installation folder. %StartMenuDir%, %InstallDir%, %ProgDir% and
// %LanguageID% are all replaced, from left to right, and this kind leaves no undo line.
TEST(TaskPlan, IniValuesReplaceTheirFoldersInOrder) {
  TaskPlan plan = PlanTask("8|viewer.ini|Paths|Menu|%StartMenuDir%;%InstallDir%;%ProgDir%;%LanguageID%", Setting());
  EXPECT_EQ(plan.action, TaskAction::kIniValue);
  EXPECT_EQ(plan.file, "P:\\Programs\\Viewer\\viewer.ini");
  EXPECT_EQ(plan.group, "Paths");
  EXPECT_EQ(plan.key, "Menu");
  EXPECT_EQ(plan.value, "U:\\Menu\\Viewer\\;P:\\Programs\\Viewer\\;P:\\Programs\\Viewer\\;7");
  EXPECT_EQ(plan.undoLine, "");
  // Path variables first, and a value is never put under Program Files.
  EXPECT_EQ(PlanTask("8|a.ini||k|%System%", Setting()).value, "W:\\Win\\sys\\");
  EXPECT_EQ(PlanTask("8|a.ini||k|plain", Setting()).value, "plain");
  // Without a start menu its folder is empty.
  EXPECT_EQ(PlanTask("8|a.ini||k|[%StartMenuDir%]", Setting("")).value, "[]");
}

// The line reads 9|folder|file|flag. A folder that starts with %ProgDir% means the file is already
// installed; any other folder means it is first copied from the setup folder. Flag 1 registers the
// file by running regsvr32 /S from the system folder with the quoted path, and flag 0 runs the
// file itself. Only the installed file that is registered here leaves the undo line "9|system
// folder|file".
TEST(TaskPlan, FilesRegisteredOrRun) {
  TaskPlan installed = PlanTask("9|%ProgDir%bin\\|viewer ext.dll|1", Setting());
  EXPECT_EQ(installed.action, TaskAction::kRunFile);
  EXPECT_FALSE(installed.copyFirst);
  EXPECT_TRUE(installed.registers);
  EXPECT_EQ(installed.destination, "P:\\Programs\\Viewer\\bin\\viewer ext.dll");
  EXPECT_EQ(installed.program, "W:\\Win\\sys\\regsvr32.exe");
  EXPECT_EQ(installed.arguments, "/S \"P:\\Programs\\Viewer\\bin\\viewer ext.dll\"");
  EXPECT_EQ(installed.workingFolder, "P:\\Programs\\Viewer\\bin\\");
  EXPECT_EQ(installed.undoLine, "9|W:\\Win\\sys\\|P:\\Programs\\Viewer\\bin\\viewer ext.dll");

  // A file copied into the system folder leaves no undo line, so removal does not touch it.
  TaskPlan system = PlanTask("9|%System%|helper.dll|1", Setting());
  EXPECT_TRUE(system.copyFirst);
  EXPECT_EQ(system.source, "T:\\{GUID}\\helper.dll");
  EXPECT_EQ(system.destination, "W:\\Win\\sys\\helper.dll");
  EXPECT_EQ(system.undoLine, "");

  TaskPlan run = PlanTask("9|%ProgDir%|setup2.exe|0", Setting());
  EXPECT_FALSE(run.registers);
  EXPECT_EQ(run.program, "P:\\Programs\\Viewer\\setup2.exe");
  EXPECT_EQ(run.arguments, "");
  // %ProgDir% is only recognised as written.
  EXPECT_TRUE(PlanTask("9|%progdir%|x.dll|1", Setting()).copyFirst);

  // Without a system folder there is no regsvr32 to start.
  TaskSetting noSystem = Setting();
  // Every folder code now gives an empty Text, so no regsvr32 path can be built.
  noSystem.folderFor = [](int32_t) { return Text(); };
  EXPECT_EQ(PlanTask("9|%ProgDir%|x.dll|1", noSystem).program, "");
}

// The line reads 10|program|extension|description|icon index|icon file|ask. iconText is
// "file,index" only when the index is not -1 and the icon file is present. askFirst needs the last
// field to be exactly "1", so "1 " does not ask. The undo line keeps only the program's file name.
// AssociationQuestion puts "*.vwr" in place of $Extension and adds a trailing space.
TEST(TaskPlan, Associations) {
  TaskPlan plan = PlanTask("10|bin\\viewer.exe|vwr|Viewer Document|2|viewer.ico|1", Setting());
  EXPECT_EQ(plan.action, TaskAction::kAssociation);
  EXPECT_EQ(plan.program, "P:\\Programs\\Viewer\\bin\\viewer.exe");
  EXPECT_EQ(plan.extension, "vwr");
  EXPECT_EQ(plan.description, "Viewer Document");
  EXPECT_EQ(plan.iconText, "P:\\Programs\\Viewer\\viewer.ico,2");
  EXPECT_TRUE(plan.askFirst);
  EXPECT_EQ(plan.undoLine, "10|vwr|viewer.exe");
  // No icon text for index -1, a missing icon file or none; only "1" asks.
  EXPECT_EQ(PlanTask("10|v.exe|v|d|-1|viewer.ico|1 ", Setting()).iconText, "");
  EXPECT_FALSE(PlanTask("10|v.exe|v|d|-1|viewer.ico|1 ", Setting()).askFirst);
  EXPECT_EQ(PlanTask("10|v.exe|v|d|0|missing.ico", Setting()).iconText, "");
  EXPECT_EQ(PlanTask("10|v.exe|v|d|0", Setting()).iconText, "");
  EXPECT_EQ(AssociationQuestion("Associate File Extension '$Extension' with the program?", "vwr"),
            "Associate File Extension '*.vwr' with the program? ");
}

// The kind is the TaskByte of the first field. 7 and 11 plan nothing, -1 is the byte value -1, and
// 263 has the low byte 7; all of them leave no undo line.
TEST(TaskPlan, OtherKindsDoNothing) {
  for (const char* line : {"7|a|b", "11|a", "-1|a", "263|a"}) {
    TaskPlan plan = PlanTask(line, Setting());
    EXPECT_EQ(plan.action, TaskAction::kNothing) << line;
    EXPECT_EQ(plan.undoLine, "") << line;
  }
  // 256 + 6 reads as kind 6; no digits read as kind 0.
  EXPECT_EQ(PlanTask("262|1|k|v|x", Setting()).action, TaskAction::kRegistry);
  // "x" has no digits, reads as kind 0, and so becomes a desktop shortcut.
  EXPECT_EQ(PlanTask("x|Viewer|viewer.exe", Setting()).shortcut.linkFile, "U:\\Desktop\\Viewer.lnk");
}

}  // namespace
