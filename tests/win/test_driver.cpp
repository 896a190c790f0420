// Test helper: drives another program's windows from outside, as an
// accessibility tool would, one step after the other:
//
//   --timeout SECONDS     limit of every waiting step after it (default 20)
//   window CAPTION        wait for a visible top-level window captioned exactly
//                         CAPTION (any class, any process) and select it
//   click ID              press the button ID of the selected window
//   text ID | caption     print the control's text, or the window's caption
//   wait-text ID TEXT     wait until the control's text is TEXT
//   visible ID            print 1 or 0
//   enabled ID            print 1 or 0
//   checked ID            print the button's check state (0, 1 or 2)
//   set-text ID TEXT      set the control's text (edit fields)
//   close                 ask the selected window to close (WM_CLOSE)
//   gone                  wait until the selected window is gone or hidden
//   none CAPTION SECONDS  fail if a visible window captioned CAPTION shows up
//                         within SECONDS
//   controls              print "ID<TAB>CLASS<TAB>VISIBLE<TAB>TEXT" for each
//                         child control, line breaks in TEXT as \r and \n
//   sleep MS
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
};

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
      return true;
    }
    if (name == L"controls") return Controls();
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
      return true;
    }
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

  static std::wstring Seconds(DWORD ms) {
    wchar_t text[32];
    swprintf(text, 32, L"%g s", ms / 1000.0);
    return text;
  }

  bool SelectWindow(const std::wstring& caption) {
    for (Deadline deadline(timeoutMs_);; Pause(50)) {
      window_ = FindVisible(caption);
      if (window_) return true;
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
