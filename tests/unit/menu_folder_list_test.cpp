// The start menu's folders as the start-menu folder dialog lists them, and
// the tree made of that list: real folders in a temporary folder for the
// gathering, node lists for the tree's rules.
#include "ui/menu_folder_list.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <iterator>
#include <string>
#include <vector>

#include "temp_folder.h"

namespace {

namespace fs = std::filesystem;

std::vector<std::string> Strings(const MenuFolderList& list) {
  std::vector<std::string> strings;
  for (const Text& text : list) strings.push_back(text.c_str());
  return strings;
}

// Folders given with "/" between components, which both systems take.
void MakeFolders(const fs::path& root, std::initializer_list<const char*> folders) {
  for (const char* folder : folders) ASSERT_TRUE(fs::create_directories(root / folder)) << folder;
}

MenuFolderList ListOf(std::initializer_list<const char*> paths) {
  MenuFolderList list;
  for (const char* path : paths) list.push_back(path);
  return list;
}

class GatherMenuFoldersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    user_ = work_.path() / "user";
    common_ = work_.path() / "common";
    fs::create_directory(user_);
    fs::create_directory(common_);
  }
  TempFolder work_;
  fs::path user_, common_;
};

// Both roots merged: folders under both listed once, case twins (one under
// each root, as a case-blind file system needs) side by side with the upper
// case first, files left out, and names that continue another name with a
// byte below the backslash sorted between that folder and its sub-folders.
TEST_F(GatherMenuFoldersTest, MergesSortsAndDropsDuplicates) {
  MakeFolders(user_, {"Games/Chess", "Games/Cards/Solitaire", "Tools", "apps", "A/x", "A b", "A1"});
  MakeFolders(common_, {"Tools", "A/x", "games", "Zeta"});
  WriteFileBytes(user_ / "Tools" / "readme.txt", BytesOf("not a folder"));
  WriteFileBytes(common_ / "Zeta.lnk", BytesOf("not a folder"));

  MenuFolderList folders = GatherMenuFolders(work_.Path("user"), work_.Path("common"));
  std::vector<std::string> expected = {
      "A", "A b", "A1", "A\\x", "apps",
      "Games", "games", "Games\\Cards", "Games\\Cards\\Solitaire", "Games\\Chess",
      "Tools", "Zeta",
  };
  EXPECT_EQ(Strings(folders), expected);
  // A root given with its backslash lists the same.
  EXPECT_EQ(Strings(GatherMenuFolders(work_.Path("user") + "\\", work_.Path("common") + "\\")), expected);
  // The order does not depend on which root a twin came from.
  EXPECT_EQ(Strings(GatherMenuFolders(work_.Path("common"), work_.Path("user"))), expected);
}

TEST_F(GatherMenuFoldersTest, EmptyOrMissingRootsAddNothing) {
  MakeFolders(user_, {"Only/Here"});
  EXPECT_EQ(Strings(GatherMenuFolders(work_.Path("user"), "")), Strings(ListOf({"Only", "Only\\Here"})));
  EXPECT_EQ(Strings(GatherMenuFolders("", work_.Path("user"))), Strings(ListOf({"Only", "Only\\Here"})));
  EXPECT_EQ(Strings(GatherMenuFolders(work_.Path("missing"), work_.Path("user"))),
            Strings(ListOf({"Only", "Only\\Here"})));
  EXPECT_TRUE(GatherMenuFolders("", "").empty()) << "an empty root is not the drive's root";
  EXPECT_TRUE(GatherMenuFolders(work_.Path("common"), work_.Path("missing")).empty()) << "a start menu without folders";
}

// Only the leading root is taken off: with a relative root ("r"), its text
// occurs again in "r\x\r" and must stay there.
TEST_F(GatherMenuFoldersTest, OnlyTheLeadingRootIsRemoved) {
  MakeFolders(work_.path(), {"r/x/r/y"});
  fs::path before = fs::current_path();
  fs::current_path(work_.path());
  MenuFolderList folders = GatherMenuFolders("r", "");
  fs::current_path(before);
  EXPECT_EQ(Strings(folders), Strings(ListOf({"x", "x\\r", "x\\r\\y"})));
}

TEST(MenuFolderTree, NodesAreLastComponentsWithTheirDepth) {
  MenuFolderNodes nodes = MenuFolderTreeNodes(ListOf({"A", "A b", "A\\x", "A\\x\\Deep Folder", "B"}));
  struct {
    const char* text;
    int depth;
  } expected[] = {{"A", 0}, {"A b", 0}, {"x", 1}, {"Deep Folder", 2}, {"B", 0}};
  ASSERT_EQ(nodes.size(), std::size(expected));
  for (size_t i = 0; i < nodes.size(); ++i) {
    EXPECT_EQ(std::string(nodes[i].text.c_str()), expected[i].text) << i;
    EXPECT_EQ(nodes[i].depth, expected[i].depth) << i;
  }
  EXPECT_TRUE(MenuFolderTreeNodes(MenuFolderList()).empty());
}

// In a list whose sort put every folder right after its parent, each node's
// path is its list entry and each entry finds its own node.
TEST(MenuFolderTree, EveryPathFindsItsNodeAndBack) {
  MenuFolderList folders = ListOf({"Accessories", "Accessories\\Chess", "Accessories\\System Tools", "Games",
                                   "Games\\Chess", "Games\\Chess\\Openings", "Games\\Go", "Startup"});
  MenuFolderNodes nodes = MenuFolderTreeNodes(folders);
  for (size_t i = 0; i < folders.size(); ++i) {
    EXPECT_EQ(FindMenuFolderNode(nodes, folders[i]), int(i)) << folders[i];
    EXPECT_EQ(SelectedMenuFolderPath(nodes, int(i)), folders[i]) << i;
  }
}

TEST(MenuFolderTree, FindsTheDeepestMatchingPrefix) {
  MenuFolderNodes nodes = MenuFolderTreeNodes(
      ListOf({"Accessories", "Accessories\\Chess", "Games", "Games\\Chess", "Games\\Chess\\Openings", "Tools"}));
  struct {
    const char* path;
    int node;
  } cases[] = {
      {"Games\\Chess\\Openings", 4},
      {"Games\\Missing", 2},               // a missing sub-folder: its top-level folder
      {"Games\\Chess\\Missing\\Deeper", 3},
      {"Games\\Missing\\Openings", 2},     // nothing past the first miss
      {"Missing", -1},                     // a missing top-level folder: none
      {"Missing\\Chess", -1},              // "Chess" exists only below other folders
      {"Chess", -1},
      {"GAMES", -1},                       // compared with case
      {"", -1},
      {"Games\\", 2},                      // the empty last component matches nothing more
      {"\\Games", -1},
      {"Tools", 5},
  };
  for (const auto& c : cases) EXPECT_EQ(FindMenuFolderNode(nodes, c.path), c.node) << c.path;
  EXPECT_EQ(FindMenuFolderNode(MenuFolderNodes(), "Games"), -1) << "an empty tree";
}

// "A b" and "A1" sort between "A" and "A\x": the tree shows x under "A1",
// so the path of that node names "A1", and "A\x" finds only "A".
TEST(MenuFolderTree, ANameSortedBetweenAFolderAndItsSubFoldersBecomesTheirParent) {
  MenuFolderNodes nodes = MenuFolderTreeNodes(ListOf({"A", "A b", "A1", "A\\x", "A\\x\\y", "B"}));
  EXPECT_EQ(SelectedMenuFolderPath(nodes, 3), "A1\\x");
  EXPECT_EQ(SelectedMenuFolderPath(nodes, 4), "A1\\x\\y");
  EXPECT_EQ(FindMenuFolderNode(nodes, "A\\x"), 0);
  EXPECT_EQ(FindMenuFolderNode(nodes, "A1\\x\\y"), 4) << "the path the tree shows finds the node";
}

// Case twins sort next to each other, so the sub-folders of the first twin
// follow the second one and the tree shows them there.
TEST(MenuFolderTree, SubFoldersOfTheFirstCaseTwinFollowTheSecond) {
  MenuFolderNodes nodes = MenuFolderTreeNodes(ListOf({"Games", "games", "Games\\Chess"}));
  EXPECT_EQ(SelectedMenuFolderPath(nodes, 2), "games\\Chess");
  EXPECT_EQ(FindMenuFolderNode(nodes, "Games\\Chess"), 0);
  EXPECT_EQ(FindMenuFolderNode(nodes, "games\\Chess"), 2);
}

TEST(MenuFolderTree, NoNodeSelectedGivesNoPath) {
  MenuFolderNodes nodes = MenuFolderTreeNodes(ListOf({"A", "A\\B"}));
  for (int index : {-1, 2, 100, -5}) EXPECT_EQ(SelectedMenuFolderPath(nodes, index), "") << index;
  EXPECT_EQ(SelectedMenuFolderPath(MenuFolderNodes(), 0), "");
  EXPECT_EQ(SelectedMenuFolderPath(MenuFolderNodes(), -1), "");
}

// A node deeper than its parent's depth + 1 (as a hand-made list may have)
// takes the nearest earlier shallower node as its parent.
TEST(MenuFolderTree, DepthJumpsSkipTheMissingLevels) {
  MenuFolderNodes nodes;
  nodes.push_back({"Top", 0});
  nodes.push_back({"Deep", 2});
  nodes.push_back({"Mid", 1});
  EXPECT_EQ(SelectedMenuFolderPath(nodes, 1), "Top\\Deep");
  EXPECT_EQ(SelectedMenuFolderPath(nodes, 2), "Top\\Mid");
  EXPECT_EQ(FindMenuFolderNode(nodes, "Top\\Mid"), 2);
  EXPECT_EQ(FindMenuFolderNode(nodes, "Top\\Deep"), 0) << "Deep is no node of depth 1";
}

}  // namespace
