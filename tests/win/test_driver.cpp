// Test helper: drives another program's windows from outside, as an
// accessibility tool would, one step after the other:
//
//   --desktop NAME        (first) work on the windows of that desktop, such as
//                         Wine's virtual desktop of "explorer /desktop=NAME"
//   --timeout SECONDS     limit of every waiting step after it (default 20)
//   window CAPTION        wait for a visible top-level window captioned exactly
//                         CAPTION (any class, any process) and select it
//   click ID              press the button ID of the selected window
//   text ID | caption     print the control's text, or the window's caption
//   wait-text ID TEXT     wait until the control's text is TEXT
//   visible ID            print 1 or 0
//   enabled ID            print 1 or 0 ("enabled window": the window itself)
//   checked ID            print the button's check state (0, 1 or 2)
//   set-text ID TEXT      set the control's text (edit fields)
//   focus ID              click into the control, as the mouse does, so that
//                         it takes the keyboard focus (and another loses it)
//   key ID KEY            press a key (return, tab, escape, space) in the
//                         control
//   focused               print the id of the control with the keyboard focus
//                         in the selected window (0 for none)
//   items ID              print the items of a list box, one per line
//   close                 ask the selected window to close (WM_CLOSE)
//   gone                  wait until the selected window is gone or hidden
//   none CAPTION SECONDS  fail if a visible window captioned CAPTION shows up
//                         within SECONDS
//   controls              print "ID<TAB>CLASS<TAB>VISIBLE<TAB>TEXT" for each
//                         child control, line breaks in TEXT as \r and \n
//   sleep MS
//
// Steps that act (click, focus, key, set-text, close) return once the program
// has handled what they caused.
//
// A control is looked for among all descendants of the selected window by
// its id (decimal or 0x..., compared as the 16 bits a dialog keeps, so -1 and
// 65535 are the same); a visible one wins over hidden ones. Control steps wait
// for the control to exist, click also for it to be visible and enabled.
//
// Printed text is UTF-8 with LF line ends; a control text's own CR LF line
// breaks are printed as LF. On the first step that fails, a message goes to
// stderr and the exit code is 1; a malformed command line exits with 2.
#include <windows.h>
#include <shellapi.h>

#include <cstdlib>
#include <cwchar>
#include <string>
#include <vector>

namespace {

// Output --------------------------------------------------------------------

std::string Utf8(const std::wstring& text) {
  if (text.empty()) return std::string();
  int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), (int)text.size(), nullptr, 0, nullptr, nullptr);
  std::string out(size, '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.data(), (int)text.size(), &out[0], size, nullptr, nullptr);
  return out;
}

void Write(DWORD which, const std::wstring& text) {
  HANDLE handle = GetStdHandle(which);
  DWORD mode = 0, written = 0;
  if (GetConsoleMode(handle, &mode)) {
    WriteConsoleW(handle, text.data(), (DWORD)text.size(), &written, nullptr);
  } else {
    std::string bytes = Utf8(text);
    WriteFile(handle, bytes.data(), (DWORD)bytes.size(), &written, nullptr);
  }
}

void PrintLine(const std::wstring& text) { Write(STD_OUTPUT_HANDLE, text + L"\n"); }

std::wstring WithoutCarriageReturns(const std::wstring& text) {
  std::wstring out;
  for (size_t i = 0; i < text.size(); ++i)
    if (!(text[i] == L'\r' && i + 1 < text.size() && text[i + 1] == L'\n')) out += text[i];
  return out;
}

std::wstring OnOneLine(const std::wstring& text) {
  std::wstring out;
  for (wchar_t c : text) out += c == L'\r' ? L"\\r" : c == L'\n' ? L"\\n" : std::wstring(1, c);
  return out;
}

// Time ----------------------------------------------------------------------

class Deadline {
 public:
  explicit Deadline(DWORD ms) : start_(GetTickCount()), ms_(ms) {}
  bool Passed() const { return GetTickCount() - start_ >= ms_; }
  DWORD Left() const {
    DWORD spent = GetTickCount() - start_;
    return spent >= ms_ ? 1 : ms_ - spent;
  }

 private:
  DWORD start_, ms_;
};

// Waits while handling the messages sent to this thread (click callbacks).
void Pause(DWORD ms) {
  Deadline deadline(ms);
  do {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
    MsgWaitForMultipleObjects(0, nullptr, FALSE, deadline.Left(), QS_ALLINPUT);
  } while (!deadline.Passed());
}

// Windows -------------------------------------------------------------------

std::wstring Caption(HWND window) {
  int length = GetWindowTextLengthW(window);
  std::vector<wchar_t> buffer(length + 2);
  int copied = GetWindowTextW(window, buffer.data(), (int)buffer.size());
  return std::wstring(buffer.data(), copied);
}

BOOL CALLBACK Collect(HWND window, LPARAM list) {
  reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
  return TRUE;
}

// Top-level windows, topmost first.
std::vector<HWND> VisibleTopWindows() {
  std::vector<HWND> all, visible;
  EnumWindows(Collect, reinterpret_cast<LPARAM>(&all));
  for (HWND window : all)
    if (IsWindowVisible(window)) visible.push_back(window);
  return visible;
}

// The topmost visible window with that caption, or null.
HWND FindVisible(const std::wstring& caption) {
  for (HWND window : VisibleTopWindows())
    if (Caption(window) == caption) return window;
  return nullptr;
}

std::wstring ClassOf(HWND window) {
  wchar_t name[256];
  int length = GetClassNameW(window, name, 256);
  return std::wstring(name, length > 0 ? length : 0);
}

bool Send(HWND window, UINT message, WPARAM wParam, LPARAM lParam, DWORD timeoutMs, DWORD_PTR* result) {
  DWORD_PTR ignored = 0;
  return SendMessageTimeoutW(window, message, wParam, lParam, SMTO_NORMAL, timeoutMs, result ? result : &ignored) != 0;
}

// The text through WM_GETTEXT, which reaches into other processes.
bool TextOf(HWND window, DWORD timeoutMs, std::wstring* text) {
  DWORD_PTR length = 0;
  if (!Send(window, WM_GETTEXTLENGTH, 0, 0, timeoutMs, &length)) return false;
  for (size_t size = length + 64;; size *= 2) {
    std::vector<wchar_t> buffer(size);
    DWORD_PTR copied = 0;
    if (!Send(window, WM_GETTEXT, size, reinterpret_cast<LPARAM>(buffer.data()), timeoutMs, &copied)) return false;
    if (copied + 1 < size) {
      *text = std::wstring(buffer.data(), copied);
      return true;
    }
  }
}

int ControlId(HWND control) { return GetDlgCtrlID(control) & 0xFFFF; }

std::vector<HWND> Descendants(HWND parent) {
  std::vector<HWND> found;
  EnumChildWindows(parent, Collect, reinterpret_cast<LPARAM>(&found));
  return found;
}

HWND FindControl(HWND parent, int id) {
  HWND hidden = nullptr;
  for (HWND control : Descendants(parent)) {
    if (ControlId(control) != (id & 0xFFFF)) continue;
    if (IsWindowVisible(control)) return control;
    if (!hidden) hidden = control;
  }
  return hidden;
}

// Steps ---------------------------------------------------------------------

struct Step {
  std::wstring name;
  std::vector<std::wstring> args;
};

// Step names and how many arguments each takes.
const struct {
  const wchar_t* name;
  int args;
} kSteps[] = {
    {L"--timeout", 1}, {L"window", 1},  {L"click", 1},  {L"text", 1},     {L"wait-text", 2},
    {L"visible", 1},   {L"enabled", 1}, {L"checked", 1}, {L"set-text", 2}, {L"close", 0},
    {L"gone", 0},      {L"none", 2},    {L"controls", 0}, {L"sleep", 1},
    {L"focus", 1},     {L"key", 2},     {L"focused", 0},  {L"items", 1},
    {L"--desktop", 1},
};

// The keys that "key" presses.
const struct {
  const wchar_t* name;
  WPARAM key;
} kKeys[] = {{L"return", VK_RETURN}, {L"tab", VK_TAB}, {L"escape", VK_ESCAPE}, {L"space", VK_SPACE}};

bool ParseNumber(const std::wstring& text, long* value) {
  if (text.empty()) return false;
  wchar_t* end = nullptr;
  *value = std::wcstol(text.c_str(), &end, 0);
  return *end == 0;
}

bool ParseSeconds(const std::wstring& text, DWORD* ms) {
  wchar_t* end = nullptr;
  double seconds = std::wcstod(text.c_str(), &end);
  if (text.empty() || *end != 0 || seconds < 0) return false;
  *ms = (DWORD)(seconds * 1000 + 0.5);
  return true;
}

volatile LONG clicksDone = 0;

VOID CALLBACK ClickDone(HWND, UINT, ULONG_PTR, LRESULT) { InterlockedIncrement(&clicksDone); }

class Driver {
 public:
  // Runs one step; on failure returns false with *error set.
  bool Run(const Step& step, std::wstring* error) {
    error_ = error;
    const std::wstring& name = step.name;
    const std::vector<std::wstring>& args = step.args;
    if (name == L"--desktop") return Fail(L"--desktop comes first");
    if (name == L"--timeout") {
      if (!ParseSeconds(args[0], &timeoutMs_)) return Fail(L"not a number of seconds: " + args[0]);
      return true;
    }
    if (name == L"sleep") {
      long ms = 0;
      if (!ParseNumber(args[0], &ms) || ms < 0) return Fail(L"not a number of milliseconds: " + args[0]);
      Pause((DWORD)ms);
      return true;
    }
    if (name == L"window") return SelectWindow(args[0]);
    if (name == L"none") return NoWindow(args[0], args[1]);
    if (!window_) return Fail(L"no window selected");
    if (name == L"gone") return Gone();
    if (name == L"close") {
      if (!PostMessageW(window_, WM_CLOSE, 0, 0)) return Fail(L"the window is gone");
      Settle();
      return true;
    }
    if (name == L"controls") return Controls();
    if (name == L"enabled" && args[0] == L"window") return PrintLine(IsWindowEnabled(window_) ? L"1" : L"0"), true;
    if (name == L"focused") return Focused();
    if (name == L"text" && args[0] == L"caption") {
      std::wstring text;
      if (!TextOf(window_, timeoutMs_, &text)) return Fail(L"the window does not answer");
      PrintLine(WithoutCarriageReturns(text));
      return true;
    }

    long id = 0;
    if (!ParseNumber(args[0], &id)) return Fail(L"not a control id: " + args[0]);
    Deadline deadline(timeoutMs_);
    HWND control = WaitForControl((int)id, name == L"click", deadline);
    if (!control) return false;
    // Let whatever was sent before (a click) be handled first.
    if (!Send(control, WM_NULL, 0, 0, deadline.Left(), nullptr)) return Fail(L"the window does not answer");

    if (name == L"click") {
      LONG before = clicksDone;
      if (!SendMessageCallbackW(control, BM_CLICK, 0, 0, ClickDone, 0)) return Fail(L"the control is gone");
      // The press usually is handled at once. If it opened a modal box or
      // started something long, go on: messages sent later queue behind it.
      for (Deadline handled(500); clicksDone == before && !handled.Passed();) Pause(10);
      Settle();
      return true;
    }
    if (name == L"focus") {
      PostMessageW(control, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2));
      PostMessageW(control, WM_LBUTTONUP, 0, MAKELPARAM(2, 2));
      Settle();
      return true;
    }
    if (name == L"key") return Key(control, args[1]);
    if (name == L"items") return Items(control, deadline);
    if (name == L"visible") return PrintLine(IsWindowVisible(control) ? L"1" : L"0"), true;
    if (name == L"enabled") return PrintLine(IsWindowEnabled(control) ? L"1" : L"0"), true;
    if (name == L"checked") {
      DWORD_PTR state = 0;
      if (!Send(control, BM_GETCHECK, 0, 0, deadline.Left(), &state)) return Fail(L"the control does not answer");
      PrintLine(std::to_wstring((long)state));
      return true;
    }
    if (name == L"set-text") {
      DWORD_PTR done = 0;
      if (!Send(control, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(args[1].c_str()), deadline.Left(), &done) || !done)
        return Fail(L"the control did not take the text");
      Settle();
      return true;
    }
    std::wstring text;
    if (name == L"text") {
      if (!TextOf(control, deadline.Left(), &text)) return Fail(L"the control does not answer");
      PrintLine(WithoutCarriageReturns(text));
      return true;
    }
    // wait-text
    for (;;) {
      if (!TextOf(control, deadline.Left(), &text)) return Fail(L"the control does not answer");
      if (text == args[1]) return true;
      if (deadline.Passed())
        return Fail(L"the text is still \"" + OnOneLine(text) + L"\" after " + Seconds(timeoutMs_));
      Pause(50);
    }
  }

 private:
  bool Fail(const std::wstring& message) {
    *error_ = message;
    return false;
  }

  // Waits until the program has acted on what the step did. Programs that
  // queue an event for their own loop act on it after the message that
  // raised it: a message sent now may be answered while they still take
  // their posted messages; rounds a little apart are answered only once
  // they have handled the event and wait again (or pump messages in a
  // dialog or a long step). A window that went away has nothing more to do.
  void Settle() {
    for (int round = 0; round < 3 && IsWindow(window_); ++round) {
      Send(window_, WM_NULL, 0, 0, 5000, nullptr);
      Pause(30);
    }
  }

  // Posts the key's press and release to the control: the program's own
  // message loop handles them as typed keys.
  bool Key(HWND control, const std::wstring& keyName) {
    for (const auto& key : kKeys) {
      if (keyName != key.name) continue;
      UINT scan = MapVirtualKeyW(UINT(key.key), 0);
      PostMessageW(control, WM_KEYDOWN, key.key, LPARAM(1 | scan << 16));
      if (key.key == VK_SPACE) PostMessageW(control, WM_CHAR, L' ', LPARAM(1 | scan << 16));
      PostMessageW(control, WM_KEYUP, key.key, LPARAM(1 | scan << 16 | 3u << 30));
      Settle();
      return true;
    }
    return Fail(L"no such key: " + keyName);
  }

  bool Focused() {
    GUITHREADINFO info = {};
    info.cbSize = sizeof info;
    if (!GetGUIThreadInfo(GetWindowThreadProcessId(window_, nullptr), &info)) return Fail(L"no thread information");
    PrintLine(std::to_wstring(info.hwndFocus ? ControlId(info.hwndFocus) : 0));
    return true;
  }

  bool Items(HWND list, const Deadline& deadline) {
    DWORD_PTR count = 0;
    if (!Send(list, LB_GETCOUNT, 0, 0, deadline.Left(), &count) || LONG_PTR(count) < 0)
      return Fail(L"the control is no list box");
    for (DWORD_PTR i = 0; i < count; ++i) {
      DWORD_PTR length = 0;
      if (!Send(list, LB_GETTEXTLEN, i, 0, deadline.Left(), &length)) return Fail(L"the list does not answer");
      std::vector<wchar_t> item(length + 1);
      if (!Send(list, LB_GETTEXT, i, reinterpret_cast<LPARAM>(item.data()), deadline.Left(), nullptr))
        return Fail(L"the list does not answer");
      PrintLine(item.data());
    }
    return true;
  }

  static std::wstring Seconds(DWORD ms) {
    wchar_t text[32];
    swprintf(text, 32, L"%g s", ms / 1000.0);
    return text;
  }

  bool SelectWindow(const std::wstring& caption) {
    for (Deadline deadline(timeoutMs_);; Pause(50)) {
      window_ = FindVisible(caption);
      if (window_) {
        Settle();  // the program may still be finishing the window it showed
        return true;
      }
      if (deadline.Passed()) break;
    }
    std::wstring seen;
    for (HWND window : VisibleTopWindows()) seen += L"\n  \"" + OnOneLine(Caption(window)) + L"\" (" + ClassOf(window) + L")";
    return Fail(L"no visible window appeared within " + Seconds(timeoutMs_) + L"; visible windows:" +
                (seen.empty() ? L" none" : seen));
  }

  bool NoWindow(const std::wstring& caption, const std::wstring& secondsText) {
    DWORD ms = 0;
    if (!ParseSeconds(secondsText, &ms)) return Fail(L"not a number of seconds: " + secondsText);
    for (Deadline deadline(ms);; Pause(50)) {
      if (FindVisible(caption)) return Fail(L"the window is shown");
      if (deadline.Passed()) return true;
    }
  }

  bool Gone() {
    for (Deadline deadline(timeoutMs_);; Pause(50)) {
      if (!IsWindow(window_) || !IsWindowVisible(window_)) return true;
      if (deadline.Passed()) return Fail(L"the window is still shown after " + Seconds(timeoutMs_));
    }
  }

  HWND WaitForControl(int id, bool usable, const Deadline& deadline) {
    for (;; Pause(50)) {
      if (!IsWindow(window_)) return Fail(L"the selected window is gone"), nullptr;
      HWND control = FindControl(window_, id);
      bool ready = control && (!usable || (IsWindowVisible(control) && IsWindowEnabled(control)));
      if (ready) return control;
      if (deadline.Passed()) {
        if (!control) return Fail(L"no control with this id"), nullptr;
        return Fail(IsWindowVisible(control) ? L"the control stays disabled" : L"the control stays hidden"), nullptr;
      }
    }
  }

  bool Controls() {
    for (HWND control : Descendants(window_)) {
      std::wstring text;
      if (!TextOf(control, timeoutMs_, &text)) text = L"<no answer>";
      PrintLine(std::to_wstring(ControlId(control)) + L"\t" + ClassOf(control) + L"\t" +
                (IsWindowVisible(control) ? L"1" : L"0") + L"\t" + OnOneLine(text));
    }
    return true;
  }

  DWORD timeoutMs_ = 20000;
  HWND window_ = nullptr;
  std::wstring* error_ = nullptr;
};

std::wstring Describe(const Step& step) {
  std::wstring text = step.name;
  for (const std::wstring& arg : step.args) text += L" \"" + OnOneLine(arg) + L"\"";
  return text;
}

}  // namespace

int main() {
  int argc = 0;
  wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
  std::vector<Step> steps;
  for (int i = 1; i < argc;) {
    Step step;
    step.name = argv[i++];
    int count = -1;
    for (const auto& known : kSteps)
      if (step.name == known.name) count = known.args;
    if (count < 0 || i + count > argc) {
      Write(STD_ERROR_HANDLE, L"test_driver: " + std::wstring(count < 0 ? L"unknown step " : L"missing arguments for ") +
                                  step.name + L"\n");
      return 2;
    }
    step.args.assign(argv + i, argv + i + count);
    i += count;
    steps.push_back(step);
  }
  LocalFree(argv);

  if (!steps.empty() && steps[0].name == L"--desktop") {
    // The desktop may still be on its way: wait for it up to 20 s.
    HDESK desktop = nullptr;
    for (Deadline deadline(20000); !desktop && !deadline.Passed(); Pause(100)) {
      desktop = OpenDesktopW(steps[0].args[0].c_str(), 0, FALSE, GENERIC_ALL);
    }
    if (!desktop || !SetThreadDesktop(desktop)) {
      Write(STD_ERROR_HANDLE, L"test_driver: no desktop " + steps[0].args[0] + L"\n");
      return 1;
    }
    steps.erase(steps.begin());
  }

  Driver driver;
  for (size_t i = 0; i < steps.size(); ++i) {
    std::wstring error;
    if (!driver.Run(steps[i], &error)) {
      Write(STD_ERROR_HANDLE,
            L"test_driver: step " + std::to_wstring(i + 1) + L" (" + Describe(steps[i]) + L") failed: " + error + L"\n");
      return 1;
    }
  }
  return 0;
}
