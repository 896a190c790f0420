#include "platform/gadgets.h"

#include <windows.h>

#include <vector>

namespace platform {

struct Window {
  HWND handle = nullptr;
  std::vector<HFONT, PlainAllocator<HFONT>> fonts;  // made for the gadgets, deleted with the window
};

namespace {

const char kWindowClass[] = "OmbrixWindow";

// Events wait here between the window procedure and WaitForEvent. Only one
// thread runs windows, and each message gives at most one event.
constexpr int kQueueSize = 16;
Event queue[kQueueSize];
int queued = 0;

void Post(EventKind kind, HWND handle, int gadget) {
  if (queued == kQueueSize) return;
  Window* window = reinterpret_cast<Window*>(GetWindowLongPtrA(handle, GWLP_USERDATA));
  if (!window) return;
  queue[queued++] = Event{kind, window, gadget};
  // An event may come from a message another program sent (an accessibility
  // tool pressing a button); GetMessage does not return for those, so wake
  // the loop with a posted message of no meaning.
  PostMessageA(handle, WM_NULL, 0, 0);
}

LRESULT CALLBACK WindowProcedure(HWND handle, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CLOSE:
      Post(EventKind::kCloseRequest, handle, 0);
      return 0;
    case WM_COMMAND:
      // Escape in a window with gadgets arrives as the command IDCANCEL.
      if (LOWORD(wParam) == IDCANCEL && lParam == 0) {
        Post(EventKind::kCloseRequest, handle, 0);
      } else if (HIWORD(wParam) == BN_CLICKED && lParam != 0) {
        Post(EventKind::kGadgetPressed, handle, LOWORD(wParam));
      }
      return 0;
  }
  return DefWindowProcA(handle, message, wParam, lParam);
}

bool RegisterWindowClass() {
  static bool registered = false;
  if (registered) return true;
  WNDCLASSEXA windowClass = {};
  windowClass.cbSize = sizeof windowClass;
  windowClass.lpfnWndProc = WindowProcedure;
  windowClass.hInstance = GetModuleHandleA(nullptr);
  windowClass.hCursor = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  windowClass.lpszClassName = kWindowClass;
  registered = RegisterClassExA(&windowClass) != 0;
  return registered;
}

HWND GadgetHandle(Window* window, int id) { return window ? GetDlgItem(window->handle, id) : nullptr; }

bool AddGadget(Window* window, const char* className, DWORD style, DWORD extendedStyle, int id, int x, int y,
               int width, int height, const Text& text) {
  if (!window) return false;
  HWND gadget =
      CreateWindowExA(extendedStyle, className, text.c_str(), WS_CHILD | WS_VISIBLE | style, x, y, width, height,
                      window->handle, reinterpret_cast<HMENU>(intptr_t(id)), GetModuleHandleA(nullptr), nullptr);
  if (!gadget) return false;
  SendMessageA(gadget, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), FALSE);
  return true;
}

}  // namespace

Window* OpenGadgetWindow(const Text& caption, int clientWidth, int clientHeight, uint32_t style) {
  if (!RegisterWindowClass()) return nullptr;
  const DWORD windowStyle = WS_OVERLAPPED | WS_CAPTION | WS_CLIPCHILDREN | ((style & kSystemMenu) ? WS_SYSMENU : 0);
  RECT frame = {0, 0, clientWidth, clientHeight};
  AdjustWindowRectEx(&frame, windowStyle, FALSE, 0);
  int width = frame.right - frame.left;
  int height = frame.bottom - frame.top;
  int x = (GetSystemMetrics(SM_CXSCREEN) - width) / 2;
  int y = (GetSystemMetrics(SM_CYSCREEN) - height) / 2;
  HWND handle = CreateWindowExA(0, kWindowClass, caption.c_str(), windowStyle, x, y, width, height, nullptr,
                                nullptr, GetModuleHandleA(nullptr), nullptr);
  if (!handle) return nullptr;
  Window* window = new Window;
  window->handle = handle;
  SetWindowLongPtrA(handle, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(window));
  if (!(style & kStartHidden)) ShowGadgetWindow(window);
  return window;
}

void ShowGadgetWindow(Window* window) {
  if (!window) return;
  ShowWindow(window->handle, SW_SHOW);
  SetForegroundWindow(window->handle);
}

void CloseGadgetWindow(Window* window) {
  if (!window) return;
  SetWindowLongPtrA(window->handle, GWLP_USERDATA, 0);
  DestroyWindow(window->handle);
  for (HFONT font : window->fonts) DeleteObject(font);
  // Events still queued for this window are dropped with it.
  int kept = 0;
  for (int i = 0; i < queued; ++i) {
    if (queue[i].window != window) queue[kept++] = queue[i];
  }
  queued = kept;
  delete window;
}

bool AddDropDownList(Window* window, int id, int x, int y, int width, int listHeight) {
  return AddGadget(window, "COMBOBOX", CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, 0, id, x, y, width,
                   listHeight, Text());
}

bool AddButton(Window* window, int id, int x, int y, int width, int height, const Text& text, bool isDefault) {
  return AddGadget(window, "BUTTON", (isDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON) | WS_TABSTOP, 0, id, x, y,
                   width, height, text);
}

bool AddLabel(Window* window, int id, int x, int y, int width, int height, const Text& text, Alignment alignment) {
  return AddGadget(window, "STATIC", alignment == Alignment::kRight ? SS_RIGHT : SS_LEFT, 0, id, x, y, width, height,
                   text);
}

bool AddTextField(Window* window, int id, int x, int y, int width, int height, bool masked) {
  return AddGadget(window, "EDIT", ES_AUTOHSCROLL | WS_TABSTOP | (masked ? ES_PASSWORD : 0), WS_EX_CLIENTEDGE, id, x,
                   y, width, height, Text());
}

bool AddFrame(Window* window, int id, int x, int y, int width, int height) {
  // Clipped by its siblings, so that it never paints over the gadgets it
  // surrounds.
  return AddGadget(window, "STATIC", SS_LEFT | WS_CLIPSIBLINGS, WS_EX_STATICEDGE, id, x, y, width, height, Text());
}

bool SetGadgetFont(Window* window, int id, const Text& name, int points, bool bold) {
  HWND gadget = GadgetHandle(window, id);
  if (!gadget) return false;
  HDC screen = GetDC(nullptr);
  int height = -MulDiv(points, GetDeviceCaps(screen, LOGPIXELSY), 72);
  ReleaseDC(nullptr, screen);
  HFONT font = CreateFontA(height, 0, 0, 0, bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                           OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE,
                           name.c_str());
  if (!font) return false;
  window->fonts.push_back(font);
  SendMessageA(gadget, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
  return true;
}

Text GadgetText(Window* window, int id) {
  Text text;
  ReadGadgetText(window, id, &text);
  return text;
}

void ReadGadgetText(Window* window, int id, Text* text) {
  text->clear();
  HWND gadget = GadgetHandle(window, id);
  if (!gadget) return;
  int length = GetWindowTextLengthA(gadget);
  if (length <= 0) return;
  // The length may be more than the characters read (it can count for a
  // wider code page), never less.
  text->assign(size_t(length), '\0');
  text->resize(size_t(GetWindowTextA(gadget, &(*text)[0], length + 1)));
}

void SetGadgetText(Window* window, int id, const Text& text) {
  HWND gadget = GadgetHandle(window, id);
  if (gadget) SetWindowTextA(gadget, text.c_str());
}

void EraseGadgetText(Window* window, int id) {
  HWND gadget = GadgetHandle(window, id);
  if (!gadget) return;
  // The field writes a new text of the same length into the memory of the
  // old one.
  int length = GetWindowTextLengthA(gadget);
  if (length > 0) SetWindowTextA(gadget, Text(size_t(length), ' ').c_str());
  SetWindowTextA(gadget, "");
  SendMessageA(gadget, EM_EMPTYUNDOBUFFER, 0, 0);
}

void AddListItem(Window* window, int id, const Text& item) {
  SendMessageA(GadgetHandle(window, id), CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(item.c_str()));
}

void SelectListItem(Window* window, int id, int index) {
  SendMessageA(GadgetHandle(window, id), CB_SETCURSEL, WPARAM(index), 0);
}

int SelectedListItem(Window* window, int id) {
  LRESULT index = SendMessageA(GadgetHandle(window, id), CB_GETCURSEL, 0, 0);
  return index == CB_ERR ? -1 : int(index);
}

Event WaitForEvent() {
  for (;;) {
    if (queued > 0) {
      Event event = queue[0];
      for (int i = 1; i < queued; ++i) queue[i - 1] = queue[i];
      --queued;
      return event;
    }
    MSG message;
    if (GetMessageA(&message, nullptr, 0, 0) <= 0) return Event{EventKind::kQuit, nullptr, 0};
    // Keyboard navigation (Tab, Enter, Escape) inside the installer's windows.
    HWND root = message.hwnd ? GetAncestor(message.hwnd, GA_ROOT) : nullptr;
    if (root && GetWindowLongPtrA(root, GWLP_USERDATA) && IsDialogMessageA(root, &message)) continue;
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
}

}  // namespace platform
