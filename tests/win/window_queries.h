// What the tests of the installer's windows ask of them from the outside,
// as an accessibility tool would.
#pragma once

#include <windows.h>
#include <commctrl.h>

#include <map>
#include <string>

// The common controls' classes (progress bar, tree view) exist once they
// are started, as the installer's start-up does.
inline void StartCommonControls() {
  using InitFunction = BOOL(WINAPI*)(const INITCOMMONCONTROLSEX*);
  auto initialise = reinterpret_cast<InitFunction>(
      reinterpret_cast<void*>(GetProcAddress(LoadLibraryA("comctl32.dll"), "InitCommonControlsEx")));
  INITCOMMONCONTROLSEX classes = {sizeof classes, ICC_WIN95_CLASSES};
  if (initialise) initialise(&classes);
}

// Takes a quit message a test left for the thread, so that the next test's
// loops run.
inline void TakeQuitMessage() {
  MSG message;
  while (PeekMessageA(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
  }
}

// A message to a window that gives up after five seconds instead of
// blocking; -1 then.
inline LRESULT Ask(HWND window, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
  DWORD_PTR result = 0;
  if (!SendMessageTimeoutA(window, message, wParam, lParam, SMTO_ABORTIFHUNG, 5000, &result)) return -1;
  return LRESULT(result);
}

inline std::string TextOf(HWND window) {
  char text[256] = {};
  Ask(window, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text));
  return text;
}

inline std::string ClassOf(HWND window) {
  char name[64] = {};
  GetClassNameA(window, name, sizeof name);
  return name;
}

// A dialog as it shows: its caption, frame and style, and each gadget's
// place (in the dialog's client coordinates), text, class and styles by id.
struct DialogLayout {
  std::string caption;
  RECT client = {};
  RECT window = {};
  LONG style = 0;
  std::map<int, RECT> places;
  std::map<int, std::string> texts;
  std::map<int, std::string> classes;
  std::map<int, LONG> styles;
  std::map<int, LONG> extendedStyles;
  int lastChild = 0;  // the id at the bottom of the gadgets' order
};

inline DialogLayout DialogLayoutOf(HWND dialog) {
  DialogLayout layout;
  layout.caption = TextOf(dialog);
  GetClientRect(dialog, &layout.client);
  GetWindowRect(dialog, &layout.window);
  layout.style = GetWindowLongA(dialog, GWL_STYLE);
  for (HWND gadget = GetWindow(dialog, GW_CHILD); gadget; gadget = GetWindow(gadget, GW_HWNDNEXT)) {
    int id = GetDlgCtrlID(gadget);
    RECT place;
    GetWindowRect(gadget, &place);
    MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&place), 2);
    layout.places[id] = place;
    layout.texts[id] = TextOf(gadget);
    layout.classes[id] = ClassOf(gadget);
    layout.styles[id] = GetWindowLongA(gadget, GWL_STYLE);
    layout.extendedStyles[id] = GetWindowLongA(gadget, GWL_EXSTYLE);
    layout.lastChild = id;
  }
  return layout;
}
