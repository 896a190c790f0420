// The administrator log-in as a user meets it, under Wine. Wine's account
// database is a stub: LogonUserA accepts every name and password and hands
// back a token that cannot be impersonated, so no real log-on succeeds here.
// The tests of a successful log-on give the dialog a log-on of their own that
// impersonates the test's own account with a real token.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <iterator>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "actions/installer_state.h"
#include "actions/log_in_retry.h"
#include "platform/gadgets.h"
#include "ui/administrator_log_in.h"
#include "ui/login_dialog.h"
#include "ui/wizard_texts.h"
#include "window_queries.h"
#include "window_watcher.h"

namespace {

constexpr char kDialogCaption[] = " Login as administrator";
constexpr char kErrorCaption[] = "Error - Login";

bool IsImpersonating() {
  HANDLE token = nullptr;
  if (!OpenThreadToken(GetCurrentThread(), TOKEN_QUERY, TRUE, &token)) return false;
  CloseHandle(token);
  return true;
}

std::string CurrentUserName() {
  char name[256] = {};
  DWORD size = sizeof name;
  GetUserNameA(name, &size);
  return name;
}

// The dialog's log-on in the tests of success: any name with the password
// "right" logs on as the test's own account.
struct LogOnCall {
  std::string user, domain, password;
};
std::vector<LogOnCall> logOnCalls;

Handle LogOnWithRightPassword(const Text& user, const Text& domain, const Text& password) {
  logOnCalls.push_back({user.c_str(), domain.c_str(), password.c_str()});
  if (password != "right") return 0;
  HANDLE token = nullptr;
  if (!OpenProcessToken(GetCurrentProcess(), TOKEN_DUPLICATE | TOKEN_QUERY | TOKEN_IMPERSONATE, &token)) return 0;
  if (!ImpersonateLoggedOnUser(token)) {
    CloseHandle(token);
    return 0;
  }
  return Handle(token);
}

// The dialog as it looked when it appeared; places in client pixels.
struct Layout : DialogLayout {
  LRESULT passwordChar = 0;
  HFONT buttonFont = nullptr;
  LOGFONTA buttonLogFont = {};
};

// One message box of a failed log-on and what the dialog did around it.
struct ErrorBox {
  std::string caption;
  std::string text;
  bool errorIcon = false;
  int visibleButtons = 0;
  bool passwordEmptyWhileShown = false;
  bool fieldsEmptiedAfterwards = false;
  bool dialogStillOpen = false;
};

// Watches for the log-in dialog from a second thread and acts as the user:
// types each name and password and presses Login, answers the error box,
// and presses the close box when the dialog is still open at the end. If
// anything it waits for does not come, it ends the test thread's message
// loop rather than let the test hang.
class LoginWatcher : public WindowWatcher {
 public:
  struct Attempt {
    std::string user, password;
  };

  explicit LoginWatcher(std::vector<Attempt> attempts, HWND otherWindow = nullptr)
      : attempts_(std::move(attempts)), otherWindow_(otherWindow) {
    Start();
  }
  ~LoginWatcher() override { Stop(); }

  bool seen = false;
  Layout layout;
  std::vector<ErrorBox> boxes;
  bool endedByLogOn = false;

 private:
  void Watch() override {
    HWND dialog = WaitForWindow(kDialogCaption);
    if (!dialog) return;
    seen = true;
    RecordLayout(dialog);
    if (otherWindow_) {
      // Handled in order before the first press of Login.
      PostMessageA(GetDlgItem(otherWindow_, IDOK), BM_CLICK, 0, 0);
      PostMessageA(otherWindow_, WM_CLOSE, 0, 0);
    }
    for (const Attempt& attempt : attempts_) {
      HWND userField = GetDlgItem(dialog, kLoginUserFieldId);
      HWND passwordField = GetDlgItem(dialog, kLoginPasswordFieldId);
      Ask(userField, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(attempt.user.c_str()));
      Ask(passwordField, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(attempt.password.c_str()));
      // Posted: the press runs the log-on and may open a message box.
      PostMessageA(GetDlgItem(dialog, kLoginButtonId), BM_CLICK, 0, 0);
      HWND box = nullptr;
      if (!WaitFor([&] {
            return !IsWindow(dialog) || ((box = FindWindowA("#32770", kErrorCaption)) && IsWindowVisible(box));
          })) {
        return GiveUp();
      }
      if (!IsWindow(dialog)) {
        endedByLogOn = true;
        return;
      }
      boxes.push_back(RecordBox(box, passwordField));
      PostMessageA(box, WM_COMMAND, IDOK, 0);
      boxes.back().fieldsEmptiedAfterwards = WaitFor([&] {
        return !IsWindow(box) && Ask(userField, WM_GETTEXTLENGTH) == 0 && Ask(passwordField, WM_GETTEXTLENGTH) == 0;
      });
      boxes.back().dialogStillOpen = IsWindowVisible(dialog);
    }
    PostMessageA(dialog, WM_CLOSE, 0, 0);
    if (!WaitFor([&] { return !IsWindow(dialog); })) GiveUp();
  }

  void RecordLayout(HWND dialog) {
    static_cast<DialogLayout&>(layout) = DialogLayoutOf(dialog);
    layout.passwordChar = Ask(GetDlgItem(dialog, kLoginPasswordFieldId), EM_GETPASSWORDCHAR);
    layout.buttonFont = reinterpret_cast<HFONT>(Ask(GetDlgItem(dialog, kLoginButtonId), WM_GETFONT));
    GetObjectA(layout.buttonFont, sizeof layout.buttonLogFont, &layout.buttonLogFont);
  }

  ErrorBox RecordBox(HWND box, HWND passwordField) {
    ErrorBox seen;
    seen.caption = TextOf(box);
    HICON errorIcon = LoadIconA(nullptr, reinterpret_cast<LPCSTR>(IDI_ERROR));
    for (HWND part = GetWindow(box, GW_CHILD); part; part = GetWindow(part, GW_HWNDNEXT)) {
      if (!IsWindowVisible(part)) continue;
      std::string kind = ClassOf(part);
      if (kind == "Button") ++seen.visibleButtons;
      if (kind != "Static") continue;
      if ((GetWindowLongA(part, GWL_STYLE) & SS_TYPEMASK) == SS_ICON) {
        seen.errorIcon = reinterpret_cast<HICON>(Ask(part, STM_GETICON)) == errorIcon;
      } else {
        seen.text += TextOf(part);
      }
    }
    seen.passwordEmptyWhileShown = Ask(passwordField, WM_GETTEXTLENGTH) == 0;
    return seen;
  }

  std::vector<Attempt> attempts_;
  HWND otherWindow_;
};

class LoginTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetInstallerState();
    ResetWizardTexts();
    logOnCalls.clear();
  }
  void TearDown() override {
    RevertToSelf();
    ResetInstallerState();
  }
};

TEST_F(LoginTest, DialogLayoutAndClosing) {
  LoginWatcher watcher({});
  Handle token = RunLoginDialog();
  watcher.Stop();
  ASSERT_TRUE(watcher.seen);
  ASSERT_FALSE(watcher.gaveUp);
  const Layout& layout = watcher.layout;
  EXPECT_EQ(layout.caption, kDialogCaption);
  EXPECT_EQ(layout.client.right, 260);
  EXPECT_EQ(layout.client.bottom, 135);
  EXPECT_TRUE(layout.style & WS_CAPTION);
  EXPECT_TRUE(layout.style & WS_SYSMENU) << "the close box";
  EXPECT_LE(std::abs((layout.window.left + layout.window.right) / 2 - GetSystemMetrics(SM_CXSCREEN) / 2), 1);
  EXPECT_LE(std::abs((layout.window.top + layout.window.bottom) / 2 - GetSystemMetrics(SM_CYSCREEN) / 2), 1);

  struct {
    int id;
    int x, y, width, height;
    const char* text;
  } gadgets[] = {
      {kLoginUserLabelId, 20, 27, 90, 15, "Username:"},  {kLoginUserFieldId, 115, 25, 120, 20, ""},
      {kLoginPasswordLabelId, 20, 62, 90, 15, "Password:"}, {kLoginPasswordFieldId, 115, 60, 120, 20, ""},
      {kLoginButtonId, 90, 104, 80, 22, "Login"},        {kLoginFrameId, 10, 10, 240, 85, ""},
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
  EXPECT_EQ(layout.styles.at(kLoginUserLabelId) & SS_TYPEMASK, SS_RIGHT);
  EXPECT_EQ(layout.styles.at(kLoginPasswordLabelId) & SS_TYPEMASK, SS_RIGHT);
  EXPECT_FALSE(layout.styles.at(kLoginUserFieldId) & ES_PASSWORD);
  EXPECT_TRUE(layout.styles.at(kLoginPasswordFieldId) & ES_PASSWORD);
  EXPECT_NE(layout.passwordChar, 0) << "typed characters are not shown";

  EXPECT_STREQ(layout.buttonLogFont.lfFaceName, "System");
  EXPECT_EQ(layout.buttonLogFont.lfWeight, FW_BOLD);
  HDC screen = GetDC(nullptr);
  EXPECT_EQ(layout.buttonLogFont.lfHeight, -MulDiv(10, GetDeviceCaps(screen, LOGPIXELSY), 72)) << "10 points";
  ReleaseDC(nullptr, screen);
  LOGFONTA afterClose;
  EXPECT_EQ(GetObjectA(layout.buttonFont, sizeof afterClose, &afterClose), 0) << "the font goes with the dialog";

  EXPECT_TRUE(layout.extendedStyles.at(kLoginFrameId) & WS_EX_STATICEDGE);
  EXPECT_EQ(layout.lastChild, kLoginFrameId) << "the frame comes last, behind the gadgets it surrounds";

  EXPECT_EQ(token, 0u);
  EXPECT_FALSE(IsImpersonating());
}

// Under Wine every log-on fails, even with the user's own name.
TEST_F(LoginTest, FailedLogOnShowsTheErrorAndEmptiesBothFields) {
  LoginWatcher watcher({{CurrentUserName(), "secret"}});
  Handle token = RunLoginDialog();
  watcher.Stop();
  ASSERT_FALSE(watcher.gaveUp);
  ASSERT_EQ(watcher.boxes.size(), 1u);
  const ErrorBox& box = watcher.boxes[0];
  EXPECT_EQ(box.caption, "Error - Login");
  EXPECT_EQ(box.text, "Login failed.");
  EXPECT_TRUE(box.errorIcon);
  EXPECT_EQ(box.visibleButtons, 1) << "OK alone";
  EXPECT_TRUE(box.passwordEmptyWhileShown) << "the password is erased as soon as the log-on has answered";
  EXPECT_TRUE(box.fieldsEmptiedAfterwards);
  EXPECT_TRUE(box.dialogStillOpen);
  EXPECT_FALSE(watcher.endedByLogOn);
  EXPECT_EQ(token, 0u);
  EXPECT_FALSE(IsImpersonating());
}

// An empty name and a wrong password fail, then the right password ends the
// dialog; the thread acts under the account until the impersonation ends.
TEST_F(LoginTest, SuccessfulLogOnEndsTheDialogAndImpersonates) {
  LoginWatcher watcher({{"", "right"}, {"admin", "wrong"}, {"admin", "right"}});
  Handle token = RunLoginDialog(LogOnWithRightPassword);
  watcher.Stop();
  ASSERT_FALSE(watcher.gaveUp);
  EXPECT_TRUE(watcher.endedByLogOn);
  ASSERT_EQ(watcher.boxes.size(), 2u);
  for (const ErrorBox& box : watcher.boxes) {
    EXPECT_EQ(box.text, "Login failed.");
    EXPECT_TRUE(box.fieldsEmptiedAfterwards);
    EXPECT_TRUE(box.dialogStillOpen);
  }
  ASSERT_EQ(logOnCalls.size(), 2u) << "an empty name is no log-on";
  EXPECT_EQ(logOnCalls[0].user, "admin");
  EXPECT_EQ(logOnCalls[0].domain, ".");
  EXPECT_EQ(logOnCalls[0].password, "wrong");
  EXPECT_EQ(logOnCalls[1].password, "right");

  ASSERT_NE(token, 0u);
  EXPECT_TRUE(IsImpersonating());
  EndImpersonation(token);
  EXPECT_FALSE(IsImpersonating());
  DWORD flags;
  EXPECT_FALSE(GetHandleInformation(reinterpret_cast<HANDLE>(token), &flags)) << "token closed";
}

TEST_F(LoginTest, EventsOfOtherWindowsAreDropped) {
  platform::Window* other = platform::OpenGadgetWindow(" Other", 100, 50, platform::kSystemMenu);
  ASSERT_NE(other, nullptr);
  platform::AddButton(other, IDOK, 10, 10, 80, 22, "OK", false);
  HWND otherHandle = FindWindowA(nullptr, " Other");
  {
    // The other window's button and close box, then Login with no name.
    LoginWatcher watcher({{"", ""}}, otherHandle);
    EXPECT_EQ(RunLoginDialog(LogOnWithRightPassword), 0u);
    watcher.Stop();
    ASSERT_FALSE(watcher.gaveUp);
    EXPECT_FALSE(watcher.endedByLogOn);
    EXPECT_EQ(watcher.boxes.size(), 1u) << "the dialog was still there for the press";
  }
  EXPECT_TRUE(IsWindow(otherHandle)) << "its close request went unanswered";
  // The press and the close request were used up: the next event is new.
  PostMessageA(otherHandle, WM_CLOSE, 0, 0);
  platform::Event next = platform::WaitForEvent();
  EXPECT_EQ(next.kind, platform::EventKind::kCloseRequest);
  EXPECT_EQ(next.window, other);
  platform::CloseGadgetWindow(other);
}

// Wine's log-on accepts any name but its token cannot be impersonated: the
// log-on must report that as a failure, whatever the name or domain.
TEST_F(LoginTest, WineTokensCannotBeImpersonated) {
  struct {
    std::string user, domain, password;
  } cases[] = {{CurrentUserName(), ".", ""}, {CurrentUserName(), "", "secret"}, {"Administrator", ".", "x"},
               {"nobody-at-all", "ELSEWHERE", "x"}};
  for (const auto& c : cases) {
    uintptr_t token = platform::LogOnUser(c.user.c_str(), c.domain.c_str(), c.password.c_str());
    EXPECT_NE(token, 0u) << c.user << ": Wine hands out a token to anyone";
    if (token) platform::CloseToken(token);
    EXPECT_EQ(LogOnAndImpersonate(c.user.c_str(), c.domain.c_str(), c.password.c_str()), 0u) << c.user;
    EXPECT_FALSE(IsImpersonating()) << c.user;
  }
}

// A later failed log-on keeps the last good one; a new one replaces it and
// its token is closed.
TEST_F(LoginTest, KeptLogOnIsTheLastGoodOne) {
  Handle first = LogOnWithRightPassword("first", ".", "right");
  ASSERT_NE(first, 0u);
  KeepLogOn(first);
  KeepLogOn(0);
  EXPECT_EQ(installer.logonToken, first);
  EXPECT_EQ(installer.adminLoggedOn, 1);
  Handle second = LogOnWithRightPassword("second", ".", "right");
  ASSERT_NE(second, 0u);
  KeepLogOn(second);
  EXPECT_EQ(installer.logonToken, second);
  DWORD flags;
  EXPECT_FALSE(GetHandleInformation(reinterpret_cast<HANDLE>(first), &flags)) << "the replaced token is closed";
  EXPECT_TRUE(IsImpersonating());
  EndKeptLogOn();
  EXPECT_FALSE(IsImpersonating());
  EXPECT_EQ(installer.logonToken, 0u);
  EXPECT_FALSE(GetHandleInformation(reinterpret_cast<HANDLE>(second), &flags));
  EXPECT_EQ(installer.adminLoggedOn, 1) << "the uninstall record still tells of the log-on";
  EndKeptLogOn();  // nothing left to end
}

TEST_F(LoginTest, UserWithoutAdministratorRightsIsOfferedTheLogIn) {
  SetAdministratorTest([] { return false; });
  LoginWatcher watcher(std::vector<LoginWatcher::Attempt>{{"someone", "wrong"}});
  EXPECT_TRUE(OfferLogInForRetry()) << "the caller tries once more";
  watcher.Stop();
  SetAdministratorTest(nullptr);
  EXPECT_TRUE(watcher.seen);
  EXPECT_EQ(watcher.boxes.size(), 1u);
  EXPECT_EQ(installer.logonToken, 0u);
  EXPECT_EQ(installer.adminLoggedOn, 0);
}

// A silent installation never waits for a person: the log-in is not offered
// and the failure stays a failure.
TEST_F(LoginTest, NoLogInOfferWhileSilent) {
  SetAdministratorTest([] { return false; });
  SetLogInOffered(false);
  LoginWatcher watcher({});
  EXPECT_FALSE(OfferLogInForRetry());
  watcher.Stop();
  SetLogInOffered(true);
  SetAdministratorTest(nullptr);
  EXPECT_FALSE(watcher.seen);
}

// Wine lets every account open the service manager with full rights, so the
// user counts as an administrator and a failed operation gets no log-in.
TEST_F(LoginTest, WineUserIsAnAdministratorAndGetsNoLogIn) {
  EXPECT_TRUE(IsAdministrator());
  LoginWatcher watcher({});
  EXPECT_FALSE(OfferLogInForRetry());
  watcher.Stop();
  EXPECT_FALSE(watcher.seen);
}

}  // namespace
