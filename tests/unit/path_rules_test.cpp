// The rules of folder paths and path variables, with made-up folders.
#include "config/path_rules.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Folders that show where each one went: every variable's folder names
// itself. Application Data is missing, as on a machine without it.
Text MadeUpFolder(int32_t code) {
  switch (code) {
    case kProgramFilesFolder: return "P:\\Programs\\";
    case kWindowsFolder: return "W:\\Win\\";
    case kSystemFolder: return "W:\\Win\\sys\\";
    case kCommonFilesFolder: return "P:\\Common\\";
    case kAppDataFolder: return "";
    case kStartupFolder: return "U:\\Startup\\";
    case kQuickLaunchFolder: return "U:\\Quick\\";
    case kMyDocumentsFolder: return "U:\\Docs\\";
    case kPureBasicOpenFolder: return "B:\\PB\\";
    case kFontsFolder: return "W:\\Fonts\\";
  }
  return "?" + Text(std::to_string(code).c_str()) + "?";
}

struct ExpandCase {
  const char* path;
  bool relative;
  const char* expected;
};

TEST(ExpandPathVariables, FollowsTheRulesOfDrivesPercentsAndVariables) {
  const ExpandCase cases[] = {
      // A drive path is never touched, variables and all.
      {"C:\\%Windows%\\x", true, "C:\\%Windows%\\x"},
      {"C:\\%Windows%\\x", false, "C:\\%Windows%\\x"},
      {"d:\\Viewer", true, "d:\\Viewer"},
      // Only ":\" in 2nd and 3rd place makes a drive path.
      {"C:Viewer", true, "P:\\Programs\\C:Viewer"},
      {"C:", true, "P:\\Programs\\C:"},
      {"\\\\server\\share", true, "P:\\Programs\\\\\\server\\share"},
      // Fewer than two "%": under Program Files, only when asked for.
      {"Viewer", true, "P:\\Programs\\Viewer"},
      {"Viewer", false, "Viewer"},
      {"", true, "P:\\Programs\\"},
      {"", false, ""},
      {"100%\\Viewer", true, "P:\\Programs\\100%\\Viewer"},
      {"100%\\Viewer", false, "100%\\Viewer"},
      {"%Windows\\x", true, "P:\\Programs\\%Windows\\x"},
      // The folder brings its backslash; one in the path stays beside it.
      {"%ProgramFiles%Viewer", true, "P:\\Programs\\Viewer"},
      {"%ProgramFiles%\\Viewer", true, "P:\\Programs\\\\Viewer"},
      {"%ProgramFiles%\\Viewer", false, "P:\\Programs\\\\Viewer"},
      // Every occurrence, each variable.
      {"%System%a;%System%b", false, "W:\\Win\\sys\\a;W:\\Win\\sys\\b"},
      {"%Windows%|%System%|%CommonFiles%|%StartUp%|%QuickLaunch%|%MyDocuments%|%PureBasic%|%Fonts%", true,
       "W:\\Win\\|W:\\Win\\sys\\|P:\\Common\\|U:\\Startup\\|U:\\Quick\\|U:\\Docs\\|B:\\PB\\|W:\\Fonts\\"},
      // Case counts; unknown names and a lone pair of percents stay.
      {"%windows%\\x", false, "%windows%\\x"},
      {"%PROGRAMFILES%\\x", true, "%PROGRAMFILES%\\x"},
      {"%Temp%\\x", true, "%Temp%\\x"},
      {"%%", true, "%%"},
      // A folder that cannot be determined leaves nothing behind.
      {"%AppData%Viewer", true, "Viewer"},
      {"%AppData%\\Viewer", false, "\\Viewer"},
      // Two "%" need not be one variable.
      {"%Fonts%%", true, "W:\\Fonts\\%"},
      {"50% of %Fonts", true, "50% of %Fonts"},
  };
  for (const ExpandCase& each : cases) {
    EXPECT_EQ(ExpandPathVariablesWith(each.path, each.relative, MadeUpFolder), each.expected)
        << each.path << (each.relative ? " relative" : "");
  }
}

// A folder that itself holds variable names: the later ones in the order
// of replacement are replaced inside it, the earlier ones are not.
Text FolderNamingOthers(int32_t code) {
  switch (code) {
    case kProgramFilesFolder: return "[pf %Windows% %Fonts%]";
    case kWindowsFolder: return "[win %ProgramFiles% %System%]";
    case kSystemFolder: return "[sys %Windows% %CommonFiles%]";
    case kCommonFilesFolder: return "[cf %AppData%]";
    case kAppDataFolder: return "[ad %StartUp%]";
    case kStartupFolder: return "[su %QuickLaunch%]";
    case kQuickLaunchFolder: return "[ql %MyDocuments%]";
    case kMyDocumentsFolder: return "[md %PureBasic%]";
    case kPureBasicOpenFolder: return "[pb %Fonts% %AppData%]";
    case kFontsFolder: return "[fo %PureBasic%]";
  }
  return "?";
}

TEST(ExpandPathVariables, ReplacesInTheFixedOrder) {
  EXPECT_EQ(ExpandPathVariablesWith("%ProgramFiles%", true, FolderNamingOthers),
            "[pf [win %ProgramFiles% [sys %Windows% [cf [ad [su [ql [md [pb [fo %PureBasic%] %AppData%]]]]]]]] "
            "[fo %PureBasic%]]");
  EXPECT_EQ(ExpandPathVariablesWith("%PureBasic%", true, FolderNamingOthers), "[pb [fo %PureBasic%] %AppData%]");
  EXPECT_EQ(ExpandPathVariablesWith("%Fonts%", true, FolderNamingOthers), "[fo %PureBasic%]");
}

struct TextCase {
  const char* given;
  const char* expected;
};

TEST(DefaultDirName, IsTheLastComponentBehindALeadingVariable) {
  const TextCase cases[] = {
      {"%ProgramFiles%\\Viewer", "Viewer"},
      {"%ProgramFiles%\\Viewer\\", "Viewer"},
      {"%ProgramFiles%Viewer", "Viewer"},
      {"C:\\Tools\\Viewer\\", "Viewer"},
      {"C:\\Tools\\Viewer", "Viewer"},
      {"Tools\\Sample Viewer", "Sample Viewer"},
      {"Viewer", "Viewer"},
      {"", ""},
      {"\\", ""},
      // Only with exactly two "%" is the front cut off.
      {"%ProgramFiles\\Viewer", "Viewer"},
      {"%ProgramFiles%\\%Viewer", "%Viewer"},
      {"%A%\\Viewer%", "Viewer%"},
      {"100%", "100%"},
      {"%A%B%", "%A%B%"},
      // Empty fields count as fields.
      {"C:\\Tools\\\\", ""},
      {"C:\\Tools\\\\Viewer", "Viewer"},
  };
  for (const TextCase& each : cases) EXPECT_EQ(DefaultDirName(each.given), each.expected) << each.given;
}

TEST(FolderOfCommand, IsTheProgramsFolderInsideTheQuotes) {
  const TextCase cases[] = {
      {"\"C:\\PB\\PureBasic.exe\" \"%1\"", "C:\\PB\\"},
      {"\"C:\\Program Files\\PureBasic\\PureBasic.exe\" \"%1\"", "C:\\Program Files\\PureBasic\\"},
      // The form is taken on trust: always 1 character off the front, 6 off the end.
      {"\"C:\\PB\\PureBasic.exe\" %1", "C:\\PB\\"},
      {"C:\\PB\\PureBasic.exe", ":\\PB\\"},
      {"\"PureBasic.exe\" \"%1\"", ""},
      {"\"C:\\\" \"%1\"", "C:\\"},
      // Too short to hold a program.
      {"\"\\\" \"%1\"", "\\"},
      {"\"\" \"%1\"", ""},
      {"\" \"%1\"", ""},
      {"\\\\\\\\\\\\", ""},
      {"x", ""},
      {"", ""},
  };
  for (const TextCase& each : cases) EXPECT_EQ(FolderOfCommand(each.given), each.expected) << each.given;
}

TEST(FolderPart, KeepsTheLastBackslash) {
  EXPECT_EQ(FolderPart("a\\b\\c.txt"), "a\\b\\");
  EXPECT_EQ(FolderPart("c.txt"), "");
  EXPECT_EQ(FolderPart("a\\b\\"), "a\\b\\");
  EXPECT_EQ(FolderPart("C:\\a\\b\\t.exe"), "C:\\a\\b\\");
  EXPECT_EQ(FolderPart("t.exe"), "");
}

TEST(QuickLaunchFolderIn, IsEmptyWithoutApplicationData) {
  EXPECT_EQ(QuickLaunchFolderIn("C:\\AppData\\"), "C:\\AppData\\Microsoft\\Internet Explorer\\Quick Launch\\");
  EXPECT_EQ(QuickLaunchFolderIn(""), "");
}

TEST(PathText, TrailingBackslashDriveAndReplacement) {
  EXPECT_EQ(WithTrailingBackslash("C:\\x"), "C:\\x\\");
  EXPECT_EQ(WithTrailingBackslash("C:\\x\\"), "C:\\x\\");
  EXPECT_EQ(WithTrailingBackslash("C:\\x/"), "C:\\x/\\");
  EXPECT_EQ(WithTrailingBackslash(""), "\\");

  EXPECT_TRUE(StartsWithDrive("C:\\"));
  EXPECT_TRUE(StartsWithDrive("%:\\x"));  // any first character
  EXPECT_FALSE(StartsWithDrive("C:"));
  EXPECT_FALSE(StartsWithDrive("C:/x"));
  EXPECT_FALSE(StartsWithDrive(""));

  EXPECT_TRUE(IsAbsolutePath("C:\\"));
  EXPECT_TRUE(IsAbsolutePath("z:\\Temp\\"));
  EXPECT_TRUE(IsAbsolutePath("\\\\server\\share\\"));
  EXPECT_FALSE(IsAbsolutePath("%:\\x"));
  EXPECT_FALSE(IsAbsolutePath("C:Temp\\"));
  EXPECT_FALSE(IsAbsolutePath("\\Temp\\"));  // the current drive's
  EXPECT_FALSE(IsAbsolutePath("\\\\\\x"));
  EXPECT_FALSE(IsAbsolutePath("{GUID}\\"));
  EXPECT_FALSE(IsAbsolutePath(""));

  EXPECT_EQ(CountOf("%A%\\%", '%'), 3u);
  EXPECT_EQ(CountOf("", '%'), 0u);

  EXPECT_EQ(ReplaceAll("aXbXXc", "X", "--"), "a--b----c");
  EXPECT_EQ(ReplaceAll("aaaa", "aa", "a"), "aa");  // replaced text is not looked at again
  EXPECT_EQ(ReplaceAll("%x%", "%X%", "y"), "%x%");
  EXPECT_EQ(ReplaceAll("abc", "", "y"), "abc");
  EXPECT_EQ(ReplaceAll("abc", "abc", ""), "");
}

}  // namespace
