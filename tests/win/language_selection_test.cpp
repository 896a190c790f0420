// The language choice as users of different languages see it: the user's
// language number is handed in, as the run takes it from the system.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actions/installer_state.h"
#include "startup/language_selection.h"
#include "temp_folder.h"
#include "ui/language_dialog.h"
#include "ui/wizard_texts.h"
#include "window_watcher.h"

namespace {

// Watches for the language dialog from a second thread, as a user would see
// it, and answers it: picks an item and presses OK, or closes it.
class DialogWatcher : public WindowWatcher {
 public:
  enum Answer { kPickAndOk, kClose, kOkWithoutSelectionThenClose };

  DialogWatcher(Answer answer, int pick) : answer_(answer), pick_(pick) { Start(); }
  ~DialogWatcher() override { Stop(); }

  bool seen = false;
  bool hasSystemMenu = false;
  RECT client = {};
  std::vector<std::string> items;
  int initialSelection = -2;

 private:
  void Watch() override {
    HWND dialog = WaitForWindow(" Ombrix");
    if (!dialog) return;
    seen = true;
    hasSystemMenu = GetWindowLongA(dialog, GWL_STYLE) & WS_SYSMENU;
    GetClientRect(dialog, &client);
    HWND combo = GetDlgItem(dialog, kLanguageComboId);
    int count = int(SendMessageA(combo, CB_GETCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
      char item[256] = {};
      SendMessageA(combo, CB_GETLBTEXT, WPARAM(i), reinterpret_cast<LPARAM>(item));
      items.push_back(item);
    }
    initialSelection = int(SendMessageA(combo, CB_GETCURSEL, 0, 0));
    HWND ok = GetDlgItem(dialog, kLanguageOkButtonId);
    switch (answer_) {
      case kPickAndOk:
        SendMessageA(combo, CB_SETCURSEL, WPARAM(pick_), 0);
        SendMessageA(ok, BM_CLICK, 0, 0);
        break;
      case kOkWithoutSelectionThenClose:
        SendMessageA(combo, CB_SETCURSEL, WPARAM(-1), 0);
        SendMessageA(ok, BM_CLICK, 0, 0);
        Sleep(100);
        if (IsWindow(dialog)) PostMessageA(dialog, WM_CLOSE, 0, 0);
        break;
      case kClose:
        PostMessageA(dialog, WM_CLOSE, 0, 0);
        break;
    }
    if (!WaitFor([&] { return !IsWindow(dialog); })) GiveUp();
  }

  Answer answer_;
  int pick_;
};

class LanguageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetInstallerState();
    ResetWizardTexts();
    installer.setupFolder = folder_.Path("");
    WriteLanguage("deutsch.lng", "Weiter");
    WriteLanguage("english.lng", "Forward");
    WriteLanguage("francais.lng", "Suivant");
  }
  void TearDown() override {
    ResetInstallerState();
    ResetWizardTexts();
  }
  void WriteLanguage(const char* name, const char* next) {
    WriteFileBytes(folder_.path() / name, BytesOf(std::string("[Buttons]\r\nNext = ") + next + "\r\n"));
  }
  // Runs the language choice for the list as a user of that language; the
  // watcher answers any dialog.
  std::string NextButtonAfterChoosing(const char* list, int32_t language, DialogWatcher* watcher) {
    installer.languageList = list;
    SelectLanguage(language);
    watcher->Stop();
    return WizardText("Buttons", "Next").c_str();
  }
  TempFolder folder_;
};

constexpr int32_t kEnglish = 9, kGerman = 7, kFrench = 12;

TEST_F(LanguageTest, EnglishChoosesEnglishWithoutAsking) {
  DialogWatcher watcher(DialogWatcher::kClose, 0);
  EXPECT_EQ(NextButtonAfterChoosing("deutsch.lng#7|english.lng#9|", kEnglish, &watcher), "Forward");
  EXPECT_FALSE(watcher.seen);
  EXPECT_EQ(installer.userLanguageId, 9);
  EXPECT_STREQ(installer.languageFile.c_str(), "english.lng");
}

// Lists that never ask: one language (whatever the user's), two written
// without the final bar (one bar: the first file), and none at all.
TEST_F(LanguageTest, EnglishListsWithoutAChoiceNeverAsk) {
  struct {
    const char* list;
    const char* next;
  } cases[] = {{"deutsch.lng#7|", "Weiter"}, {"deutsch.lng#7|english.lng#9", "Weiter"}, {"", "Next"}};
  for (const auto& c : cases) {
    ResetWizardTexts();
    DialogWatcher watcher(DialogWatcher::kClose, 0);
    EXPECT_EQ(NextButtonAfterChoosing(c.list, kEnglish, &watcher), c.next) << c.list;
    EXPECT_FALSE(watcher.seen) << c.list;
    EXPECT_EQ(installer.userLanguageId, kEnglish) << "the user's language, as for packages with a choice";
  }
}

TEST_F(LanguageTest, GermanChoosesGermanWithoutAsking) {
  DialogWatcher watcher(DialogWatcher::kClose, 0);
  EXPECT_EQ(NextButtonAfterChoosing("deutsch.lng#7|english.lng#9|", kGerman, &watcher), "Weiter");
  EXPECT_FALSE(watcher.seen);
  EXPECT_EQ(installer.userLanguageId, 7);
}

TEST_F(LanguageTest, FrenchDialogListsTheLanguagesAndTakesThePick) {
  DialogWatcher watcher(DialogWatcher::kPickAndOk, 1);
  EXPECT_EQ(NextButtonAfterChoosing("deutsch.lng#7|english.lng#9|", kFrench, &watcher), "Forward");
  EXPECT_TRUE(watcher.seen);
  EXPECT_EQ(watcher.items, (std::vector<std::string>{" deutsch", " english"}));
  EXPECT_EQ(watcher.initialSelection, 0);
  EXPECT_FALSE(watcher.hasSystemMenu);
  EXPECT_EQ(watcher.client.right, 140);
  EXPECT_EQ(watcher.client.bottom, 55);
  EXPECT_EQ(installer.userLanguageId, 12);
  EXPECT_STREQ(installer.languageFile.c_str(), "") << "nothing matched the user's language";
}

TEST_F(LanguageTest, FrenchClosingTheDialogGivesTheDefaults) {
  DialogWatcher watcher(DialogWatcher::kClose, 0);
  EXPECT_EQ(NextButtonAfterChoosing("deutsch.lng#7|english.lng#9|", kFrench, &watcher), "Next");
  EXPECT_TRUE(watcher.seen);
}

TEST_F(LanguageTest, FrenchNumberWithLettersBehindMatches) {
  DialogWatcher watcher(DialogWatcher::kClose, 0);
  EXPECT_EQ(NextButtonAfterChoosing("deutsch.lng#7|english.lng#9|francais.lng#12x|", kFrench, &watcher), "Suivant");
  EXPECT_FALSE(watcher.seen);
}

TEST_F(LanguageTest, FrenchOkWithoutSelectionKeepsTheDialogOpen) {
  DialogWatcher watcher(DialogWatcher::kOkWithoutSelectionThenClose, 0);
  EXPECT_EQ(NextButtonAfterChoosing("deutsch.lng#7|english.lng#9|", kFrench, &watcher), "Next");
  EXPECT_TRUE(watcher.seen);
}

// Wine takes the user's language from the Unix locale; win_tests run as an
// English user.
TEST(UserLanguage, IsTheDefaultLanguageIdAndItsLowNineBits) {
  ASSERT_EQ(GetUserDefaultLangID(), 0x0409) << "run with LANG=en_US.UTF-8";
  EXPECT_EQ(UserLanguageNumber(), kEnglish);
}

}  // namespace
