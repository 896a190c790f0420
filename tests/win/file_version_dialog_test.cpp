// The copy of a setup file over a present one, as a user meets it under
// Wine: the file version question over a stand-in for the wizard window,
// answered by a watcher thread, its Yes and No, the log-in offer and the
// copy error after a failed copy; and the silent installation's version
// rule on real files, which shows no window at all.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "actions/install_log.h"
#include "actions/installer_state.h"
#include "actions/log_in_retry.h"
#include "actions/version_copy.h"
#include "platform/gadgets.h"
#include "platform/version_info.h"
#include "temp_folder.h"
#include "ui/file_version_dialog.h"
#include "ui/wizard_texts.h"
#include "window_queries.h"
#include "window_watcher.h"

namespace {

namespace fs = std::filesystem;

constexpr char kWizardCaption[] = " Wizard stand-in";
constexpr char kLoginCaption[] = " Login as administrator";
constexpr char kCopyErrorCaption[] = "Error - Copy File";
constexpr char kNotAvailable[] = "--- not available ---";

fs::path VersionDll(const std::string& name) { return fs::path("Z:" OMBRIX_VERSION_DLLS) / (name + ".dll"); }

std::string SystemLanguageName(uint16_t language) {
  using NameFunction = DWORD(WINAPI*)(DWORD, LPSTR, DWORD);
  auto name = reinterpret_cast<NameFunction>(
      reinterpret_cast<void*>(GetProcAddress(LoadLibraryA("version.dll"), "VerLanguageNameA")));
  char text[128] = {};
  if (name) name(language, text, sizeof text);
  return text;
}

// The dialog as it looked when it appeared; places in client pixels.
struct Layout : DialogLayout {
  LOGFONTA questionFont = {};
  bool wizardDisabled = false;
  std::map<int, COLORREF> frameInsides;  // what the frames fill their inside with
};

// The colour a gadget paints its background with, on a bitmap that starts
// black.
COLORREF ErasedColour(HWND gadget) {
  HDC screen = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, 4, 4);
  ReleaseDC(nullptr, screen);
  HGDIOBJ before = SelectObject(dc, bitmap);
  RECT all = {0, 0, 4, 4};
  FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  Ask(gadget, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc));
  COLORREF colour = GetPixel(dc, 2, 2);
  SelectObject(dc, before);
  DeleteObject(bitmap);
  DeleteDC(dc);
  return colour;
}

// The copy error box as it was shown.
struct ErrorBox {
  std::string text;
  bool errorIcon = false;
  bool questionStillOpen = false;  // the copy ran before the question closed
};

// Watches for the file version question and answers it as the user would,
// after a close request, an Escape and a press in another window, which
// must all be ignored. What follows the answer until the question closes is
// handled too: the log-in offer is closed, the copy error is confirmed.
class QuestionWatcher : public WindowWatcher {
 public:
  QuestionWatcher(std::string caption, int answer, HWND other = nullptr)
      : caption_(std::move(caption)), answer_(answer), other_(other) {
    Start();
  }
  ~QuestionWatcher() override { Stop(); }

  bool seen = false;
  Layout layout;
  bool loginOffered = false;
  std::vector<ErrorBox> errors;

 private:
  void Watch() override {
    HWND dialog = WaitForWindow(caption_.c_str());
    if (!dialog) return;
    seen = true;
    RecordLayout(dialog);
    PostMessageA(dialog, WM_CLOSE, 0, 0);
    PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);  // what Escape becomes
    if (other_) {
      PostMessageA(GetDlgItem(other_, IDOK), BM_CLICK, 0, 0);
      PostMessageA(other_, WM_CLOSE, 0, 0);
    }
    PostMessageA(GetDlgItem(dialog, answer_), BM_CLICK, 0, 0);
    bool closed = WaitFor([&] {
      if (!IsWindow(dialog)) return true;
      HWND login = FindWindowA(nullptr, kLoginCaption);
      if (login && IsWindowVisible(login) && !loginOffered) {
        loginOffered = true;
        PostMessageA(login, WM_CLOSE, 0, 0);
      }
      HWND box = FindWindowA("#32770", kCopyErrorCaption);
      if (box && IsWindowVisible(box)) {
        errors.push_back(RecordBox(box, dialog));
        PostMessageA(box, WM_COMMAND, IDOK, 0);
        WaitFor([&] { return !IsWindow(box); });
      }
      return false;
    });
    if (!closed) GiveUp();
  }

  void RecordLayout(HWND dialog) {
    static_cast<DialogLayout&>(layout) = DialogLayoutOf(dialog);
    for (const auto& [id, className] : layout.classes) {
      if (className == "Button" && (layout.styles[id] & BS_TYPEMASK) == BS_GROUPBOX) {
        layout.frameInsides[id] = ErasedColour(GetDlgItem(dialog, id));
      }
    }
    HFONT font = reinterpret_cast<HFONT>(Ask(GetDlgItem(dialog, kReplaceQuestionId), WM_GETFONT));
    GetObjectA(font, sizeof layout.questionFont, &layout.questionFont);
    HWND wizard = FindWindowA(nullptr, kWizardCaption);
    layout.wizardDisabled = wizard && !IsWindowEnabled(wizard);
  }

  ErrorBox RecordBox(HWND box, HWND dialog) {
    ErrorBox seen;
    seen.questionStillOpen = IsWindow(dialog);
    HICON errorIcon = LoadIconA(nullptr, reinterpret_cast<LPCSTR>(IDI_ERROR));
    for (HWND part = GetWindow(box, GW_CHILD); part; part = GetWindow(part, GW_HWNDNEXT)) {
      if (!IsWindowVisible(part) || ClassOf(part) != "Static") continue;
      if ((GetWindowLongA(part, GWL_STYLE) & SS_TYPEMASK) == SS_ICON) {
        seen.errorIcon = reinterpret_cast<HICON>(Ask(part, STM_GETICON)) == errorIcon;
      } else {
        seen.text += TextOf(part);
      }
    }
    return seen;
  }

  std::string caption_;
  int answer_;
  HWND other_;
};

BOOL CALLBACK NoteVisibleWindowOfThisProcess(HWND window, LPARAM found) {
  DWORD process = 0;
  GetWindowThreadProcessId(window, &process);
  if (process != GetCurrentProcessId() || !IsWindowVisible(window)) return TRUE;
  *reinterpret_cast<HWND*>(found) = window;
  return FALSE;
}

// Watches for any visible window of the test's process: where none may
// appear, one that does is noted and the test thread's loop ended, so that
// a question or a message box cannot hang the test.
class AnyWindowWatcher : public WindowWatcher {
 public:
  AnyWindowWatcher() { Start(); }
  ~AnyWindowWatcher() override { Stop(); }

  std::string seenCaption;  // empty while no window appeared

 private:
  void Watch() override {
    while (!Stopping()) {
      HWND found = nullptr;
      EnumWindows(NoteVisibleWindowOfThisProcess, reinterpret_cast<LPARAM>(&found));
      if (found) {
        seenCaption = "[" + TextOf(found) + "]";
        return GiveUp();
      }
      Sleep(5);
    }
  }
};

class VersionCopyTest : public ::testing::Test {
 protected:
  void SetUp() override {
    StartCommonControls();
    ResetInstallerState();
    ResetWizardTexts();
    fs::create_directory(folder_.path() / "setup");
    fs::create_directory(folder_.path() / "program");
    OpenInstallLog(folder_.Path("install.log"));
  }
  void TearDown() override {
    CloseInstallLog();
    SetAdministratorTest(nullptr);
    ResetInstallerState();
    TakeQuitMessage();
  }

  // A setup file, and the file installed before, from a test DLL ("" for
  // none) or the text given.
  Text SetupFile(const std::string& name, const std::string& dll) { return Put("setup", name, dll); }
  Text InstalledFile(const std::string& name, const std::string& dll) { return Put("program", name, dll); }
  Text Put(const char* subfolder, const std::string& name, const std::string& dll) {
    fs::path path = folder_.path() / subfolder / name;
    if (dll.rfind("text:", 0) == 0) {
      std::string text = dll.substr(5);
      WriteFileBytes(path, std::vector<uint8_t>(text.begin(), text.end()));
    } else if (!dll.empty()) {
      fs::copy_file(VersionDll(dll), path, fs::copy_options::overwrite_existing);
    }
    return path.string().c_str();
  }
  // The install log so far; the log ends with this call.
  std::string Log() {
    CloseInstallLog();
    return ReadFileText(folder_.path() / "install.log");
  }

  TempFolder folder_;
};

bool SameBytes(const Text& path, const fs::path& other) { return ReadFileBytes(path.c_str()) == ReadFileBytes(other); }

TEST_F(VersionCopyTest, QuestionOverTheWizardAndYesReplaces) {
  platform::Window* other = platform::OpenGadgetWindow(" Other", 100, 50, platform::kSystemMenu);
  ASSERT_NE(other, nullptr);
  platform::AddButton(other, IDOK, 10, 10, 80, 22, "OK", false);
  platform::Window* wizard = platform::OpenGadgetWindow(kWizardCaption, 500, 380, platform::kSystemMenu);
  ASSERT_NE(wizard, nullptr);
  HWND wizardHandle = FindWindowA(nullptr, kWizardCaption);
  ASSERT_EQ(GetActiveWindow(), wizardHandle);
  Text source = SetupFile("Tool.dll", "german");
  Text target = InstalledFile("Tool.dll", "english_1_1");

  QuestionWatcher watcher(" Copy File  'Tool.dll'", kReplaceYesButtonId, FindWindowA(nullptr, " Other"));
  CopyWithVersionCheck(source, target, wizard);
  watcher.Stop();
  ASSERT_TRUE(watcher.seen);
  ASSERT_FALSE(watcher.gaveUp);
  EXPECT_TRUE(SameBytes(target, VersionDll("german")));
  EXPECT_EQ(Log(), "file replaced: " + std::string(target.c_str()) + " (the user said Yes)\r\n");
  EXPECT_EQ(installer.installFailures, 0);
  EXPECT_FALSE(watcher.loginOffered);
  EXPECT_TRUE(watcher.errors.empty());

  const Layout& layout = watcher.layout;
  EXPECT_EQ(layout.client.right, 340);
  EXPECT_EQ(layout.client.bottom, 236);
  EXPECT_TRUE(layout.style & WS_CAPTION);
  EXPECT_FALSE(layout.style & WS_SYSMENU) << "no close box";
  RECT over;
  GetWindowRect(wizardHandle, &over);
  EXPECT_LE(std::abs((layout.window.left + layout.window.right) - (over.left + over.right)) / 2, 1);
  EXPECT_LE(std::abs((layout.window.top + layout.window.bottom) - (over.top + over.bottom)) / 2, 1);
  EXPECT_TRUE(layout.wizardDisabled);
  EXPECT_TRUE(IsWindowEnabled(wizardHandle)) << "enabled again afterwards";

  const std::string english = SystemLanguageName(0x0409);
  const std::string german = SystemLanguageName(0x0407);
  struct {
    int id;
    int x, y, width, height;
    std::string text;
  } gadgets[] = {
      {kInstalledFrameId, 10, 5, 320, 85, "Current File Version"},
      {kInstalledLabelIds[0], 20, 25, 80, 15, "Version:"},
      {kInstalledLabelIds[1], 20, 45, 80, 15, "Language:"},
      {kInstalledLabelIds[2], 20, 65, 80, 15, "Description:"},
      {kInstalledValueIds[0], 105, 25, 215, 15, "1.1.0.0"},
      {kInstalledValueIds[1], 105, 45, 215, 15, english},
      {kInstalledValueIds[2], 105, 65, 215, 15, "Ombrix test library"},
      {kReplaceQuestionId, 10, 100, 320, 15, "Replace the current file with this file version?"},
      {kNewFrameId, 10, 120, 320, 85, "New File Version"},
      {kNewLabelIds[0], 20, 140, 80, 15, "Version:"},
      {kNewLabelIds[1], 20, 160, 80, 15, "Language:"},
      {kNewLabelIds[2], 20, 180, 80, 15, "Description:"},
      {kNewValueIds[0], 105, 140, 215, 15, "4.0 Build 7"},
      {kNewValueIds[1], 105, 160, 215, 15, german},
      {kNewValueIds[2], 105, 180, 215, 15, "Deutsche Testbibliothek"},
      {kReplaceYesButtonId, 100, 210, 60, 20, "Yes"},
      {kReplaceNoButtonId, 180, 210, 60, 20, "No"},
  };
  EXPECT_EQ(layout.places.size(), std::size(gadgets));
  for (const auto& g : gadgets) {
    ASSERT_TRUE(layout.places.count(g.id)) << g.id;
    const RECT& place = layout.places.at(g.id);
    EXPECT_EQ(place.left, g.x) << g.id;
    EXPECT_EQ(place.top, g.y) << g.id;
    EXPECT_EQ(place.right - place.left, g.width) << g.id;
    EXPECT_EQ(place.bottom - place.top, g.height) << g.id;
    EXPECT_EQ(layout.texts.at(g.id), g.text) << g.id;
  }
  for (int frame : {kInstalledFrameId, kNewFrameId}) {
    EXPECT_EQ(layout.classes.at(frame), "Button");
    EXPECT_EQ(layout.styles.at(frame) & BS_TYPEMASK, BS_GROUPBOX) << "a frame with its caption";
    EXPECT_EQ(layout.frameInsides.at(frame), GetSysColor(COLOR_BTNFACE)) << "the window clips its gadgets";
  }
  for (int row = 0; row < 3; ++row) {
    EXPECT_EQ(layout.styles.at(kInstalledLabelIds[row]) & SS_TYPEMASK, SS_RIGHT);
    EXPECT_EQ(layout.styles.at(kNewLabelIds[row]) & SS_TYPEMASK, SS_RIGHT);
  }
  EXPECT_STREQ(layout.questionFont.lfFaceName, "Arial");
  EXPECT_EQ(layout.questionFont.lfWeight, FW_BOLD);
  HDC screen = GetDC(nullptr);
  EXPECT_EQ(layout.questionFont.lfHeight, -MulDiv(8, GetDeviceCaps(screen, LOGPIXELSY), 72)) << "8 points";
  ReleaseDC(nullptr, screen);

  // The other window's press and close request were used up by the
  // question: the next event is a new one.
  PostMessageA(FindWindowA(nullptr, " Other"), WM_CLOSE, 0, 0);
  platform::Event next = platform::WaitForEvent();
  EXPECT_EQ(next.kind, platform::EventKind::kCloseRequest);
  EXPECT_EQ(next.window, other);
  platform::CloseGadgetWindow(wizard);
  platform::CloseGadgetWindow(other);
}

// Without a wizard and without an active window the question stands at
// 201, 130. Files without a version show their creation time, and
// "not available" for what they lack; No keeps the installed file.
TEST_F(VersionCopyTest, NoKeepsTheFileAndMissingValuesAreShownAsSuch) {
  ASSERT_EQ(GetActiveWindow(), nullptr);
  Text source = SetupFile("Helper.dll", "description_only");
  Text target = InstalledFile("Helper.dll", "text:an old helper without version");

  QuestionWatcher watcher(" Copy File  'Helper.dll'", kReplaceNoButtonId);
  CopyWithVersionCheck(source, target, nullptr);
  watcher.Stop();
  ASSERT_TRUE(watcher.seen);
  ASSERT_FALSE(watcher.gaveUp);
  EXPECT_EQ(ReadFileText(target.c_str()), "an old helper without version");
  EXPECT_EQ(Log(), "file kept: " + std::string(target.c_str()) + " (the user said No)\r\n");
  EXPECT_EQ(installer.installFailures, 0) << "a file kept by choice is no failure";

  const Layout& layout = watcher.layout;
  EXPECT_EQ(layout.window.left, 201);
  EXPECT_EQ(layout.window.top, 130);
  const std::string installedTime = platform::DateText(platform::ReadVersionInfo(target).creationTime).c_str();
  const std::string newTime = platform::DateText(platform::ReadVersionInfo(source).creationTime).c_str();
  ASSERT_EQ(installedTime.size(), 17u) << installedTime;
  EXPECT_NE(installedTime, "1970-01-01  00:00");
  EXPECT_EQ(layout.texts.at(kInstalledValueIds[0]), installedTime);
  EXPECT_EQ(layout.texts.at(kInstalledValueIds[1]), kNotAvailable);
  EXPECT_EQ(layout.texts.at(kInstalledValueIds[2]), kNotAvailable);
  EXPECT_EQ(layout.texts.at(kNewValueIds[0]), newTime) << "a description but no version";
  EXPECT_EQ(layout.texts.at(kNewValueIds[1]), SystemLanguageName(0x0409));
  EXPECT_EQ(layout.texts.at(kNewValueIds[2]), "Only a description");
}

// A missing target and an empty one (which counts as absent) are written
// without a question.
TEST_F(VersionCopyTest, AbsentTargetsAreWrittenWithoutAQuestion) {
  Text source = SetupFile("Tool.dll", "english_1_2");
  Text missing = InstalledFile("Missing.dll", "");
  Text empty = InstalledFile("Empty.dll", "text:");
  platform::Window* wizard = platform::OpenGadgetWindow(kWizardCaption, 500, 380, platform::kStartHidden);
  {
    AnyWindowWatcher watcher;
    CopyWithVersionCheck(source, missing, wizard);
    CopyWithVersionCheck(source, empty, wizard);
    watcher.Stop();
    EXPECT_EQ(watcher.seenCaption, "") << "no window may open";
  }
  platform::CloseGadgetWindow(wizard);
  EXPECT_TRUE(SameBytes(missing, VersionDll("english_1_2")));
  EXPECT_TRUE(SameBytes(empty, VersionDll("english_1_2")));
  EXPECT_EQ(Log(), "file written: " + std::string(missing.c_str()) + "\r\nfile written: " +
                       std::string(empty.c_str()) + "\r\n");
}

// Under "/Q" nobody is asked: the fixed versions decide, and nothing opens.
TEST_F(VersionCopyTest, SilentCopiesFollowTheVersionRule) {
  installer.quietMode = 1;
  struct {
    const char* name;
    const char* offered;    // test DLL or "text:..." (no version)
    const char* installed;  // the same
    bool replaced;
    const char* reason;
  } cases[] = {
      {"Higher.dll", "english_1_2", "english_1_1", true, "version 1.2.0.0 over 1.1.0.0"},
      {"Equal.dll", "english_1_1", "english_1_1", true, "version 1.1.0.0 over 1.1.0.0"},
      {"Lower.dll", "english_1_0", "english_2_0", false, "installed version 2.0.0.0 is newer than 1.0.0.0"},
      {"OldHasNone.dll", "english_1_0", "text:old", true, "version 1.0.0.0 over a file without version"},
      {"NewHasNone.dll", "text:new", "english_1_0", false, "installed version 1.0.0.0; the new file has none"},
      {"NeitherHas.txt", "text:new", "text:old", true, "neither file has a version"},
  };
  std::string expectedLog;
  {
    AnyWindowWatcher watcher;
    for (const auto& c : cases) {
      Text source = SetupFile(c.name, c.offered);
      Text target = InstalledFile(c.name, c.installed);
      std::vector<uint8_t> before = ReadFileBytes(target.c_str());
      CopyWithVersionCheck(source, target, nullptr);
      std::vector<uint8_t> after = ReadFileBytes(target.c_str());
      EXPECT_EQ(after, c.replaced ? ReadFileBytes(source.c_str()) : before) << c.name;
      expectedLog += std::string(c.replaced ? "file replaced: " : "file kept: ") + target.c_str() + " (" + c.reason +
                     ")\r\n";
    }
    watcher.Stop();
    EXPECT_EQ(watcher.seenCaption, "") << "no window may open";
  }
  EXPECT_EQ(Log(), expectedLog);
  EXPECT_EQ(installer.installFailures, 0) << "a file kept by the rule is no failure";
}

// A failed silent copy offers no log-in and shows no message, even to a
// user without administrator rights; it makes the installation incomplete.
// The installed file is held by another program that lets others read it,
// so its version is still read.
TEST_F(VersionCopyTest, FailedSilentCopiesAreCountedAndShowNothing) {
  installer.quietMode = 1;
  SetAdministratorTest([] { return false; });
  Text source = SetupFile("Tool.dll", "english_1_2");
  Text held = InstalledFile("Tool.dll", "english_1_1");
  Text unreachable = (folder_.path() / "no such folder" / "Tool.dll").string().c_str();
  HANDLE holder = CreateFileA(held.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(holder, INVALID_HANDLE_VALUE);
  {
    AnyWindowWatcher watcher;
    CopyWithVersionCheck(source, held, nullptr);
    CopyWithVersionCheck(source, unreachable, nullptr);
    watcher.Stop();
    EXPECT_EQ(watcher.seenCaption, "") << "no window may open";
  }
  CloseHandle(holder);
  EXPECT_TRUE(SameBytes(held, VersionDll("english_1_1")));
  EXPECT_EQ(Log(), "file not written: " + std::string(held.c_str()) + " (version 1.2.0.0 over 1.1.0.0)\r\n" +
                       "file not written: " + unreachable.c_str() + "\r\n");
  EXPECT_EQ(installer.installFailures, 2);
  EXPECT_EQ(installer.adminLoggedOn, 0);
}

// Yes over a file that cannot be written: an administrator (as every Wine
// user is) is told nothing; a user without administrator rights is offered
// the log-in, and after the second failure gets the copy error while the
// question is still open.
TEST_F(VersionCopyTest, FailedCopyAfterYes) {
  for (bool administrator : {true, false}) {
    SCOPED_TRACE(administrator ? "administrator" : "no administrator");
    ResetInstallerState();
    SetAdministratorTest(administrator ? nullptr : +[] { return false; });
    Text source = SetupFile("Locked.dll", "english_2_0");
    Text target = InstalledFile("Locked.dll", "english_1_0");
    HANDLE holder = CreateFileA(target.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(holder, INVALID_HANDLE_VALUE);
    QuestionWatcher watcher(" Copy File  'Locked.dll'", kReplaceYesButtonId);
    CopyWithVersionCheck(source, target, nullptr);
    watcher.Stop();
    CloseHandle(holder);
    ASSERT_TRUE(watcher.seen);
    ASSERT_FALSE(watcher.gaveUp);
    EXPECT_TRUE(SameBytes(target, VersionDll("english_1_0")));
    EXPECT_EQ(installer.installFailures, 1);
    EXPECT_EQ(watcher.loginOffered, !administrator);
    if (administrator) {
      EXPECT_TRUE(watcher.errors.empty());
      continue;
    }
    ASSERT_EQ(watcher.errors.size(), 1u);
    EXPECT_EQ(watcher.errors[0].text, "Copying file(s) failed.");
    EXPECT_TRUE(watcher.errors[0].errorIcon);
    EXPECT_TRUE(watcher.errors[0].questionStillOpen);
  }
  std::string locked = (folder_.path() / "program" / "Locked.dll").string();
  EXPECT_EQ(Log(), "file not written: " + locked + " (the user said Yes)\r\nfile not written: " + locked +
                       " (the user said Yes)\r\n");
}

}  // namespace
