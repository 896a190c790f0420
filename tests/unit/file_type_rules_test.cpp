/*
 * Checks the pure rules that turn an extension, a description, a program path and an icon into
 * registry rows for a file association, and that choose between two row layouts from a packed
 * version value. Lines flattens every row to one string, so a mismatch prints whole rows, and each
 * expected vector fixes the order of the rows as well as their content.
 */
#include "actions/file_type_rules.h"
#include "base/path_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Per-user FileExts prefix as Lines prints it, root name and trailing backslash included, so an
// expected row only has to append the extension.
const char kExts[] = "HKCU Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\FileExts\\";

// Any root other than the three known ones prints "?", so a wrong root fails the comparison
// visibly.
std::string RootName(uint32_t root) {
  switch (root) {
    case kClassesRootKey: return "HKCR";
    case kCurrentUserKey: return "HKCU";
    case kLocalMachineKey: return "HKLM";
  }
  return "?";
}

// Each row as "ROOT key | value name | data", for readable differences.
std::vector<std::string> Lines(const RegistryRows& rows) {
  std::vector<std::string> lines;
  for (const RegistryRow& row : rows) {
    lines.push_back(RootName(row.root) + " " + row.keyPath.c_str() + " | " + row.valueName.c_str() + " | " +
                    row.data.c_str());
  }
  return lines;
}

// Only bits 16 to 23 of the value count: 0x1DB10106 has 0xB1 there and takes the first layout,
// while the three false rows all have 0x00 there, whatever their other bits hold.
TEST(FileTypeRules, LayoutByTheLowByteOfTheBuildNumber) {
  struct {
    uint32_t version;
    bool first;
  } cases[] = {
      {0x1DB10106u, true},   // Windows 7 SP1, build 7601
      {0x4A65000Au, true},   // Windows 10, build 19045
      {0x00010005u, true},   // build 1: one bit is enough
      {0x0A000006u, false},  // build 2560: low byte 0
      {0xC0000A04u, false},  // Windows 98: no build number in the value
      {0xFF00FFFFu, false},  // only the bits around them
  };
  for (const auto& c : cases) EXPECT_EQ(UsesFirstFileTypeLayout(c.version), c.first) << std::hex << c.version;
}

TEST(FileTypeRules, ProgramNameAndCommand) {
  struct {
    const char* program;
    const char* name;
  } cases[] = {
      {"C:\\Program Files\\Viewer\\viewer.exe", "viewer.exe"},
      {"C:/Program Files/Viewer/viewer.exe", "viewer.exe"},
      {"C:\\Viewer/bin\\tool.exe", "tool.exe"},
      {"C:/Viewer\\bin/tool.exe", "tool.exe"},
      {"viewer.exe", "viewer.exe"},
      {"C:\\Viewer\\", ""},
  };
  // FileNamePart keeps the text after the last slash of either kind, so mixed separators work and
  // a path ending in a separator gives an empty name.
  for (const auto& c : cases) EXPECT_STREQ(FileNamePart(c.program).c_str(), c.name) << c.program;
  EXPECT_STREQ(OpenCommandOf("C:\\Program Files\\Viewer\\viewer.exe").c_str(),
               "\"C:\\Program Files\\Viewer\\viewer.exe\" \"%1\"");
}

// Without a description, the class key's value falls back to the program's file name, and no
// DefaultIcon row appears.
TEST(FileTypeRules, FirstLayoutWithoutDescriptionOrIcon) {
  EXPECT_EQ(Lines(FileTypeRows("txt", "", "C:\\Prog\\viewer.exe", "", true)),
            (std::vector<std::string>{
                "HKCR Applications\\viewer.exe\\shell\\open\\command |  | \"C:\\Prog\\viewer.exe\" \"%1\"",
                "HKCR .txt |  | txt_auto_file",
                "HKCR txt_auto_file |  | viewer.exe",
                std::string(kExts) + ".txt | Application | viewer.exe",
            }));
}

// In this layout the program's file name itself is the class key, and every row lies under HKLM
// Software\Classes.
TEST(FileTypeRules, SecondLayoutWithoutDescriptionOrIcon) {
  EXPECT_EQ(Lines(FileTypeRows("txt", "", "C:\\Prog\\viewer.exe", "", false)),
            (std::vector<std::string>{
                "HKLM Software\\Classes\\.txt |  | viewer.exe",
                "HKLM Software\\Classes\\viewer.exe |  | viewer.exe",
                "HKLM Software\\Classes\\viewer.exe\\shell\\open\\command |  | \"C:\\Prog\\viewer.exe\" \"%1\"",
            }));
}

// Blanks, forward slashes, the doubled blank and the ",3" icon index all pass through unchanged,
// and the DefaultIcon row follows whichever class key the layout uses.
TEST(FileTypeRules, DescriptionAndIconStoredUnchanged) {
  const char* program = "C:/Prog Files/bin/view er.exe";
  const char* icon = "C:\\Prog\\icons.dll,3";
  EXPECT_EQ(Lines(FileTypeRows("vwr", "Viewer  document", program, icon, true)),
            (std::vector<std::string>{
                "HKCR Applications\\view er.exe\\shell\\open\\command |  | \"C:/Prog Files/bin/view er.exe\" \"%1\"",
                "HKCR .vwr |  | vwr_auto_file",
                "HKCR vwr_auto_file |  | Viewer  document",
                "HKCR vwr_auto_file\\DefaultIcon |  | C:\\Prog\\icons.dll,3",
                std::string(kExts) + ".vwr | Application | view er.exe",
            }));
  EXPECT_EQ(Lines(FileTypeRows("vwr", "Viewer  document", program, icon, false)),
            (std::vector<std::string>{
                "HKLM Software\\Classes\\.vwr |  | view er.exe",
                "HKLM Software\\Classes\\view er.exe |  | Viewer  document",
                "HKLM Software\\Classes\\view er.exe\\DefaultIcon |  | C:\\Prog\\icons.dll,3",
                "HKLM Software\\Classes\\view er.exe\\shell\\open\\command |  | "
                "\"C:/Prog Files/bin/view er.exe\" \"%1\"",
            }));
}

}  // namespace
