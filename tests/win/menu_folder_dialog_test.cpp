// The start-menu folder dialog as a user meets it under Wine, over a
// stand-in for the wizard window, with test folders made in the prefix's
// real Programs folders (the user's and the all-users one); and the tree-view
// gadget it is built on.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <ios>
#include <iterator>
#include <map>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "config/folders.h"
#include "platform/gadgets.h"
#include "ui/menu_folder_dialog.h"
#include "ui/wizard_texts.h"
#include "window_queries.h"
#include "window_watcher.h"

namespace {

namespace fs = std::filesystem;

constexpr char kDialogCaption[] = " Select Directory";
constexpr char kErrorCaption[] = " Select Start Menu Folder";
constexpr char kWizardCaption[] = " Wizard stand-in";
constexpr int kWizardButtonId = 7;

// The test's folders, and the nodes they make in the tree, in order, from
// the first one on. Other folders of the prefix's start menu may come
// before or after them.
const char* const kUserFolders[] = {"Ombrix Menu Test\\Nested\\Deep", "Ombrix Menu Test\\Shared", "Ombrix Case Test"};
const char* const kCommonFolders[] = {"Ombrix Menu Test\\Shared", "Ombrix Menu Test\\Common Only", "OMBRIX CASE TEST"};
const char* const kTopFolders[] = {"Ombrix Menu Test", "Ombrix Case Test", "OMBRIX CASE TEST"};

struct Node {
  std::string text;
  int depth;
  bool operator==(const Node& other) const { return text == other.text && depth == other.depth; }
};
std::ostream& operator<<(std::ostream& out, const Node& node) { return out << node.text << "@" << node.depth; }

const std::vector<Node> kTestNodes = {
    {"OMBRIX CASE TEST", 0}, {"Ombrix Case Test", 0}, {"Ombrix Menu Test", 0}, {"Common Only", 1},
    {"Nested", 1},           {"Deep", 2},             {"Shared", 1},
};
// Places in kTestNodes.
enum : int { kUpperTwin = 0, kLowerTwin, kMenuTest, kCommonOnly, kNested, kDeep, kShared };

HTREEITEM Related(HWND tree, HTREEITEM item, UINT relation) {
  return reinterpret_cast<HTREEITEM>(Ask(tree, TVM_GETNEXTITEM, relation, reinterpret_cast<LPARAM>(item)));
}

// Every item of a tree view from top to bottom, every branch open, with its
// text and its level in the tree.
struct TreeItem {
  HTREEITEM handle;
  Node node;
};
std::vector<TreeItem> ItemsOf(HWND tree) {
  std::vector<TreeItem> items;
  std::vector<HTREEITEM> path;  // the item and its ancestors
  HTREEITEM item = Related(tree, nullptr, TVGN_ROOT);
  while (item) {
    char text[256] = {};
    TVITEMA data = {};
    data.mask = TVIF_HANDLE | TVIF_TEXT;
    data.hItem = item;
    data.pszText = text;
    data.cchTextMax = sizeof text;
    Ask(tree, TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&data));
    int level = 0;
    for (HTREEITEM up = Related(tree, item, TVGN_PARENT); up; up = Related(tree, up, TVGN_PARENT)) ++level;
    items.push_back({item, {text, level}});
    HTREEITEM next = Related(tree, item, TVGN_CHILD);
    for (HTREEITEM at = item; !next && at; at = Related(tree, at, TVGN_PARENT)) next = Related(tree, at, TVGN_NEXT);
    item = next;
  }
  return items;
}

int IndexOf(const std::vector<TreeItem>& items, HTREEITEM handle) {
  for (size_t i = 0; i < items.size(); ++i) {
    if (items[i].handle == handle) return int(i);
  }
  return -1;
}

// The place of the test's first node among all nodes; -1 when missing.
int FirstTestNode(const std::vector<TreeItem>& items) {
  for (size_t i = 0; i < items.size(); ++i) {
    if (items[i].node == kTestNodes[0]) return int(i);
  }
  return -1;
}

// The dialog as it looked once it was ready; places in client pixels.
struct Layout : DialogLayout {
  HWND owner = nullptr;
};

// The error box of Apply without a selection.
struct ErrorBox {
  std::string caption;
  std::string text;
  bool errorIcon = false;
  int visibleButtons = 0;
};

// How the watcher ends the dialog.
enum class Ending { kApply, kClose, kQuit };

// Watches for the dialog from a second thread and acts as the user: records
// the dialog, the tree and the selection once the tree has the focus,
// optionally presses the wizard's button and close box, selects a node
// (-1: leaves the selection as it is), then ends the dialog.
class MenuFolderWatcher : public WindowWatcher {
 public:
  MenuFolderWatcher(Ending ending, int selectTestNode = -1, HWND wizard = nullptr, bool pokeWizard = false)
      : ending_(ending),
        selectTestNode_(selectTestNode),
        wizard_(wizard),
        pokeWizard_(pokeWizard),
        testThread_(GetCurrentThreadId()) {
    Start();
  }
  ~MenuFolderWatcher() override { Stop(); }

  bool seen = false;
  bool treeFocused = false;
  bool wizardEnabledWhileOpen = true;
  Layout layout;
  std::vector<TreeItem> items;
  int firstTestNode = -1;
  int preselected = -1;  // index in items
  bool preselectedBranchOpen = false;
  bool sawBox = false;
  ErrorBox box;

 private:
  void Watch() override {
    HWND dialog = WaitForWindow(kDialogCaption);
    if (!dialog) return;
    seen = true;
    HWND tree = GetDlgItem(dialog, kMenuFolderTreeId);
    // The tree gets the focus once it is filled; the selection follows
    // before the dialog waits for the user.
    treeFocused = WaitFor([&] {
      GUITHREADINFO info = {};
      info.cbSize = sizeof info;
      return GetGUIThreadInfo(testThread_, &info) && info.hwndFocus == tree;
    });
    if (wizard_) wizardEnabledWhileOpen = IsWindowEnabled(wizard_);
    RecordLayout(dialog);
    items = ItemsOf(tree);
    firstTestNode = FirstTestNode(items);
    HTREEITEM selected = Related(tree, nullptr, TVGN_CARET);
    preselected = IndexOf(items, selected);
    HTREEITEM parent = selected ? Related(tree, selected, TVGN_PARENT) : nullptr;
    preselectedBranchOpen = !parent || (Ask(tree, TVM_GETITEMSTATE, WPARAM(parent), TVIS_EXPANDED) & TVIS_EXPANDED);
    if (pokeWizard_ && wizard_) {
      // Handled in order before the press of Apply that follows, which
      // only finds the dialog open if neither ended it.
      PostMessageA(wizard_, WM_COMMAND, MAKEWPARAM(kWizardButtonId, BN_CLICKED),
                   reinterpret_cast<LPARAM>(GetDlgItem(wizard_, kWizardButtonId)));
      PostMessageA(wizard_, WM_CLOSE, 0, 0);
    }
    if (selectTestNode_ >= 0 && firstTestNode >= 0) {
      Ask(tree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(items[firstTestNode + selectTestNode_].handle));
    }
    End(dialog);
  }

  void End(HWND dialog) {
    switch (ending_) {
      case Ending::kClose:
        PostMessageA(dialog, WM_CLOSE, 0, 0);
        break;
      case Ending::kQuit:
        PostThreadMessageA(testThread_, WM_QUIT, 0, 0);
        break;
      case Ending::kApply: {
        PostMessageA(GetDlgItem(dialog, kMenuFolderApplyButtonId), BM_CLICK, 0, 0);
        HWND found = nullptr;
        if (!WaitFor([&] {
              return !IsWindow(dialog) || ((found = FindWindowA("#32770", kErrorCaption)) && IsWindowVisible(found));
            })) {
          return GiveUp();
        }
        if (found && IsWindow(found)) {
          sawBox = true;
          RecordBox(found);
          PostMessageA(found, WM_COMMAND, IDOK, 0);
        }
        break;
      }
    }
    if (!WaitFor([&] { return !IsWindow(dialog); })) GiveUp();
  }

  void RecordLayout(HWND dialog) {
    static_cast<DialogLayout&>(layout) = DialogLayoutOf(dialog);
    layout.owner = GetWindow(dialog, GW_OWNER);
  }

  void RecordBox(HWND found) {
    box.caption = TextOf(found);
    HICON errorIcon = LoadIconA(nullptr, reinterpret_cast<LPCSTR>(IDI_ERROR));
    for (HWND part = GetWindow(found, GW_CHILD); part; part = GetWindow(part, GW_HWNDNEXT)) {
      if (!IsWindowVisible(part)) continue;
      std::string kind = ClassOf(part);
      if (kind == "Button") ++box.visibleButtons;
      if (kind != "Static") continue;
      if ((GetWindowLongA(part, GWL_STYLE) & SS_TYPEMASK) == SS_ICON) {
        box.errorIcon = reinterpret_cast<HICON>(Ask(part, STM_GETICON)) == errorIcon;
      } else {
        box.text += TextOf(part);
      }
    }
  }

  Ending ending_;
  int selectTestNode_;
  HWND wizard_;
  bool pokeWizard_;
  DWORD testThread_;
};

class MenuFolderDialogTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { StartCommonControls(); }

  void SetUp() override {
    ResetWizardTexts();
    TakeQuitMessage();
    user_ = SpecialFolder(2).c_str();
    common_ = SpecialFolder(23).c_str();
    ASSERT_FALSE(user_.empty());
    ASSERT_FALSE(common_.empty());
    ASSERT_NE(user_, common_);
    RemoveTestFolders();
    for (const char* folder : kUserFolders) ASSERT_TRUE(CreateFolderPath((user_ + folder).c_str())) << folder;
    for (const char* folder : kCommonFolders) ASSERT_TRUE(CreateFolderPath((common_ + folder).c_str())) << folder;
    wizard_ = platform::OpenGadgetWindow(kWizardCaption, 400, 300, platform::kSystemMenu);
    ASSERT_NE(wizard_, nullptr);
    ASSERT_TRUE(platform::AddButton(wizard_, kWizardButtonId, 10, 10, 80, 22, "Change", false));
    wizardHandle_ = FindWindowA(nullptr, kWizardCaption);
    ASSERT_NE(wizardHandle_, nullptr);
  }

  void TearDown() override {
    platform::CloseGadgetWindow(wizard_);
    RemoveTestFolders();
    TakeQuitMessage();
  }

  void RemoveTestFolders() {
    std::error_code ignored;
    for (const char* top : kTopFolders) {
      fs::remove_all(fs::path(user_) / top, ignored);
      fs::remove_all(fs::path(common_) / top, ignored);
    }
  }

  // Runs the dialog with a watcher; the watcher's findings stay with it.
  std::string Run(MenuFolderWatcher& watcher, const char* fieldText) {
    Text result = RunMenuFolderDialog(wizard_, fieldText);
    watcher.Stop();
    return result.c_str();
  }

  std::string user_, common_;
  platform::Window* wizard_ = nullptr;
  HWND wizardHandle_ = nullptr;
};

TEST_F(MenuFolderDialogTest, LayoutTreeAndClosing) {
  MenuFolderWatcher watcher(Ending::kClose, -1, wizardHandle_);
  EXPECT_EQ(Run(watcher, "Ombrix Menu Test\\Nested\\Deep"), "") << "closed";
  ASSERT_TRUE(watcher.seen);
  ASSERT_FALSE(watcher.gaveUp);
  const Layout& layout = watcher.layout;
  EXPECT_EQ(layout.caption, kDialogCaption);
  EXPECT_EQ(layout.client.right, 220);
  EXPECT_EQ(layout.client.bottom, 300);
  EXPECT_TRUE(layout.style & WS_CAPTION);
  EXPECT_TRUE(layout.style & WS_SYSMENU) << "the close box";
  EXPECT_FALSE(layout.style & WS_CHILD);
  EXPECT_EQ(layout.owner, wizardHandle_);
  RECT wizard;
  GetWindowRect(wizardHandle_, &wizard);
  EXPECT_LE(std::abs((layout.window.left + layout.window.right) / 2 - (wizard.left + wizard.right) / 2), 1);
  EXPECT_LE(std::abs((layout.window.top + layout.window.bottom) / 2 - (wizard.top + wizard.bottom) / 2), 1);

  struct {
    int id;
    int x, y, width, height;
    const char* className;
    const char* text;
  } gadgets[] = {
      {kMenuFolderTreeId, 10, 10, 200, 260, "SysTreeView32", ""},
      {kMenuFolderApplyButtonId, 75, 276, 70, 20, "Button", "Apply"},
  };
  EXPECT_EQ(layout.places.size(), std::size(gadgets));
  for (const auto& g : gadgets) {
    ASSERT_TRUE(layout.places.count(g.id)) << g.id;
    const RECT& place = layout.places.at(g.id);
    EXPECT_EQ(place.left, g.x) << g.id;
    EXPECT_EQ(place.top, g.y) << g.id;
    EXPECT_EQ(place.right - place.left, g.width) << g.id;
    EXPECT_EQ(place.bottom - place.top, g.height) << g.id;
    EXPECT_EQ(layout.classes.at(g.id), g.className) << g.id;
    EXPECT_EQ(layout.texts.at(g.id), g.text) << g.id;
  }
  const LONG treeStyle = layout.styles.at(kMenuFolderTreeId);
  for (LONG style : {TVS_HASBUTTONS, TVS_HASLINES, TVS_LINESATROOT, TVS_SHOWSELALWAYS}) {
    EXPECT_EQ(treeStyle & style, style) << std::hex << style;
  }
  EXPECT_TRUE(watcher.treeFocused);

  // Both roots merged: the folder under both once, the case twins side by
  // side, sub-folders below their folder.
  ASSERT_GE(watcher.firstTestNode, 0);
  const size_t first = size_t(watcher.firstTestNode);
  ASSERT_LE(first + kTestNodes.size(), watcher.items.size());
  std::vector<Node> ours;
  for (size_t i = 0; i < kTestNodes.size(); ++i) ours.push_back(watcher.items[first + i].node);
  EXPECT_EQ(ours, kTestNodes);
  if (first + kTestNodes.size() < watcher.items.size()) {
    EXPECT_EQ(watcher.items[first + kTestNodes.size()].node.depth, 0) << "no more of ours";
  }
  EXPECT_EQ(watcher.preselected, watcher.firstTestNode + kDeep);
  EXPECT_TRUE(watcher.preselectedBranchOpen);

  EXPECT_FALSE(watcher.wizardEnabledWhileOpen);
  EXPECT_TRUE(IsWindowEnabled(wizardHandle_)) << "enabled again";
}

// The field's folder, its nearest existing parent or nothing preselected;
// Apply gives the selected node's path, the one the user chose last.
TEST_F(MenuFolderDialogTest, PreselectionAndApply) {
  struct {
    const char* field;
    int preselected;  // place in kTestNodes, -1 for none
    int chosen;       // the node the user selects, -1 for none
    const char* result;
  } cases[] = {
      {"Ombrix Menu Test\\Nested\\Deep", kDeep, -1, "Ombrix Menu Test\\Nested\\Deep"},
      {"Ombrix Menu Test\\Missing\\Deep", kMenuTest, -1, "Ombrix Menu Test"},
      {"OMBRIX CASE TEST", kUpperTwin, -1, "OMBRIX CASE TEST"},
      {"Ombrix Case Test", kLowerTwin, -1, "Ombrix Case Test"},
      {"Ombrix Missing Test", -1, kShared, "Ombrix Menu Test\\Shared"},
      {"Ombrix Menu Test\\Shared", kShared, kCommonOnly, "Ombrix Menu Test\\Common Only"},
  };
  for (const auto& c : cases) {
    MenuFolderWatcher watcher(Ending::kApply, c.chosen, wizardHandle_);
    EXPECT_EQ(Run(watcher, c.field), c.result) << c.field;
    ASSERT_FALSE(watcher.gaveUp) << c.field;
    ASSERT_GE(watcher.firstTestNode, 0) << c.field;
    EXPECT_EQ(watcher.preselected, c.preselected < 0 ? -1 : watcher.firstTestNode + c.preselected) << c.field;
    EXPECT_FALSE(watcher.sawBox) << c.field;
    EXPECT_FALSE(watcher.wizardEnabledWhileOpen) << c.field;
    EXPECT_TRUE(IsWindowEnabled(wizardHandle_)) << c.field;
  }
}

// A field naming no existing top-level folder preselects nothing; Apply
// then tells the user and gives the field's text back.
TEST_F(MenuFolderDialogTest, ApplyWithoutSelectionShowsTheErrorAndKeepsTheField) {
  MenuFolderWatcher watcher(Ending::kApply, -1, wizardHandle_);
  EXPECT_EQ(Run(watcher, "Ombrix Missing Test\\Nested"), "Ombrix Missing Test\\Nested");
  ASSERT_FALSE(watcher.gaveUp);
  EXPECT_EQ(watcher.preselected, -1);
  ASSERT_TRUE(watcher.sawBox);
  EXPECT_EQ(watcher.box.caption, kErrorCaption);
  EXPECT_EQ(watcher.box.text, "No valid start menu folder.");
  EXPECT_TRUE(watcher.box.errorIcon);
  EXPECT_EQ(watcher.box.visibleButtons, 1) << "OK alone";
  EXPECT_TRUE(IsWindowEnabled(wizardHandle_));
}

// The close box, and a quit message (passed on to the loops outside), end
// the dialog with nothing chosen.
TEST_F(MenuFolderDialogTest, CloseBoxAndQuitGiveNothing) {
  for (Ending ending : {Ending::kClose, Ending::kQuit}) {
    MenuFolderWatcher watcher(ending, kShared, wizardHandle_);
    EXPECT_EQ(Run(watcher, "Ombrix Menu Test"), "");
    ASSERT_FALSE(watcher.gaveUp);
    EXPECT_FALSE(watcher.wizardEnabledWhileOpen);
    EXPECT_TRUE(IsWindowEnabled(wizardHandle_));
    MSG quit;
    EXPECT_EQ(PeekMessageA(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE) != 0, ending == Ending::kQuit);
  }
}

TEST_F(MenuFolderDialogTest, EventsOfTheWizardAreDropped) {
  MenuFolderWatcher watcher(Ending::kApply, -1, wizardHandle_, true);
  EXPECT_EQ(Run(watcher, "Ombrix Menu Test\\Nested"), "Ombrix Menu Test\\Nested");
  ASSERT_FALSE(watcher.gaveUp);
  EXPECT_TRUE(IsWindow(wizardHandle_)) << "its close request went unanswered";
  // The press and the close request were used up: the next event is new.
  PostMessageA(wizardHandle_, WM_CLOSE, 0, 0);
  platform::Event next = platform::WaitForEvent();
  EXPECT_EQ(next.kind, platform::EventKind::kCloseRequest);
  EXPECT_EQ(next.window, wizard_);
}

// Centred over a wizard that reaches past the screen's top-left corner, the
// dialog would start off the screen; it starts at the corner instead.
TEST_F(MenuFolderDialogTest, NeverStartsAboveOrLeftOfTheScreen) {
  SetWindowPos(wizardHandle_, nullptr, -300, -250, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  MenuFolderWatcher watcher(Ending::kClose);
  Run(watcher, "");
  ASSERT_TRUE(watcher.seen);
  EXPECT_EQ(watcher.layout.window.left, 0);
  EXPECT_EQ(watcher.layout.window.top, 0);
}

// The tree-view gadget alone: parents from the depths (also across a jump
// of several levels), the count, and selection by index.
TEST(TreeViewGadget, NodesSelectionAndCount) {
  StartCommonControls();
  const platform::GadgetSpec specs[] = {{1, platform::GadgetKind::kTreeView, 0, 5, 5, 150, 150}};
  platform::Window* window = platform::OpenGadgetWindow(" Tree test", 160, 160, platform::kSystemMenu);
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(platform::AddGadgets(window, specs, 1, nullptr));
  HWND tree = GetDlgItem(FindWindowA(nullptr, " Tree test"), 1);
  EXPECT_EQ(platform::TreeNodeCount(window, 1), 0);
  EXPECT_EQ(platform::SelectedTreeNode(window, 1), -1);
  platform::SelectTreeNode(window, 1, 0);  // no node yet
  EXPECT_EQ(platform::SelectedTreeNode(window, 1), -1);

  const std::vector<Node> added = {{"A", 0}, {"B", 1}, {"C", 3}, {"D", 2}, {"E", 1}, {"F", 0}, {"G", 4}};
  for (const Node& node : added) EXPECT_TRUE(platform::AddTreeNode(window, 1, node.text.c_str(), node.depth));
  EXPECT_EQ(platform::TreeNodeCount(window, 1), int(added.size()));
  // Levels in the tree: C's parent is B, D's is B too, G's is F.
  std::vector<Node> expected = {{"A", 0}, {"B", 1}, {"C", 2}, {"D", 2}, {"E", 1}, {"F", 0}, {"G", 1}};
  std::vector<TreeItem> items = ItemsOf(tree);
  std::vector<Node> seen;
  for (const TreeItem& item : items) seen.push_back(item.node);
  EXPECT_EQ(seen, expected);

  for (int index : {3, 6, 0}) {
    platform::SelectTreeNode(window, 1, index);
    EXPECT_EQ(platform::SelectedTreeNode(window, 1), index);
    EXPECT_EQ(Related(tree, nullptr, TVGN_CARET), items[index].handle);
  }
  platform::SelectTreeNode(window, 1, 3);
  EXPECT_TRUE(SendMessageA(tree, TVM_GETITEMSTATE, WPARAM(items[1].handle), TVIS_EXPANDED) & TVIS_EXPANDED)
      << "the selected node's branch is open";
  platform::SelectTreeNode(window, 1, -1);
  EXPECT_EQ(platform::SelectedTreeNode(window, 1), -1);
  platform::SelectTreeNode(window, 1, 2);
  platform::SelectTreeNode(window, 1, 7);  // past the last node: none
  EXPECT_EQ(platform::SelectedTreeNode(window, 1), -1);

  // Only tree views take nodes.
  EXPECT_FALSE(platform::AddTreeNode(window, 2, "X", 0));
  EXPECT_EQ(platform::TreeNodeCount(window, 2), 0);
  platform::CloseGadgetWindow(window);
}

// A wizard window that is already gone leaves no dialog to open.
TEST(MenuFolderDialogFailure, NoDialogWithoutAWizardWindow) {
  StartCommonControls();
  platform::Window* wizard = platform::OpenGadgetWindow(" Gone wizard", 100, 100, platform::kStartHidden);
  ASSERT_NE(wizard, nullptr);
  DestroyWindow(FindWindowA(nullptr, " Gone wizard"));
  EXPECT_EQ(std::string(RunMenuFolderDialog(wizard, "Anything").c_str()), "");
  EXPECT_EQ(FindWindowA(nullptr, kDialogCaption), nullptr);
  platform::CloseGadgetWindow(wizard);
}

}  // namespace
