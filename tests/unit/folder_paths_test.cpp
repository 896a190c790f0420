// Creating and testing folders on the real file system.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "config/folders.h"
#include "temp_folder.h"

namespace {

namespace fs = std::filesystem;

class FolderPathsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directory(work_.path() / "folder");
    WriteFileBytes(work_.path() / "file.txt", BytesOf("x"));
  }
  TempFolder work_;
};

TEST_F(FolderPathsTest, CreateFolderPathMakesEveryMissingLevel) {
  EXPECT_TRUE(CreateFolderPath(work_.Path("a") + "\\b\\c"));  // the last level needs no backslash
  EXPECT_TRUE(fs::is_directory(work_.path() / "a" / "b" / "c"));
  EXPECT_TRUE(CreateFolderPath(work_.Path("a") + "\\d\\e\\f\\"));
  EXPECT_TRUE(fs::is_directory(work_.path() / "a" / "d" / "e" / "f"));
  EXPECT_TRUE(CreateFolderPath(work_.Path("a") + "\\b\\c\\"));  // already there
}

TEST_F(FolderPathsTest, CreateFolderPathFailsBelowAFile) {
  EXPECT_FALSE(CreateFolderPath(work_.Path("file.txt") + "\\sub\\"));
  EXPECT_TRUE(fs::is_regular_file(work_.path() / "file.txt"));
}

TEST_F(FolderPathsTest, FolderExistsForFoldersOnly) {
  struct Case {
    Text path;
    bool exists;
  } cases[] = {
      {work_.Path("folder"), true},
      {work_.Path("folder") + "\\", true},
      {work_.Path(), true},
      {work_.Path("file.txt"), false},
      {work_.Path("file.txt") + "\\", false},
      {work_.Path("missing"), false},
      {work_.Path("missing") + "\\", false},
      {"", false},
  };
  for (const Case& each : cases) EXPECT_EQ(FolderExists(each.path), each.exists) << each.path;
}

TEST_F(FolderPathsTest, FolderExistsLooksAtTheFirst260CharactersOnly) {
  // "\." names the same folder again, so the first 260 characters name the
  // folder while the whole path goes on into one that is missing.
  Text path = work_.Path("folder");
  while (path.size() < 260) path += "\\.";
  path.resize(260);
  EXPECT_TRUE(FolderExists(path));
  EXPECT_TRUE(FolderExists(path + "\\missing\\folder\\"));
}

}  // namespace
