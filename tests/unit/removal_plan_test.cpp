// The uninstaller's decisions: which record entries are safe to act on,
// what is removed in which order, when a registry key still counts as the
// installation's, and when a run may go on. Records are written as the
// builder and installer write them and read through the INI layer.
#include "uninstaller/removal_plan.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "temp_folder.h"
#include "ui/wizard_texts.h"
#include "uninstaller/path_safety.h"
#include "uninstaller/run_rules.h"

namespace {

// Every plan built from Context() is rooted here. That is why each test expects its last step to
// be this folder plus "uninstall.dat"; CheckRecord and OffersDeleteAll get the same text as their
// installation folder.
const char kFolder[] = "C:\\Program Files\\Viewer\\";
// The only start-menu root the plans see. The full plan empties menu folders up to
// "...Programs\Tools\" but never this root itself, and a StartMenu setting outside it (the
// desktop) is reported as kOutsideStartMenu.
const char kMenu[] = "C:\\users\\me\\Start Menu\\Programs\\";

// A record from its text, as the uninstaller reads it from its folder.
RemovalRecord RecordOf(const std::string& text) {
  // The record is written under the same name the uninstaller reads. The folder is reached in two
  // ways: path() joined with the name for writing, and Path(name) for reading.
  TempFolder folder;
  WriteFileBytes(folder.path() / "uninstall.dat", BytesOf(text));
  // An empty text still gives a file here. The tests expect that record to plan only the record's
  // own removal, while a default-constructed RemovalRecord makes CheckRecord answer kNoRecord.
  return ReadRemovalRecord(folder.Path("uninstall.dat"));
}

// deleteAll is off unless asked for, so only the DelAll test sees a kFolderContents step.
RemovalContext Context(bool deleteAll = false) {
  RemovalContext context;
  context.installFolder = kFolder;
  // The uninstaller is spelled "Uninstall.exe". The plan still treats a Files entry
  // "UNINSTALL.EXE" as this file and guards the uninstall entry on "...uninstall.exe", so the
  // comparison ignores case.
  context.uninstallerFile = std::string(kFolder).append("Uninstall.exe").c_str();
  context.deleteAll = deleteAll;
  context.startMenuRoots = {kMenu};
  return context;
}

// Gives the short hive names the expected strings are written in. "?" comes back only for a value
// outside the five named hives, and no expected string contains it.
const char* HiveName(platform::RegistryHive hive) {
  switch (hive) {
    case platform::RegistryHive::kClassesRoot: return "HKCR";
    case platform::RegistryHive::kCurrentUser: return "HKCU";
    case platform::RegistryHive::kLocalMachine: return "HKLM";
    case platform::RegistryHive::kUsers: return "HKU";
    case platform::RegistryHive::kCurrentConfig: return "HKCC";
  }
  return "?";
}

// A kAlways guard yields nothing, so unguarded steps read bare. Otherwise the text is " if
// HIVE\key[value]" with an empty value name shown as "[]". It ends with "= expected" for kEquals,
// and with "names folder...expected" for every other test, as in the app and cls strings below.
std::string GuardText(const RegistryGuard& guard) {
  if (guard.test == RegistryGuard::kAlways) return "";
  std::string text = std::string(" if ") + HiveName(guard.hive) + "\\" + guard.keyPath.c_str() + "[" +
                     guard.valueName.c_str() + "]";
  if (guard.test == RegistryGuard::kEquals) return text + " = " + guard.expected.c_str();
  return text + " names " + guard.folder.c_str() + "..." + guard.expected.c_str();
}

// One line per step, so that whole plans compare as lists.
std::string StepText(const RemovalStep& step) {
  // The key text is built for every kind, though only the registry kinds print it.
  std::string key = std::string(HiveName(step.hive)) + "\\" + step.keyPath.c_str();
  std::string text;
  switch (step.kind) {
    case StepKind::kUnregister: text = "unregister " + std::string(step.path.c_str()); break;
    case StepKind::kRegistryValue: text = "value " + key + "[" + step.valueName.c_str() + "]"; break;
    case StepKind::kRegistryTree: text = "tree " + key; break;
    case StepKind::kRegistryKeyIfEmpty: text = "key if empty " + key; break;
    case StepKind::kFile: text = "file " + std::string(step.path.c_str()); break;
    case StepKind::kFolderIfEmpty: text = "folder if empty " + std::string(step.path.c_str()); break;
    // The kept paths follow " but" in the plan's order. The DelAll test expects the uninstaller
    // first, then the record.
    case StepKind::kFolderContents:
      text = "contents " + std::string(step.path.c_str()) + " but";
      for (const Text& kept : step.kept) text += " " + std::string(kept.c_str());
      break;
  }
  // Both guards are appended, first then second. The ".vwr" class steps carry the program guard
  // and then the equality guard on "HKCR\.vwr[]".
  return text + GuardText(step.guard) + GuardText(step.guard2);
}

// Keeps the plan's order, so comparing these lists also checks the order of removal.
std::vector<std::string> StepsOf(const RemovalPlan& plan) {
  std::vector<std::string> steps;
  for (const RemovalStep& step : plan.steps) steps.push_back(StepText(step));
  return steps;
}

// The source is the bracketed group (e.g. "[Files]"), or the group plus a setting's name. The
// reason is printed as its number and matched through Reason(), so no test depends on the enum's
// values.
std::vector<std::string> SkippedOf(const RemovalPlan& plan) {
  std::vector<std::string> skipped;
  for (const SkippedEntry& entry : plan.skipped) {
    skipped.push_back(std::string(entry.source) + " " + entry.entry.c_str() + " #" +
                      std::to_string(int(entry.reason)));
  }
  return skipped;
}

// Builds the same " #n" suffix that SkippedOf writes.
std::string Reason(SkipReason reason) { return " #" + std::to_string(int(reason)); }

// Wizard texts are reset before and after each fixture test, so a plan never sees texts left by
// another test. The plain TEST cases run without this reset.
class RemovalPlanTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetWizardTexts(); }
  void TearDown() override { ResetWizardTexts(); }
};

// ---------------------------------------------------------------------------
// Path rules

TEST(PathSafety, RelativeEntriesStayInsideTheFolder) {
  struct Case {
    const char* entry;
    bool safe;
  } cases[] = {
      {"viewer.exe", true},
      {"data\\wave.dat", true},
      {"data\\", true},
      {"data/sub/x.txt", true},
      {"notes..txt", true},
      {"..\\..\\windows\\win.ini", false},
      {"a\\..\\..\\b", false},
      {"..", false},
      {".\\a", false},
      {"...\\a", false},
      {"C:\\x", false},
      {"C:x", false},
      {"a.txt:stream", false},
      {"\\x", false},
      {"/x", false},
      {"\\\\server\\share\\x", false},
      {"a\\\\b", false},
      {"", false},
  };
  // Safe means plain components below the folder, with either slash and a trailing slash allowed.
  // Any ".", "..", "..." component, a drive, a colon anywhere (e.g. "a.txt:stream"), a leading
  // slash, an empty component ("a\\b") or an empty entry is refused.
  for (const Case& each : cases) EXPECT_EQ(IsSafeRelativeEntry(each.entry), each.safe) << each.entry;
}

TEST(PathSafety, FullPathsAndShortcuts) {
  // safe is the answer of IsSafeFullPath, link that of IsSafeLinkPath.
  struct Case {
    const char* path;
    bool safe;
    bool link;
  } cases[] = {
      {"C:\\users\\me\\Desktop\\Viewer.lnk", true, true},
      {"C:\\users\\me\\Desktop\\Viewer.LNK", true, true},
      {"\\\\server\\share\\Viewer.lnk", true, true},
      {"C:\\users\\me\\Desktop\\readme.txt", true, false},
      {"C:\\users\\me\\Start Menu\\Programs\\Viewer\\.lnk", true, false},
      {"C:\\users\\me\\..\\other\\Viewer.lnk", false, false},
      {"Viewer.lnk", false, false},
      {".lnk", false, false},
      {"\\Viewer.lnk", false, false},
      {"C:Viewer.lnk", false, false},
      {"\\\\?\\C:\\Viewer.lnk", false, false},
      {"\\\\.\\pipe\\x.lnk", false, false},
      {"C:\\a\\b:c.lnk", false, false},
      {"", false, false},
  };
  // A full path must start with a drive and backslash, or be a share. "\\?\" and "\\.\" forms, a
  // second colon and any ".." are refused. A link must also end in ".lnk" in any case with a name
  // before it: "...Viewer\.lnk" is a safe path but no link.
  for (const Case& each : cases) {
    EXPECT_EQ(IsSafeFullPath(each.path), each.safe) << each.path;
    EXPECT_EQ(IsSafeLinkPath(each.path), each.link) << each.path;
  }
}

TEST(PathSafety, FoldersThatDelAllMayEmpty) {
  TextList system = {"C:\\Windows\\", "C:\\Program Files\\", "C:\\users\\me", "\\\\server\\share\\data\\"};
  struct Case {
    const char* folder;
    bool may;
  } cases[] = {
      {"C:\\Program Files\\Viewer\\", true},
      {"C:\\users\\me\\Tools\\", true},
      {"\\\\server\\share\\apps\\viewer\\", true},
      {"C:\\Program Files\\", false},
      {"c:\\program files", false},
      {"C:\\", false},
      {"C:\\users\\", false},     // holds the profile
      {"C:\\users\\me\\", false},
      {"\\\\server\\share\\", false},
      {"\\\\server\\share\\data\\", false},
      {"Viewer\\", false},
      {"", false},
  };
  // Only folders strictly below a listed folder pass. A folder equal to one (in any case or slash
  // form), a drive or share root, a relative folder or an empty one does not.
  for (const Case& each : cases) EXPECT_EQ(MayEmptyFolder(each.folder, system), each.may) << each.folder;
}

TEST(PathSafety, FolderRelations) {
  EXPECT_TRUE(LiesBelow("C:\\Program Files\\Viewer\\a.txt", "C:\\PROGRAM FILES\\viewer\\"));
  EXPECT_FALSE(LiesBelow("C:\\Program Files\\Viewer\\", "C:\\Program Files\\Viewer\\"));
  EXPECT_FALSE(LiesBelow("C:\\Program Files\\Viewer2\\a.txt", "C:\\Program Files\\Viewer"));
  EXPECT_TRUE(SameFolder("C:\\Program Files\\Viewer", "c:\\program files\\viewer\\"));
  EXPECT_FALSE(SameFolder("C:\\Program Files\\Viewer\\", "C:\\Program Files\\"));
  // ParentFolder keeps the trailing backslash and returns "" at a drive or share root, which ends
  // any climb upward.
  EXPECT_EQ(ParentFolder("C:\\a\\b\\"), "C:\\a\\");
  EXPECT_EQ(ParentFolder("C:\\a\\"), "C:\\");
  EXPECT_EQ(ParentFolder("C:\\"), "");
  EXPECT_EQ(ParentFolder("\\\\server\\share\\a\\"), "\\\\server\\share\\");
  EXPECT_EQ(ParentFolder("\\\\server\\share\\"), "");
}

// ---------------------------------------------------------------------------
// The plan

// An installation that used everything: two program files in a folder,
// both start-menu kinds of link with a subfolder, the desktop icon, and
// every kind of undo line.
const char kEverything[] =
    "; Ombrix builder 1.0\r\n"
    "[Settings]\r\nProgName = Viewer\r\nVersion = 2.0\r\nNoDelAll = 0\r\nMutexString = \r\n"
    "ProgDir = C:\\Program Files\\Viewer\\\r\nProgExe = viewer.exe\r\nGUID = {0E2E}\r\nProgLink = Viewer\r\n"
    "StartMenu = C:\\users\\me\\Start Menu\\Programs\\Tools\\Viewer\\\r\n"
    "DesktopIcon = C:\\users\\me\\Desktop\\Viewer.lnk\r\nLoginAdmin = 0\r\n"
    "[Files]\r\nF0001 = viewer.exe\r\nF0002 = data\\wave.dat\r\n"
    "[Dirs]\r\nD0001 = data\\\r\n"
    "[StartMenu]\r\n"
    "Program = C:\\users\\me\\Start Menu\\Programs\\Tools\\Viewer\\Viewer.lnk\r\n"
    "AddExe = C:\\users\\me\\Start Menu\\Programs\\Tools\\Viewer\\.lnk\r\n"
    "Uninstall = C:\\users\\me\\Start Menu\\Programs\\Tools\\Viewer\\Uninstall.lnk\r\n"
    "[UserTask]\r\nNumber = 10\r\n"
    "Task1 = 0|C:\\users\\me\\Desktop\\Tool.lnk\r\n"
    "Task2 = 1|C:\\users\\me\\Start Menu\\Programs\\Tools\\Viewer\\Extras\\Readme.lnk\r\n"
    "Task3 = 2|C:\\users\\me\\Desktop\\Web.lnk\r\n"
    "Task4 = 3|C:\\users\\me\\Start Menu\\Programs\\Tools\\Viewer\\Forum.lnk\r\n"
    "Task5 = 4|C:\\users\\me\\Start Menu\\Programs\\Startup\\Agent.lnk\r\n"
    "Task6 = 5|C:\\Program Files\\Viewer\\conf\\copied.ini\r\n"
    "Task7 = 6|2147483649|Software\\Viewer|Folder\r\n"
    "Task8 = 9|C:\\windows\\system32\\|C:\\Program Files\\Viewer\\bin\\probe.dll\r\n"
    "Task9 = 9|C:\\windows\\system32\\|C:\\Program Files\\Viewer\\runme.exe\r\n"
    "Task10 = 10|vwr|viewer.exe\r\n";

TEST_F(RemovalPlanTest, EverythingInAnOrderThatLeavesNothingPointingAtNothing) {
  // Task6 lies inside the folder, so it becomes a plain file step and adds "conf\" to the folders
  // emptied. Task9's runme.exe gets no unregister step. Task10 ("vwr" to viewer.exe) produces
  // every guarded association step below.
  RemovalPlan plan = PlanRemoval(RecordOf(kEverything), Context());
  const std::string menu = "C:\\users\\me\\Start Menu\\Programs\\Tools\\Viewer\\";
  // Each association step is guarded on its command naming viewer.exe inside kFolder. The HKCR
  // steps check the "Applications" command, the HKLM ones the "Software\Classes" command.
  const std::string app = " if HKCR\\Applications\\viewer.exe\\shell\\open\\command[] names C:\\Program Files\\Viewer\\...viewer.exe";
  const std::string cls =
      " if HKLM\\Software\\Classes\\viewer.exe\\shell\\open\\command[] names C:\\Program Files\\Viewer\\...viewer.exe";
  // The per-user Explorer key for ".vwr", whose "Application" value must still equal viewer.exe
  // before it goes.
  const std::string fileExts = "HKCU\\Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\FileExts\\.vwr";
  std::vector<std::string> expected = {
      // Registrations while their files are there (the program run at
      // installation has none).
      "unregister C:\\Program Files\\Viewer\\bin\\probe.dll",
      // Associations while they name the program, its own keys last.
      "tree HKCR\\vwr_auto_file" + app + " if HKCR\\.vwr[] = vwr_auto_file",
      "value HKCR\\.vwr[]" + app + " if HKCR\\.vwr[] = vwr_auto_file",
      "key if empty HKCR\\.vwr" + app,
      "value " + fileExts + "[Application]" + app + " if " + fileExts + "[Application] = viewer.exe",
      "key if empty " + fileExts + app,
      "value HKLM\\Software\\Classes\\.vwr[]" + cls + " if HKLM\\Software\\Classes\\.vwr[] = viewer.exe",
      "key if empty HKLM\\Software\\Classes\\.vwr" + cls,
      "tree HKCR\\Applications\\viewer.exe" + app,
      "tree HKLM\\Software\\Classes\\viewer.exe" + cls,
      "value HKCU\\Software\\Viewer[Folder]",
      "key if empty HKCU\\Software\\Viewer",
      // Shortcuts before the files they open; the second program's link was
      // never made (".lnk").
      "file C:\\users\\me\\Desktop\\Tool.lnk",
      "file " + menu + "Extras\\Readme.lnk",
      "file C:\\users\\me\\Desktop\\Web.lnk",
      "file " + menu + "Forum.lnk",
      "file C:\\users\\me\\Start Menu\\Programs\\Startup\\Agent.lnk",
      "file C:\\users\\me\\Desktop\\Viewer.lnk",
      "file " + menu + "Viewer.lnk",
      "file " + menu + "Uninstall.lnk",
      "folder if empty " + menu + "Extras\\",
      "folder if empty " + menu,
      "folder if empty C:\\users\\me\\Start Menu\\Programs\\Tools\\",
      // The files, then their folders, deepest first.
      "file C:\\Program Files\\Viewer\\conf\\copied.ini",
      "file C:\\Program Files\\Viewer\\viewer.exe",
      "file C:\\Program Files\\Viewer\\data\\wave.dat",
      "folder if empty C:\\Program Files\\Viewer\\conf\\",
      "folder if empty C:\\Program Files\\Viewer\\data\\",
      // The entry before the uninstaller it names; the record last.
      "tree HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\{0E2E} if "
      "HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\{0E2E}[UninstallString] names "
      "C:\\Program Files\\Viewer\\...uninstall.exe",
      "tree HKCU\\SOFTWARE\\Ombrix\\{0E2E}",
      "key if empty HKCU\\SOFTWARE\\Ombrix",
      "file C:\\Program Files\\Viewer\\uninstall.dat",
  };
  // The whole list is compared, order included. kFolder itself is never emptied in this plan, and
  // AddExe's "\.lnk" leaves neither a step nor a skipped entry.
  EXPECT_EQ(StepsOf(plan), expected);
  EXPECT_TRUE(plan.skipped.empty());
}

TEST_F(RemovalPlanTest, DelAllEmptiesTheFolderButTheUninstallersOwnFiles) {
  RemovalPlan plan = PlanRemoval(RecordOf(kEverything), Context(true));
  std::vector<std::string> steps = StepsOf(plan);
  // The contents step keeps the uninstaller and the record, in that order.
  auto contents = std::find(steps.begin(), steps.end(),
                            "contents C:\\Program Files\\Viewer\\ but C:\\Program Files\\Viewer\\Uninstall.exe "
                            "C:\\Program Files\\Viewer\\uninstall.dat");
  ASSERT_NE(contents, steps.end());
  // After the recorded files and folders, before the entry.
  EXPECT_EQ(*(contents - 1), "folder if empty C:\\Program Files\\Viewer\\data\\");
  // Four steps follow it: the uninstall entry, the own key's tree, its parent key and the record.
  // The contents step is therefore fifth from the end.
  EXPECT_EQ(contents + 5, steps.end());
}

// Entries that would reach outside the installation (or that are no
// shortcut, or no undo line this uninstaller understands) are skipped and
// reported, never acted on.
TEST_F(RemovalPlanTest, UnsafeEntriesAreSkippedAndReported) {
  struct Case {
    const char* group;
    const char* line;
    std::string skipped;
  } cases[] = {
      {"Files", "F0001 = ..\\..\\windows\\win.ini", "[Files] ..\\..\\windows\\win.ini" + Reason(SkipReason::kOutsideInstallation)},
      {"Files", "F0001 = C:\\x", "[Files] C:\\x" + Reason(SkipReason::kOutsideInstallation)},
      {"Files", "F0001 = \\x", "[Files] \\x" + Reason(SkipReason::kOutsideInstallation)},
      {"Files", "F0001 = a\\..\\..\\b", "[Files] a\\..\\..\\b" + Reason(SkipReason::kOutsideInstallation)},
      {"Files", "F0001 = C:x", "[Files] C:x" + Reason(SkipReason::kOutsideInstallation)},
      {"Files", "F0001 = data\\", "[Files] data\\" + Reason(SkipReason::kOutsideInstallation)},
      {"Dirs", "D0001 = ..\\", "[Dirs] ..\\" + Reason(SkipReason::kOutsideInstallation)},
      {"Dirs", "D0001 = C:\\Windows\\", "[Dirs] C:\\Windows\\" + Reason(SkipReason::kOutsideInstallation)},
      {"StartMenu", "Help = C:\\Windows\\win.ini", "[StartMenu] C:\\Windows\\win.ini" + Reason(SkipReason::kNotAShortcut)},
      {"StartMenu", "Help = C:\\x\\..\\..\\y.lnk", "[StartMenu] C:\\x\\..\\..\\y.lnk" + Reason(SkipReason::kNotAShortcut)},
      {"UserTask", "Number = 1\r\nTask1 = 0|C:\\Windows\\win.ini",
       "[UserTask] C:\\Windows\\win.ini" + Reason(SkipReason::kNotAShortcut)},
      {"UserTask", "Number = 1\r\nTask1 = 3|Forum.lnk", "[UserTask] Forum.lnk" + Reason(SkipReason::kNotAShortcut)},
      {"UserTask", "Number = 1\r\nTask1 = 5|..\\win.ini", "[UserTask] 5|..\\win.ini" + Reason(SkipReason::kUnsafePath)},
      {"UserTask", "Number = 1\r\nTask1 = 9|C:\\w\\|C:\\Windows\\system32\\x.dll",
       "[UserTask] 9|C:\\w\\|C:\\Windows\\system32\\x.dll" + Reason(SkipReason::kUnsafePath)},
      {"UserTask", "Number = 1\r\nTask1 = 6|12|Software\\X|V", "[UserTask] 6|12|Software\\X|V" + Reason(SkipReason::kBadUndoLine)},
      {"UserTask", "Number = 1\r\nTask1 = 10|a\\b|viewer.exe", "[UserTask] 10|a\\b|viewer.exe" + Reason(SkipReason::kBadUndoLine)},
      {"UserTask", "Number = 1\r\nTask1 = 8|x.ini|G|K", "[UserTask] 8|x.ini|G|K" + Reason(SkipReason::kBadUndoLine)},
      {"UserTask", "Number = 1\r\nTask1 = x|C:\\a.lnk", "[UserTask] x|C:\\a.lnk" + Reason(SkipReason::kBadUndoLine)},
      {"Settings", "GUID = ..\\..\\Run", "[Settings] GUID ..\\..\\Run" + Reason(SkipReason::kBadRegistryName)},
      {"Settings", "StartMenu = C:\\users\\me\\Desktop\\", "[Settings] StartMenu C:\\users\\me\\Desktop\\" + Reason(SkipReason::kOutsideStartMenu)},
  };
  // Each case is a record of one group with one line, so the skipped list must hold exactly that
  // entry. Tasks of kinds 5 and 9 are reported as whole lines; shortcut tasks report only their
  // path.
  for (const Case& each : cases) {
    std::string text = std::string("[") + each.group + "]\r\n" + each.line + "\r\n";
    RemovalPlan plan = PlanRemoval(RecordOf(text), Context());
    // A relative shortcut task ("Forum.lnk") counts as no shortcut. A Files entry naming a folder
    // ("data\") counts as outside the installation.
    EXPECT_EQ(SkippedOf(plan), std::vector<std::string>{each.skipped}) << each.line;
    // Nothing but the record itself is acted on.
    EXPECT_EQ(StepsOf(plan), std::vector<std::string>{"file C:\\Program Files\\Viewer\\uninstall.dat"}) << each.line;
  }
}

// The installer records the start-menu paths whether it made them or not:
// relative ones without a start-menu folder, "\.lnk" without a second
// program. Neither is removed nor reported.
TEST_F(RemovalPlanTest, StartMenuPathsThatWereNeverMade) {
  // An empty StartMenu and DesktopIcon name nothing, and "C:\m\.lnk" is not reported either.
  RemovalPlan plan = PlanRemoval(RecordOf("[Settings]\r\nStartMenu = \r\nDesktopIcon = \r\n"
                                          "[StartMenu]\r\nProgram = Viewer.lnk\r\nAddExe = .lnk\r\n"
                                          "Help = C:\\m\\.lnk\r\nUninstall = Uninstall.lnk\r\n"),
                                 Context());
  EXPECT_EQ(StepsOf(plan), std::vector<std::string>{"file C:\\Program Files\\Viewer\\uninstall.dat"});
  EXPECT_TRUE(plan.skipped.empty());
}

TEST_F(RemovalPlanTest, EntryByGuidOrByLinkName) {
  const std::string entryKey = "tree HKLM\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\";
  struct Case {
    const char* settings;
    std::vector<std::string> registry;
  } cases[] = {
      {"GUID = {1}\r\nProgLink = Viewer", {entryKey + "{1}", "tree HKCU\\SOFTWARE\\Ombrix\\{1}", "key if empty HKCU\\SOFTWARE\\Ombrix"}},
      {"GUID = \r\nProgLink = Sample Viewer", {entryKey + "Sample Viewer"}},
      {"GUID = \r\nProgLink = ", {}},
  };
  for (const Case& each : cases) {
    RemovalPlan plan = PlanRemoval(RecordOf(std::string("[Settings]\r\n") + each.settings + "\r\n"), Context());
    std::vector<std::string> registry;
    for (const RemovalStep& step : plan.steps) {
      if (step.kind == StepKind::kRegistryTree || step.kind == StepKind::kRegistryKeyIfEmpty) {
        std::string text = StepText(step);
        // Cuts the text at its first guard. A step with no guard has no " if HK", find gives npos,
        // and substr keeps the whole text.
        registry.push_back(text.substr(0, text.find(" if HK")));  // without the guard
      }
    }
    // A non-empty GUID names the entry and brings the own key and its parent. Without it, the link
    // name alone names the entry. With neither, there are no registry steps.
    EXPECT_EQ(registry, each.registry) << each.settings;
  }
}

TEST_F(RemovalPlanTest, EmptyAndMissingGroups) {
  // Only the record itself goes; the builder's half alone, or nothing.
  for (const char* text : {"[Settings]\r\nProgName = Viewer\r\n", "", "[Files]\r\n[Dirs]\r\n[UserTask]\r\nNumber = 0\r\n"}) {
    RemovalPlan plan = PlanRemoval(RecordOf(text), Context());
    EXPECT_EQ(StepsOf(plan), std::vector<std::string>{"file C:\\Program Files\\Viewer\\uninstall.dat"}) << text;
    EXPECT_TRUE(plan.skipped.empty());
  }
  // The uninstaller's own files, should the builder list them, go at the end.
  RemovalPlan own = PlanRemoval(RecordOf("[Files]\r\nF0001 = UNINSTALL.EXE\r\nF0002 = uninstall.dat\r\n"), Context());
  // "UNINSTALL.EXE" matches the uninstaller in another case and gives no file step.
  // "uninstall.dat" appears once, as the final step.
  EXPECT_EQ(StepsOf(own), std::vector<std::string>{"file C:\\Program Files\\Viewer\\uninstall.dat"});
}

// A task's registry value goes, and with it its key and the keys above it
// while empty, as far as they are a program's own.
TEST_F(RemovalPlanTest, RegistryValuesAndTheirEmptyKeys) {
  struct Case {
    const char* line;
    std::vector<std::string> steps;
  } cases[] = {
      {"6|2147483649|Software\\Vendor\\Product\\Settings|Folder",
       {"value HKCU\\Software\\Vendor\\Product\\Settings[Folder]",
        "key if empty HKCU\\Software\\Vendor\\Product\\Settings", "key if empty HKCU\\Software\\Vendor\\Product",
        "key if empty HKCU\\Software\\Vendor"}},
      {"6|-2147483646|SOFTWARE\\Vendor|", {"value HKLM\\SOFTWARE\\Vendor[]", "key if empty HKLM\\SOFTWARE\\Vendor"}},
      {"6|2147483649|Software\\Microsoft\\Windows\\CurrentVersion\\Run|Viewer",
       {"value HKCU\\Software\\Microsoft\\Windows\\CurrentVersion\\Run[Viewer]"}},
      {"6|2147483650|Software\\Classes\\.vwr|x", {"value HKLM\\Software\\Classes\\.vwr[x]"}},
      {"6|2147483649|Software|x", {"value HKCU\\Software[x]"}},
      {"6|2147483649|Environment|VIEWER", {"value HKCU\\Environment[VIEWER]"}},
      {"6|2147483648|Software\\Vendor|x", {"value HKCR\\Software\\Vendor[x]"}},
      {"6|2147483649|Software\\Vendor\\|x", {"value HKCU\\Software\\Vendor\\[x]"}},
  };
  // Roots are written as numbers. 2147483650 and -2147483646 both give HKLM, the second being the
  // first wrapped to 32-bit signed (2^32 - 2147483646 = 2147483650).
  for (const Case& each : cases) {
    RemovalPlan plan = PlanRemoval(RecordOf(std::string("[UserTask]\r\nNumber = 1\r\nTask1 = ") + each.line + "\r\n"), Context());
    std::vector<std::string> steps = StepsOf(plan);
    // Every plan in these tests ends with the record's step, so dropping the last entry leaves the
    // task's own steps.
    steps.pop_back();  // the record
    // Emptied keys climb from the value's key towards the root, but stop before "Software". There
    // is no climb for keys under "Run", "Software\Classes", "Software", "Environment" or HKCR, nor
    // for a key path ending in a backslash.
    EXPECT_EQ(steps, each.steps) << each.line;
  }
}

TEST(RegistryGuards, NameTheProgramInTheInstallation) {
  RegistryGuard names;
  names.test = RegistryGuard::kNamesProgramIn;
  names.expected = "viewer.exe";
  names.folder = "C:\\Program Files\\Viewer\\";
  // The command holds when its program, quoted or bare, has the expected file name and lies
  // anywhere below the folder, in any case ("bin\VIEWER.EXE"). Another folder, "Viewer2", another
  // name or an empty value all fail.
  EXPECT_TRUE(GuardHolds(names, "\"C:\\Program Files\\Viewer\\viewer.exe\" \"%1\""));
  EXPECT_TRUE(GuardHolds(names, "\"c:\\program files\\viewer\\bin\\VIEWER.EXE\" \"%1\""));
  EXPECT_TRUE(GuardHolds(names, "C:\\Program Files\\Viewer\\viewer.exe"));
  EXPECT_FALSE(GuardHolds(names, "\"C:\\Other\\viewer.exe\" \"%1\""));
  EXPECT_FALSE(GuardHolds(names, "\"C:\\Program Files\\Viewer\\editor.exe\" \"%1\""));
  EXPECT_FALSE(GuardHolds(names, "\"C:\\Program Files\\Viewer2\\viewer.exe\""));
  EXPECT_FALSE(GuardHolds(names, ""));
  RegistryGuard equals;
  equals.test = RegistryGuard::kEquals;
  equals.expected = "vwr_auto_file";
  // kEquals ignores case. A default guard holds even for an empty value.
  EXPECT_TRUE(GuardHolds(equals, "VWR_auto_file"));
  EXPECT_FALSE(GuardHolds(equals, "other_file"));
  EXPECT_TRUE(GuardHolds(RegistryGuard(), ""));
}

// ---------------------------------------------------------------------------
// Before the removal

TEST_F(RemovalPlanTest, RecordsThatMayBeActedOn) {
  RemovalRecord record = RecordOf("[Settings]\r\nProgDir = C:\\Program Files\\Viewer\\\r\n");
  // The second argument is compared with the record's ProgDir regardless of case. A different
  // folder stops the run with kOtherFolder.
  EXPECT_EQ(CheckRecord(record, "c:\\program files\\viewer\\", kFolder), RunStop::kNone);
  EXPECT_EQ(CheckRecord(record, "C:\\Program Files\\Other\\", kFolder), RunStop::kOtherFolder);
  // Without the installer's half, the record's own folder stands in.
  EXPECT_EQ(CheckRecord(RecordOf("[Settings]\r\nProgName = Viewer\r\n"), "", kFolder), RunStop::kNone);
  // Only the default-constructed record gives kNoRecord; a read record without ProgDir passes.
  EXPECT_EQ(CheckRecord(RemovalRecord(), "", kFolder), RunStop::kNoRecord);
}

TEST_F(RemovalPlanTest, WhatTheUserIsOffered) {
  TextList system = {"C:\\Program Files\\"};
  // Deleting all is offered only with NoDelAll = 0 and a folder that is not itself in the system
  // list.
  EXPECT_TRUE(OffersDeleteAll(RecordOf("[Settings]\r\nNoDelAll = 0\r\n"), kFolder, system));
  EXPECT_FALSE(OffersDeleteAll(RecordOf("[Settings]\r\nNoDelAll = 1\r\n"), kFolder, system));
  EXPECT_FALSE(OffersDeleteAll(RecordOf("[Settings]\r\nNoDelAll = 0\r\n"), "C:\\Program Files\\", system));
  RemovalRecord admin = RecordOf("[Settings]\r\nLoginAdmin = 1\r\n");
  // Log-in is offered only when LoginAdmin is 1 and both flags are false; either flag set
  // withholds it.
  EXPECT_TRUE(OffersLogIn(admin, false, false));
  EXPECT_FALSE(OffersLogIn(admin, true, false));
  EXPECT_FALSE(OffersLogIn(admin, false, true));
  EXPECT_FALSE(OffersLogIn(RecordOf("[Settings]\r\nLoginAdmin = 0\r\n"), false, false));
  // Only 0 is shown to map to kExitRemoved, and 3 to kExitIncomplete.
  EXPECT_EQ(ExitCodeAfterRemoval(0), kExitRemoved);
  EXPECT_EQ(ExitCodeAfterRemoval(3), kExitIncomplete);
}

}  // namespace
