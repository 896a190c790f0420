// The settings page's folder fields after editing, the folder browser and
// the start-menu dialog, and the texts of the step list.
#include "startup/folder_fields.h"

#include <gtest/gtest.h>

#include "actions/install_lines.h"
#include "ui/document_view.h"

namespace {

// One row serves all four folder functions: the text given, the name to keep, and the expected
// result.
struct Case {
  const char* given;
  const char* name;
  const char* expected;
};

// The name is appended after one backslash unless the given text already contains it as a
// case-sensitive substring. That is why "D:\viewer" still gets "\Viewer", and why an empty name
// always appends a bare backslash.
TEST(FolderFields, InstallationFolderKeepsTheProgramsFolderName) {
  const Case edited[] = {
      {"D:\\Apps", "Viewer", "D:\\Apps\\Viewer"},
      {"D:\\Apps\\", "Viewer", "D:\\Apps\\Viewer"},
      {"D:\\Apps\\Viewer", "Viewer", "D:\\Apps\\Viewer"},  // no backslash added
      {"D:\\Viewers\\Old", "Viewer", "D:\\Viewers\\Old"},  // contains the name, case-sensitively
      {"D:\\viewer", "Viewer", "D:\\viewer\\Viewer"},
      {"", "Viewer", "\\Viewer"},
      {"D:\\Apps", "", "D:\\Apps\\"},  // an empty name is never contained
  };
  for (const Case& c : edited) EXPECT_EQ(ProgDirAfterEditing(c.given, c.name), c.expected) << c.given;

  // From the browser, an empty answer means cancel and returns empty. A path already ending in the
  // name keeps its trailing backslash, and any other path gets the name with no trailing
  // backslash.
  const Case browsed[] = {
      {"D:\\Apps\\", "Viewer", "D:\\Apps\\Viewer"},
      {"D:\\Apps\\Viewer\\", "Viewer", "D:\\Apps\\Viewer\\"},
      {"D:\\", "Viewer", "D:\\Viewer"},
      {"D:\\Apps", "Viewer", "D:\\Apps\\Viewer"},
      {"", "Viewer", ""},  // cancelled: nothing changes
  };
  for (const Case& c : browsed) EXPECT_EQ(ProgDirFromBrowser(c.given, c.name), c.expected) << c.given;
}

TEST(FolderFields, StartMenuFolderKeepsThePackagesFolder) {
  // This works like the installation folder, except that clearing the field brings back the
  // proposed name on its own.
  const Case edited[] = {
      {"", "Sample Viewer", "Sample Viewer"},  // cleared: the proposal comes back
      {"Tools", "Sample Viewer", "Tools\\Sample Viewer"},
      {"Tools\\", "Sample Viewer", "Tools\\Sample Viewer"},
      {"Tools\\Sample Viewer", "Sample Viewer", "Tools\\Sample Viewer"},
      {"Tools", "", "Tools\\"},
  };
  for (const Case& c : edited) EXPECT_EQ(MenuDirAfterEditing(c.given, c.name), c.expected) << c.given;

  // Only the last component of the proposed name is joined to the chosen folder. An empty name
  // leaves the choice as it is, without adding a backslash.
  const Case chosen[] = {
      {"Accessories", "Vendor\\Viewer", "Accessories\\Viewer"},  // the last component only
      {"Accessories\\Viewer", "Vendor\\Viewer", "Accessories\\Viewer"},
      {"Accessories\\", "Viewer", "Accessories\\Viewer"},
      {"Games", "", "Games"},
      {"", "Viewer", ""},  // closed: nothing changes
  };
  for (const Case& c : chosen) EXPECT_EQ(MenuDirFromDialog(c.given, c.name), c.expected) << c.given;
}

// The version and date parts appear only when they are non-empty, each with its own fixed blanks.
// An empty author drops the leading part but keeps the bracketed address.
TEST(InstallLines, HeaderLinesAndSteps) {
  EXPECT_EQ(TitleLine("Viewer", "1.2", "2026-12-12"), "Viewer  -  Version 1.2   (2026-12-12)");
  EXPECT_EQ(TitleLine("Viewer", "", ""), "Viewer");
  EXPECT_EQ(TitleLine("Viewer", "", "today"), "Viewer   (today)");
  EXPECT_EQ(AuthorLine("Sample Works", "a@b.c"), "\xA9 Sample Works   ( a@b.c )");
  EXPECT_EQ(AuthorLine("", "a@b.c"), "   ( a@b.c )");
  EXPECT_EQ(AuthorLine("", ""), "");
  EXPECT_EQ(StepRunning("Copy Program Files"), "Copy Program Files .....");
  EXPECT_EQ(StepDone("Copy Program Files", "Completed"), "Copy Program Files   -->   *** Completed ***");
}

// Both checks look only at the final extension and ignore case. The dot belongs to the extension,
// so a bare "rtf" does not match.
TEST(InstallLines, ProgramsAndDocumentsByExtension) {
  EXPECT_TRUE(IsExeProgram("viewer.exe"));
  EXPECT_TRUE(IsExeProgram("TOOL.EXE"));
  EXPECT_TRUE(IsExeProgram("bin\\tool.Exe"));
  EXPECT_FALSE(IsExeProgram("help.chm"));
  EXPECT_FALSE(IsExeProgram("viewer"));
  EXPECT_FALSE(IsExeProgram("viewer.exe.lnk"));
  EXPECT_FALSE(IsExeProgram(""));

  EXPECT_TRUE(IsRichTextFile("C:\\setup\\licence.rtf"));
  EXPECT_TRUE(IsRichTextFile("licence.RtF"));
  EXPECT_FALSE(IsRichTextFile("licence.txt"));
  EXPECT_FALSE(IsRichTextFile("licence"));
  EXPECT_FALSE(IsRichTextFile("rtf"));
}

}  // namespace
