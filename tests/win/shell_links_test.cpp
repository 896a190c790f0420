// Shortcut files written through the shell's link object and read back the
// same way: every field, the target's own icon, names beyond ASCII and
// beyond the old buffer, and links that cannot be written.
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "link_fields.h"
#include "platform/shell_links.h"
#include "temp_folder.h"

namespace {

class ShellLinkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    target_ = folder_.Path("viewer.exe");
    WriteFileBytes(folder_.path() / "viewer.exe", {'M', 'Z'});
  }
  LinkFields Read(const std::filesystem::path& link) {
    LinkFields fields;
    EXPECT_TRUE(ReadLinkFields(link.wstring(), &fields)) << link;
    return fields;
  }
  TempFolder folder_;
  Text target_;
};

TEST_F(ShellLinkTest, EveryFieldReadsBack) {
  Text link = folder_.Path("Viewer.lnk");
  WORD hotkey = MAKEWORD('V', HOTKEYF_CONTROL | HOTKEYF_ALT);
  ASSERT_TRUE(platform::CreateShellLink(target_, link, folder_.Path("work\\"), "-open \"last file.txt\"",
                                        SW_SHOWMAXIMIZED, "Views files", hotkey, "C:\\Icons\\set.dll", 5));
  LinkFields fields = Read(folder_.path() / "Viewer.lnk");
  EXPECT_EQ(fields.target, target_.c_str());
  EXPECT_EQ(fields.arguments, "-open \"last file.txt\"");
  EXPECT_EQ(fields.workingFolder, folder_.Path("work\\").c_str());
  EXPECT_EQ(fields.iconFile, "C:\\Icons\\set.dll");
  EXPECT_EQ(fields.iconIndex, 5);
  EXPECT_EQ(fields.showCommand, SW_SHOWMAXIMIZED);
  EXPECT_EQ(fields.description, "Views files");
  EXPECT_EQ(fields.hotkey, hotkey);
}

TEST_F(ShellLinkTest, BarTakesTheTargetsIcon) {
  struct {
    const char* name;
    const char* iconFile;
    int iconIndex;
    Text expectedFile;
    int expectedIndex;
  } cases[] = {
      {"bar7.lnk", "|", 7, target_, 7},
      {"bar-1.lnk", "|", -1, target_, 0},
      {"file-1.lnk", "C:\\Icons\\set.dll", -1, "C:\\Icons\\set.dll", 0},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(platform::CreateShellLink(target_, folder_.Path(c.name), "", "", SW_SHOWNORMAL, "", 0, c.iconFile,
                                          c.iconIndex));
    LinkFields fields = Read(folder_.path() / c.name);
    EXPECT_EQ(fields.iconFile, c.expectedFile.c_str()) << c.name;
    EXPECT_EQ(fields.iconIndex, c.expectedIndex) << c.name;
    EXPECT_EQ(fields.showCommand, SW_SHOWNORMAL) << c.name;
  }
}

// The name is read in the ANSI code page (Windows-1252 here): the file is
// named by the characters those bytes stand for.
TEST_F(ShellLinkTest, NameBeyondAscii) {
  ASSERT_EQ(GetACP(), 1252u);
  ASSERT_TRUE(platform::CreateShellLink(target_, folder_.Path("") + "Caf\xE9 \xDC" "bersicht \x80.lnk", "", "", 1,
                                        "", 0, "|", 0));
  std::filesystem::path wide = folder_.path() / L"Caf\u00E9 \u00DCbersicht \u20AC.lnk";
  EXPECT_TRUE(std::filesystem::exists(wide));
  EXPECT_EQ(Read(wide).target, target_.c_str());
}

// Folders below the path limit, made and removed through the long-path
// prefix, which the test's own folder cannot remove.
class DeepFolders {
 public:
  explicit DeepFolders(const std::filesystem::path& base) : path_(L"\\\\?\\" + base.wstring()) {}
  ~DeepFolders() {
    DeleteFileW(File(L"Viewer.lnk").c_str());
    for (; !made_.empty(); made_.pop_back()) RemoveDirectoryW(made_.back().c_str());
  }
  bool Add(const std::wstring& name) {
    path_ += L"\\" + name;
    if (!CreateDirectoryW(path_.c_str(), nullptr)) return false;
    made_.push_back(path_);
    return true;
  }
  std::wstring File(const std::wstring& name) const { return path_ + L"\\" + name; }

 private:
  std::wstring path_;
  std::vector<std::wstring> made_;
};

// A link path of more than a thousand characters, written through the
// long-path prefix, is saved whole.
TEST_F(ShellLinkTest, NameLongerThanAThousandCharacters) {
  DeepFolders folders(folder_.path());
  Text link = "\\\\?\\" + folder_.Path("");  // with its trailing backslash
  for (int level = 0; level < 6; ++level) {
    std::string name = "level " + std::to_string(level) + " " + std::string(180, 'x');
    ASSERT_TRUE(folders.Add(std::wstring(name.begin(), name.end()))) << GetLastError();
    link += Text(name.c_str()) + "\\";
  }
  link += "Viewer.lnk";
  ASSERT_GT(link.size(), 1100u);
  ASSERT_TRUE(platform::CreateShellLink(target_, link, "", "", 1, "", 0, "|", 0));
  EXPECT_EQ(Read(folders.File(L"Viewer.lnk")).target, target_.c_str());
}

TEST_F(ShellLinkTest, MissingFolderGivesFalseAndLeavesNothing) {
  EXPECT_FALSE(platform::CreateShellLink(target_, folder_.Path("missing\\Viewer.lnk"), "", "", 1, "", 0, "|", 0));
  EXPECT_FALSE(platform::CreateShellLink(target_, "", "", "", 1, "", 0, "|", 0));
  EXPECT_EQ(TreeOf(folder_.path()), (std::set<std::string>{"viewer.exe"}));
}

}  // namespace
