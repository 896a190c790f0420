#include "platform/gadgets.h"

#include <windows.h>
#include <commctrl.h>
#include <richedit.h>
#include <shlobj.h>

#include <vector>

#include "platform/runtime.h"

namespace platform {

namespace {

// One gadget of a window, as the window keeps it.
struct Gadget {
  int id = 0;
  HWND handle = nullptr;
  GadgetKind kind = GadgetKind::kLabel;
  int optionGroup = 0;  // options of one group share the number
  GadgetColours colours;
  bool mouseOver = false;    // links
  HANDLE picture = nullptr;  // what a picture gadget shows
  bool pictureIsIcon = false;
};

struct TableFont {
  const FontSpec* spec;  // null for a font made by SetGadgetFont
  HFONT font;
};

struct ColourBrush {
  Colour colour;
  HBRUSH brush;
};

}  // namespace

struct Window {
  HWND handle = nullptr;
  std::vector<Gadget, PlainAllocator<Gadget>> gadgets;            // by id, also those inside panels
  std::vector<TableFont, PlainAllocator<TableFont>> fonts;        // deleted with the window
  std::vector<ColourBrush, PlainAllocator<ColourBrush>> brushes;  // deleted with the window
  int defaultButton = 0;
  HWND lastFocus = nullptr;  // the gadget that had the focus when the window lost the activation
  int optionGroups = 0;
};

namespace {

const char kWindowClass[] = "OmbrixWindow";
const char kPanelClass[] = "OmbrixPanel";

// Events wait here between the window procedure and WaitForEvent. Only one
// thread runs windows, and each message gives at most one event.
constexpr int kQueueSize = 16;
Event queue[kQueueSize];
int queued = 0;

Window* WindowOfHandle(HWND handle) {
  return handle ? reinterpret_cast<Window*>(GetWindowLongPtrA(handle, GWLP_USERDATA)) : nullptr;
}

// The installer's window that a gadget belongs to, also through panels.
Window* WindowOfGadget(HWND gadget) { return WindowOfHandle(GetAncestor(gadget, GA_ROOT)); }

Gadget* FindGadget(Window* window, int id) {
  if (!window) return nullptr;
  for (Gadget& gadget : window->gadgets) {
    if (gadget.id == id) return &gadget;
  }
  return nullptr;
}

Gadget* FindGadgetByHandle(Window* window, HWND handle) {
  if (!window || !handle) return nullptr;
  for (Gadget& gadget : window->gadgets) {
    if (gadget.handle == handle) return &gadget;
  }
  return nullptr;
}

HWND GadgetHandle(Window* window, int id) {
  Gadget* gadget = FindGadget(window, id);
  return gadget ? gadget->handle : nullptr;
}

LRESULT SendToGadget(Window* window, int id, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
  HWND handle = GadgetHandle(window, id);
  return handle ? SendMessageA(handle, message, wParam, lParam) : 0;
}

void Post(EventKind kind, HWND handle, int gadget) {
  if (queued == kQueueSize) return;
  Window* window = WindowOfHandle(handle);
  if (!window) return;
  queue[queued++] = Event{kind, window, gadget};
  // An event may come from a message another program sent (an accessibility
  // tool pressing a button); GetMessage does not return for those, so wake
  // the loop with a posted message of no meaning.
  PostMessageA(handle, WM_NULL, 0, 0);
}

// The event a gadget's notification makes; false for none.
bool EventOfNotification(GadgetKind kind, int code, EventKind* event) {
  switch (kind) {
    case GadgetKind::kButton:
    case GadgetKind::kLink:  // a static's STN_CLICKED is BN_CLICKED
      *event = EventKind::kGadgetPressed;
      return code == BN_CLICKED;
    case GadgetKind::kOption:
      *event = EventKind::kOptionChosen;
      return code == BN_CLICKED;
    case GadgetKind::kCheckBox:
      *event = EventKind::kCheckToggled;
      return code == BN_CLICKED;
    case GadgetKind::kTextField:
      *event = EventKind::kFocusLost;
      return code == EN_KILLFOCUS;
    default:
      return false;
  }
}

void HandleCommand(HWND handle, WPARAM wParam, LPARAM lParam) {
  // Escape in a window with gadgets arrives as the command IDCANCEL.
  if (LOWORD(wParam) == IDCANCEL && lParam == 0) {
    Post(EventKind::kCloseRequest, handle, 0);
    return;
  }
  Gadget* gadget = FindGadgetByHandle(WindowOfHandle(handle), reinterpret_cast<HWND>(lParam));
  EventKind event;
  if (gadget && LOWORD(wParam) == WORD(gadget->id) && EventOfNotification(gadget->kind, HIWORD(wParam), &event)) {
    Post(event, handle, gadget->id);
  }
}

HBRUSH BrushOf(Window* window, Colour colour) {
  for (const ColourBrush& known : window->brushes) {
    if (known.colour == colour) return known.brush;
  }
  HBRUSH brush = CreateSolidBrush(colour);
  if (brush) window->brushes.push_back(ColourBrush{colour, brush});
  return brush;
}

// Answers a gadget's colour request: the system's colours, with the
// background and text colour of its table row in their place.
LRESULT ColourGadget(HWND handle, UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT result = DefWindowProcA(handle, message, wParam, lParam);
  Window* window = WindowOfHandle(handle);
  Gadget* gadget = FindGadgetByHandle(window, reinterpret_cast<HWND>(lParam));
  if (!gadget) return result;
  HDC dc = reinterpret_cast<HDC>(wParam);
  const GadgetColours& colours = gadget->colours;
  if (colours.background != kNoColour) {
    HBRUSH brush = BrushOf(window, colours.background);
    if (brush) {
      SetBkColor(dc, colours.background);
      result = reinterpret_cast<LRESULT>(brush);
    }
  }
  Colour text = gadget->mouseOver && colours.hover != kNoColour ? colours.hover : colours.text;
  if (text != kNoColour) SetTextColor(dc, text);
  return result;
}

LRESULT CALLBACK WindowProcedure(HWND handle, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CLOSE:
      Post(EventKind::kCloseRequest, handle, 0);
      return 0;
    case WM_COMMAND:
      HandleCommand(handle, wParam, lParam);
      return 0;
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
      return ColourGadget(handle, message, wParam, lParam);
    case WM_ACTIVATE: {
      // As a dialog does: the gadget that had the focus gets it back when
      // the user comes back to the window.
      Window* window = WindowOfHandle(handle);
      if (!window) break;
      if (LOWORD(wParam) == WA_INACTIVE) {
        HWND focus = GetFocus();
        if (focus && IsChild(handle, focus)) window->lastFocus = focus;
      } else if (window->lastFocus && IsWindow(window->lastFocus) && IsWindowVisible(window->lastFocus)) {
        SetFocus(window->lastFocus);
        return 0;
      }
      break;
    }
    case DM_GETDEFID: {
      // Asked by the Enter key's handling in WaitForEvent.
      Window* window = WindowOfHandle(handle);
      HWND button = window ? GadgetHandle(window, window->defaultButton) : nullptr;
      if (button && (GetWindowLongA(button, GWL_STYLE) & WS_VISIBLE)) {
        return MAKELRESULT(window->defaultButton, DC_HASDEFID);
      }
      return 0;
    }
  }
  return DefWindowProcA(handle, message, wParam, lParam);
}

// A panel passes what its gadgets tell their parent on to the window, so
// that their events and colours are handled there, and paints its
// background in the colour the window answers for it.
LRESULT CALLBACK PanelProcedure(HWND panel, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND:
    case WM_NOTIFY:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
      return SendMessageA(GetParent(panel), message, wParam, lParam);
    case WM_ERASEBKGND: {
      HDC dc = reinterpret_cast<HDC>(wParam);
      HBRUSH brush = reinterpret_cast<HBRUSH>(
          SendMessageA(GetParent(panel), WM_CTLCOLORSTATIC, wParam, reinterpret_cast<LPARAM>(panel)));
      RECT area;
      GetClientRect(panel, &area);
      FillRect(dc, &area, brush ? brush : GetSysColorBrush(COLOR_BTNFACE));
      return 1;
    }
  }
  return DefWindowProcA(panel, message, wParam, lParam);
}

// The static control's own procedure, which links are subclassed from.
WNDPROC staticProcedure = nullptr;

void SetMouseOver(HWND link, bool over) {
  Gadget* gadget = FindGadgetByHandle(WindowOfGadget(link), link);
  if (!gadget || gadget->mouseOver == over) return;
  gadget->mouseOver = over;
  if (over) {
    TRACKMOUSEEVENT track = {sizeof track, TME_LEAVE, link, 0};
    TrackMouseEvent(&track);
  }
  InvalidateRect(link, nullptr, TRUE);
}

LRESULT CALLBACK LinkProcedure(HWND link, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_SETCURSOR:
      SetCursor(LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_HAND)));
      return TRUE;
    case WM_MOUSEMOVE:
      SetMouseOver(link, true);
      break;
    case WM_MOUSELEAVE:
      SetMouseOver(link, false);
      break;
  }
  return CallWindowProcA(staticProcedure, link, message, wParam, lParam);
}

void MakeLink(HWND link) {
  WNDPROC own =
      reinterpret_cast<WNDPROC>(SetWindowLongPtrA(link, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(LinkProcedure)));
  if (!staticProcedure) staticProcedure = own;
}

// The button control's own procedure, which group boxes are subclassed
// from.
WNDPROC buttonProcedure = nullptr;

// A group box draws only its frame and caption, and the window, which
// clips its gadgets, paints nothing under it: its inside is filled with the
// colour the window answers for it.
LRESULT CALLBACK GroupBoxProcedure(HWND box, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_ERASEBKGND) {
    HDC dc = reinterpret_cast<HDC>(wParam);
    HBRUSH brush = reinterpret_cast<HBRUSH>(
        SendMessageA(GetParent(box), WM_CTLCOLORSTATIC, wParam, reinterpret_cast<LPARAM>(box)));
    RECT area;
    GetClientRect(box, &area);
    FillRect(dc, &area, brush ? brush : GetSysColorBrush(COLOR_BTNFACE));
    return 1;
  }
  return CallWindowProcA(buttonProcedure, box, message, wParam, lParam);
}

void MakeGroupBox(HWND box) {
  WNDPROC own =
      reinterpret_cast<WNDPROC>(SetWindowLongPtrA(box, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(GroupBoxProcedure)));
  if (!buttonProcedure) buttonProcedure = own;
}

bool RegisterOwnClass(const char* name, WNDPROC procedure, HBRUSH background) {
  WNDCLASSEXA windowClass = {};
  windowClass.cbSize = sizeof windowClass;
  windowClass.lpfnWndProc = procedure;
  windowClass.hInstance = GetModuleHandleA(nullptr);
  windowClass.hCursor = LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_ARROW));
  windowClass.hbrBackground = background;
  windowClass.lpszClassName = name;
  return RegisterClassExA(&windowClass) != 0;
}

bool RegisterWindowClass() {
  static bool registered = false;
  if (!registered) {
    registered = RegisterOwnClass(kWindowClass, WindowProcedure, reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1));
  }
  return registered;
}

bool RegisterPanelClass() {
  static bool registered = false;
  if (!registered) registered = RegisterOwnClass(kPanelClass, PanelProcedure, nullptr);
  return registered;
}

// The rich-text control of version 2 comes from the system folder only.
bool LoadRichText() {
  static void* library = nullptr;
  if (!library) library = LoadSystemLibrary("riched20.dll");
  return library != nullptr;
}

// Creates a gadget in the parent and keeps it in the window's list.
Gadget* CreateGadget(Window* window, HWND parent, const char* className, DWORD style, DWORD extendedStyle, int id,
                     int x, int y, int width, int height, const char* text) {
  HWND handle = CreateWindowExA(extendedStyle, className, text, WS_CHILD | style, x, y, width, height, parent,
                                reinterpret_cast<HMENU>(intptr_t(id)), GetModuleHandleA(nullptr), nullptr);
  if (!handle) return nullptr;
  Gadget gadget;
  gadget.id = id;
  gadget.handle = handle;
  window->gadgets.push_back(gadget);
  return &window->gadgets.back();
}

bool AddGadget(Window* window, GadgetKind kind, const char* className, DWORD style, DWORD extendedStyle, int id, int x,
               int y, int width, int height, const Text& text) {
  if (!window) return false;
  Gadget* gadget = CreateGadget(window, window->handle, className, WS_VISIBLE | style, extendedStyle, id, x, y, width,
                                height, text.c_str());
  if (!gadget) return false;
  gadget->kind = kind;
  SendMessageA(gadget->handle, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), FALSE);
  return true;
}

HFONT CreateFontOf(const char* face, int points, bool bold) {
  HDC screen = GetDC(nullptr);
  // The size asked for is the characters' height, not the cell's.
  int height = -MulDiv(points, GetDeviceCaps(screen, LOGPIXELSY), 72);
  ReleaseDC(nullptr, screen);
  return CreateFontA(height, 0, 0, 0, bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET,
                     OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, face);
}

// The window's font for a table font, made the first time it is asked for.
HFONT TableFontOf(Window* window, const FontSpec* spec) {
  if (!spec) return static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
  for (const TableFont& known : window->fonts) {
    if (known.spec == spec) return known.font;
  }
  HFONT font = CreateFontOf(spec->face, spec->points, spec->bold);
  if (font) window->fonts.push_back(TableFont{spec, font});
  return font;
}

DWORD TextAlignment(uint32_t flags) {
  if (flags & kCentred) return SS_CENTER;
  if (flags & kRightAligned) return SS_RIGHT;
  return SS_LEFT;
}

struct ClassAndStyles {
  const char* className;
  DWORD style;
  DWORD extendedStyle;
};

// The control class and styles of a table row, without visibility and group.
ClassAndStyles ClassOf(const GadgetSpec& spec) {
  const uint32_t flags = spec.flags;
  const DWORD readOnly = (flags & kReadOnly) ? ES_READONLY : 0;
  switch (spec.kind) {
    case GadgetKind::kPanel:
      return {kPanelClass, WS_CLIPCHILDREN,
              WS_EX_CONTROLPARENT | ((flags & kStaticEdge) ? DWORD(WS_EX_STATICEDGE) : 0)};
    case GadgetKind::kLabel:
      // Texts are shown as they are: an "&" is no shortcut mark.
      return {"STATIC", TextAlignment(flags) | SS_NOPREFIX, 0};
    case GadgetKind::kPicture:
      // Centred: the gadget keeps its place and size whatever the picture's.
      return {"STATIC", SS_BITMAP | SS_CENTERIMAGE, 0};
    case GadgetKind::kRichText:
      return {RICHEDIT_CLASSA, ES_MULTILINE | ES_AUTOVSCROLL | WS_VSCROLL | WS_HSCROLL | WS_TABSTOP | readOnly,
              WS_EX_CLIENTEDGE};
    case GadgetKind::kOption:
      return {"BUTTON", BS_AUTORADIOBUTTON | WS_TABSTOP, 0};
    case GadgetKind::kCheckBox:
      return {"BUTTON", BS_AUTOCHECKBOX | WS_TABSTOP, 0};
    case GadgetKind::kTextField:
      return {"EDIT", ES_AUTOHSCROLL | WS_TABSTOP | ((flags & kMasked) ? DWORD(ES_PASSWORD) : 0) | readOnly,
              WS_EX_CLIENTEDGE};
    case GadgetKind::kButton:
      return {"BUTTON", ((flags & kDefaultButton) ? DWORD(BS_DEFPUSHBUTTON) : DWORD(BS_PUSHBUTTON)) | WS_TABSTOP, 0};
    case GadgetKind::kListBox:
      // Exactly as high as the table says, not a whole number of lines.
      return {"LISTBOX", WS_VSCROLL | LBS_NOINTEGRALHEIGHT | WS_TABSTOP, WS_EX_CLIENTEDGE};
    case GadgetKind::kProgressBar:
      return {PROGRESS_CLASSA, 0, 0};
    case GadgetKind::kLink:
      return {"STATIC", TextAlignment(flags) | SS_NOTIFY | SS_NOPREFIX, 0};
    case GadgetKind::kSeparator:
      return {"STATIC", SS_ETCHEDHORZ, 0};
    case GadgetKind::kDropDownList:
      return {"COMBOBOX", CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, 0};
    case GadgetKind::kFrame:
      return {"STATIC", SS_LEFT | WS_CLIPSIBLINGS, WS_EX_STATICEDGE};
    case GadgetKind::kTreeView:
      return {WC_TREEVIEWA, TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | TVS_SHOWSELALWAYS | WS_TABSTOP,
              WS_EX_CLIENTEDGE};
    case GadgetKind::kGroupBox:
      // Clipped by its siblings, as a frame is.
      return {"BUTTON", BS_GROUPBOX | WS_CLIPSIBLINGS, 0};
  }
  return {"STATIC", 0, 0};
}

// Options that follow each other in the table with one parent form a group;
// every other gadget but the separator (whose style is exactly a line's)
// ends the one before it.
bool StartsGroup(const GadgetSpec* specs, int index) {
  const GadgetSpec& spec = specs[index];
  if (spec.kind == GadgetKind::kSeparator) return false;
  if (spec.kind != GadgetKind::kOption || index == 0) return true;
  const GadgetSpec& before = specs[index - 1];
  return before.kind != GadgetKind::kOption || before.parent != spec.parent;
}

// What a gadget of a kind needs once it exists.
void FinishGadget(Window* window, Gadget* gadget, const GadgetSpec& spec, bool startsGroup) {
  switch (spec.kind) {
    case GadgetKind::kRichText:
      SendMessageA(gadget->handle, EM_EXLIMITTEXT, 0, 65536);
      // Lines wrap at the view's width, whatever the scroll bars.
      SendMessageA(gadget->handle, EM_SETTARGETDEVICE, 0, 0);
      break;
    case GadgetKind::kProgressBar:
      SendMessageA(gadget->handle, PBM_SETRANGE, 0, MAKELPARAM(0, 100));
      break;
    case GadgetKind::kOption:
      if (startsGroup) ++window->optionGroups;
      gadget->optionGroup = window->optionGroups;
      break;
    case GadgetKind::kLink:
      MakeLink(gadget->handle);
      break;
    case GadgetKind::kGroupBox:
      MakeGroupBox(gadget->handle);
      break;
    case GadgetKind::kButton:
      if (spec.flags & kDefaultButton) window->defaultButton = spec.id;
      break;
    default:
      break;
  }
}

bool AddTableGadget(Window* window, const GadgetSpec* specs, int index, GadgetTextOf textOf) {
  const GadgetSpec& spec = specs[index];
  HWND parent = spec.parent == 0 ? window->handle : GadgetHandle(window, spec.parent);
  if (!parent || spec.id == 0) return false;
  if (spec.kind == GadgetKind::kPanel && !RegisterPanelClass()) return false;
  if (spec.kind == GadgetKind::kRichText && !LoadRichText()) return false;
  HFONT font = TableFontOf(window, spec.font);
  if (!font) return false;
  ClassAndStyles made = ClassOf(spec);
  bool startsGroup = StartsGroup(specs, index);
  DWORD style = made.style | ((spec.flags & kHidden) ? 0 : WS_VISIBLE) | (startsGroup ? WS_GROUP : 0);
  // A picture's window text would name a resource to load.
  Text text = textOf && spec.kind != GadgetKind::kPicture ? textOf(spec.id) : Text();
  Gadget* gadget = CreateGadget(window, parent, made.className, style, made.extendedStyle, spec.id, spec.x, spec.y,
                                spec.width, spec.height, text.c_str());
  if (!gadget) return false;
  gadget->kind = spec.kind;
  gadget->colours = spec.colours;
  SendMessageA(gadget->handle, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  FinishGadget(window, gadget, spec, startsGroup);
  return true;
}

// Puts a loaded picture into a picture gadget; the one it showed before is
// freed.
bool ShowPicture(Window* window, int id, HANDLE picture, bool isIcon) {
  Gadget* gadget = FindGadget(window, id);
  if (!gadget || gadget->kind != GadgetKind::kPicture || !picture) {
    if (picture) isIcon ? DestroyIcon(static_cast<HICON>(picture)) : DeleteObject(picture);
    return false;
  }
  // The static control takes only pictures of the type its style names.
  LONG style = GetWindowLongA(gadget->handle, GWL_STYLE);
  SetWindowLongA(gadget->handle, GWL_STYLE, (style & ~SS_TYPEMASK) | (isIcon ? SS_ICON : SS_BITMAP));
  SendMessageA(gadget->handle, STM_SETIMAGE, isIcon ? IMAGE_ICON : IMAGE_BITMAP, reinterpret_cast<LPARAM>(picture));
  if (gadget->picture) {
    gadget->pictureIsIcon ? DestroyIcon(static_cast<HICON>(gadget->picture)) : DeleteObject(gadget->picture);
  }
  gadget->picture = picture;
  gadget->pictureIsIcon = isIcon;
  return true;
}

bool EndsWithIco(const Text& path) {
  return path.size() >= 4 && lstrcmpiA(path.c_str() + path.size() - 4, ".ico") == 0;
}

bool IsInput(UINT message) {
  return (message >= WM_KEYFIRST && message <= WM_KEYLAST) || (message >= WM_MOUSEFIRST && message <= WM_MOUSELAST) ||
         (message >= WM_NCMOUSEMOVE && message <= WM_NCXBUTTONDBLCLK);
}

// Opens a window owned by owner (may be null): centred over the window
// centreOver (the screen when null) but never left of or above the
// screen's corner, or with its top-left corner at corner when given.
Window* CreateGadgetWindow(HWND owner, const Text& caption, int clientWidth, int clientHeight, uint32_t style,
                           HWND centreOver, const POINT* corner) {
  if (!RegisterWindowClass()) return nullptr;
  const DWORD windowStyle = WS_OVERLAPPED | WS_CAPTION | WS_CLIPCHILDREN | ((style & kSystemMenu) ? WS_SYSMENU : 0);
  RECT frame = {0, 0, clientWidth, clientHeight};
  AdjustWindowRectEx(&frame, windowStyle, FALSE, 0);
  int screenWidth = GetSystemMetrics(SM_CXSCREEN);
  int screenHeight = GetSystemMetrics(SM_CYSCREEN);
  int width = frame.right - frame.left;
  int height = frame.bottom - frame.top;
  if (width > screenWidth) width = screenWidth;
  if (height > screenHeight) height = screenHeight;
  RECT over = {0, 0, screenWidth, screenHeight};
  if (centreOver) GetWindowRect(centreOver, &over);
  int x = over.left + (over.right - over.left - width) / 2;
  int y = over.top + (over.bottom - over.top - height) / 2;
  if (x < 0) x = 0;
  if (y < 0) y = 0;
  if (corner) {
    x = corner->x;
    y = corner->y;
  }
  HWND handle = CreateWindowExA(0, kWindowClass, caption.c_str(), windowStyle, x, y, width, height, owner, nullptr,
                                GetModuleHandleA(nullptr), nullptr);
  if (!handle) return nullptr;
  Window* window = new Window;
  window->handle = handle;
  SetWindowLongPtrA(handle, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(window));
  if (!(style & kStartHidden)) ShowGadgetWindow(window);
  return window;
}

}  // namespace

Window* OpenOwnedGadgetWindow(Window* owner, const Text& caption, int clientWidth, int clientHeight, uint32_t style) {
  HWND ownerHandle = owner ? owner->handle : nullptr;
  return CreateGadgetWindow(ownerHandle, caption, clientWidth, clientHeight, style, ownerHandle, nullptr);
}

Window* OpenGadgetWindowOverActive(Window* owner, const Text& caption, int clientWidth, int clientHeight,
                                   uint32_t style, int x, int y) {
  HWND active = GetActiveWindow();
  POINT corner = {x, y};
  return CreateGadgetWindow(owner ? owner->handle : nullptr, caption, clientWidth, clientHeight, style, active,
                            active ? nullptr : &corner);
}

Window* OpenGadgetWindow(const Text& caption, int clientWidth, int clientHeight, uint32_t style) {
  return OpenOwnedGadgetWindow(nullptr, caption, clientWidth, clientHeight, style);
}

void EnableGadgetWindow(Window* window, bool enabled) {
  if (window) EnableWindow(window->handle, enabled);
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
  for (const TableFont& font : window->fonts) DeleteObject(font.font);
  for (const ColourBrush& brush : window->brushes) DeleteObject(brush.brush);
  for (const Gadget& gadget : window->gadgets) {
    if (!gadget.picture) continue;
    gadget.pictureIsIcon ? DestroyIcon(static_cast<HICON>(gadget.picture)) : DeleteObject(gadget.picture);
  }
  // Events still queued for this window are dropped with it.
  int kept = 0;
  for (int i = 0; i < queued; ++i) {
    if (queue[i].window != window) queue[kept++] = queue[i];
  }
  queued = kept;
  delete window;
}

bool AddGadgets(Window* window, const GadgetSpec* specs, int count, GadgetTextOf textOf) {
  if (!window) return false;
  for (int i = 0; i < count; ++i) {
    if (!AddTableGadget(window, specs, i, textOf)) return false;
  }
  return true;
}

bool AddDropDownList(Window* window, int id, int x, int y, int width, int listHeight) {
  return AddGadget(window, GadgetKind::kDropDownList, "COMBOBOX", CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, 0, id, x,
                   y, width, listHeight, Text());
}

bool AddButton(Window* window, int id, int x, int y, int width, int height, const Text& text, bool isDefault) {
  if (!AddGadget(window, GadgetKind::kButton, "BUTTON", (isDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON) | WS_TABSTOP, 0,
                 id, x, y, width, height, text)) {
    return false;
  }
  if (isDefault) window->defaultButton = id;
  return true;
}

bool AddLabel(Window* window, int id, int x, int y, int width, int height, const Text& text, Alignment alignment) {
  return AddGadget(window, GadgetKind::kLabel, "STATIC", alignment == Alignment::kRight ? SS_RIGHT : SS_LEFT, 0, id, x,
                   y, width, height, text);
}

bool AddTextField(Window* window, int id, int x, int y, int width, int height, bool masked) {
  return AddGadget(window, GadgetKind::kTextField, "EDIT", ES_AUTOHSCROLL | WS_TABSTOP | (masked ? ES_PASSWORD : 0),
                   WS_EX_CLIENTEDGE, id, x, y, width, height, Text());
}

bool AddFrame(Window* window, int id, int x, int y, int width, int height) {
  // Clipped by its siblings, so that it never paints over the gadgets it
  // surrounds.
  return AddGadget(window, GadgetKind::kFrame, "STATIC", SS_LEFT | WS_CLIPSIBLINGS, WS_EX_STATICEDGE, id, x, y, width,
                   height, Text());
}

bool SetGadgetFont(Window* window, int id, const Text& name, int points, bool bold) {
  HWND gadget = GadgetHandle(window, id);
  if (!gadget) return false;
  HFONT font = CreateFontOf(name.c_str(), points, bold);
  if (!font) return false;
  window->fonts.push_back(TableFont{nullptr, font});
  SendMessageA(gadget, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
  return true;
}

void ShowGadget(Window* window, int id, bool shown) {
  HWND gadget = GadgetHandle(window, id);
  if (gadget) ShowWindow(gadget, shown ? SW_SHOW : SW_HIDE);
}

void EnableGadget(Window* window, int id, bool enabled) {
  HWND gadget = GadgetHandle(window, id);
  if (gadget) EnableWindow(gadget, enabled);
}

bool GadgetShown(Window* window, int id) {
  HWND gadget = GadgetHandle(window, id);
  return gadget && (GetWindowLongA(gadget, GWL_STYLE) & WS_VISIBLE);
}

bool GadgetEnabled(Window* window, int id) {
  HWND gadget = GadgetHandle(window, id);
  return gadget && IsWindowEnabled(gadget);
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

void SetGadgetChecked(Window* window, int id, bool checked) {
  SendToGadget(window, id, BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED);
}

bool GadgetChecked(Window* window, int id) { return SendToGadget(window, id, BM_GETCHECK) == BST_CHECKED; }

void SelectOption(Window* window, int id) {
  Gadget* chosen = FindGadget(window, id);
  if (!chosen || chosen->kind != GadgetKind::kOption) return;
  for (const Gadget& gadget : window->gadgets) {
    if (gadget.kind == GadgetKind::kOption && gadget.optionGroup == chosen->optionGroup) {
      SendMessageA(gadget.handle, BM_SETCHECK, gadget.id == id ? BST_CHECKED : BST_UNCHECKED, 0);
    }
  }
}

namespace {

bool IsListBox(Window* window, int id) {
  Gadget* gadget = FindGadget(window, id);
  return gadget && gadget->kind == GadgetKind::kListBox;
}

}  // namespace

void AddListItem(Window* window, int id, const Text& item) {
  SendToGadget(window, id, IsListBox(window, id) ? LB_ADDSTRING : CB_ADDSTRING, 0,
               reinterpret_cast<LPARAM>(item.c_str()));
}

void ReplaceListItem(Window* window, int id, int index, const Text& item) {
  if (index < 0 || index >= ListItemCount(window, id)) return;
  bool listBox = IsListBox(window, id);
  int selected = SelectedListItem(window, id);
  SendToGadget(window, id, listBox ? LB_DELETESTRING : CB_DELETESTRING, WPARAM(index));
  SendToGadget(window, id, listBox ? LB_INSERTSTRING : CB_INSERTSTRING, WPARAM(index),
               reinterpret_cast<LPARAM>(item.c_str()));
  if (selected == index) SelectListItem(window, id, index);
}

int ListItemCount(Window* window, int id) {
  LRESULT count = SendToGadget(window, id, IsListBox(window, id) ? LB_GETCOUNT : CB_GETCOUNT);
  return count < 0 ? 0 : int(count);
}

void ClearList(Window* window, int id) {
  SendToGadget(window, id, IsListBox(window, id) ? LB_RESETCONTENT : CB_RESETCONTENT);
}

void SelectListItem(Window* window, int id, int index) {
  SendToGadget(window, id, IsListBox(window, id) ? LB_SETCURSEL : CB_SETCURSEL, WPARAM(index));
}

int SelectedListItem(Window* window, int id) {
  LRESULT index = SendToGadget(window, id, IsListBox(window, id) ? LB_GETCURSEL : CB_GETCURSEL);
  // Both controls answer -1 (LB_ERR, CB_ERR) for no selection.
  return index < 0 ? -1 : int(index);
}

void SetProgress(Window* window, int id, int percent) {
  SendToGadget(window, id, PBM_SETPOS, WPARAM(percent < 0 ? 0 : percent > 100 ? 100 : percent));
}

void SetDefaultButton(Window* window, int id) {
  if (!window) return;
  HWND before = GadgetHandle(window, window->defaultButton);
  HWND button = GadgetHandle(window, id);
  if (before && before != button) SendMessageA(before, BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
  if (button) SendMessageA(button, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
  window->defaultButton = button ? id : 0;
}

void FocusGadget(Window* window, int id) {
  HWND gadget = GadgetHandle(window, id);
  if (gadget) SetFocus(gadget);
}

bool ShowPictureFile(Window* window, int id, const Text& path) {
  HWND gadget = GadgetHandle(window, id);
  if (!gadget) return false;
  bool isIcon = EndsWithIco(path);
  RECT place;
  GetClientRect(gadget, &place);
  // An icon file may hold several sizes: the one nearest the gadget's.
  HANDLE picture = LoadImageA(nullptr, path.c_str(), isIcon ? IMAGE_ICON : IMAGE_BITMAP, isIcon ? place.right : 0,
                              isIcon ? place.bottom : 0, LR_LOADFROMFILE);
  return ShowPicture(window, id, picture, isIcon);
}

bool ShowResourceIcon(Window* window, int id, int resourceId) {
  HWND gadget = GadgetHandle(window, id);
  if (!gadget) return false;
  RECT place;
  GetClientRect(gadget, &place);
  HANDLE icon =
      LoadImageA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(resourceId), IMAGE_ICON, place.right, place.bottom, 0);
  return ShowPicture(window, id, icon, true);
}

// ---------------------------------------------------------------------------
// Tree views

namespace {

// Each node keeps its depth as its item data. Because a new node's parent is
// the previous node or one of that node's ancestors, the order in which
// nodes were added is the tree's order from top to bottom.

HWND TreeHandle(Window* window, int id) {
  Gadget* gadget = FindGadget(window, id);
  return gadget && gadget->kind == GadgetKind::kTreeView ? gadget->handle : nullptr;
}

HTREEITEM RelatedNode(HWND tree, HTREEITEM node, UINT relation) {
  return reinterpret_cast<HTREEITEM>(SendMessageA(tree, TVM_GETNEXTITEM, relation, reinterpret_cast<LPARAM>(node)));
}

// The node after this one from top to bottom, null after the last.
HTREEITEM NextNode(HWND tree, HTREEITEM node) {
  HTREEITEM child = RelatedNode(tree, node, TVGN_CHILD);
  if (child) return child;
  for (; node; node = RelatedNode(tree, node, TVGN_PARENT)) {
    HTREEITEM sibling = RelatedNode(tree, node, TVGN_NEXT);
    if (sibling) return sibling;
  }
  return nullptr;
}

// The node added last, null in an empty tree.
HTREEITEM LastNode(HWND tree) {
  HTREEITEM node = RelatedNode(tree, nullptr, TVGN_ROOT);
  while (node) {
    while (HTREEITEM sibling = RelatedNode(tree, node, TVGN_NEXT)) node = sibling;
    HTREEITEM child = RelatedNode(tree, node, TVGN_CHILD);
    if (!child) break;
    node = child;
  }
  return node;
}

int DepthOfNode(HWND tree, HTREEITEM node) {
  TVITEMA item = {};
  item.mask = TVIF_HANDLE | TVIF_PARAM;
  item.hItem = node;
  SendMessageA(tree, TVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&item));
  return int(item.lParam);
}

HTREEITEM NodeAt(HWND tree, int index) {
  if (index < 0) return nullptr;
  HTREEITEM node = RelatedNode(tree, nullptr, TVGN_ROOT);
  for (int i = 0; i < index && node; ++i) node = NextNode(tree, node);
  return node;
}

int IndexOfNode(HWND tree, HTREEITEM wanted) {
  int index = 0;
  for (HTREEITEM node = RelatedNode(tree, nullptr, TVGN_ROOT); node; node = NextNode(tree, node), ++index) {
    if (node == wanted) return index;
  }
  return -1;
}

}  // namespace

bool AddTreeNode(Window* window, int id, const Text& text, int depth) {
  HWND tree = TreeHandle(window, id);
  if (!tree) return false;
  HTREEITEM parent = LastNode(tree);
  while (parent && DepthOfNode(tree, parent) >= depth) parent = RelatedNode(tree, parent, TVGN_PARENT);
  TVINSERTSTRUCTA insert = {};
  insert.hParent = parent ? parent : TVI_ROOT;
  insert.hInsertAfter = TVI_LAST;
  insert.item.mask = TVIF_TEXT | TVIF_PARAM;
  insert.item.pszText = const_cast<char*>(text.c_str());
  insert.item.lParam = depth;
  return SendMessageA(tree, TVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&insert)) != 0;
}

int TreeNodeCount(Window* window, int id) {
  HWND tree = TreeHandle(window, id);
  return tree ? int(SendMessageA(tree, TVM_GETCOUNT, 0, 0)) : 0;
}

void SelectTreeNode(Window* window, int id, int index) {
  HWND tree = TreeHandle(window, id);
  if (!tree) return;
  HTREEITEM node = NodeAt(tree, index);
  SendMessageA(tree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(node));
  if (node) SendMessageA(tree, TVM_ENSUREVISIBLE, 0, reinterpret_cast<LPARAM>(node));
}

int SelectedTreeNode(Window* window, int id) {
  HWND tree = TreeHandle(window, id);
  if (!tree) return -1;
  HTREEITEM selected = RelatedNode(tree, nullptr, TVGN_CARET);
  return selected ? IndexOfNode(tree, selected) : -1;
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
    BOOL got = GetMessageA(&message, nullptr, 0, 0);
    if (got <= 0) {
      // A loop around this one ends too.
      if (got == 0) PostQuitMessage(int(message.wParam));
      return Event{EventKind::kQuit, nullptr, 0};
    }
    // Keyboard navigation (Tab, Enter, Escape) inside the installer's windows.
    HWND root = message.hwnd ? GetAncestor(message.hwnd, GA_ROOT) : nullptr;
    if (WindowOfHandle(root) && IsDialogMessageA(root, &message)) continue;
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
}

void DrainEvents() {
  MSG message;
  while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
    if (message.message == WM_QUIT) {
      // Left for the loop that waits for events.
      PostQuitMessage(int(message.wParam));
      break;
    }
    if (!IsInput(message.message)) DispatchMessageA(&message);
  }
  queued = 0;
}

// ---------------------------------------------------------------------------
// Documents and folders

namespace {

// Hands the rich-text view the file's bytes as it asks for them.
DWORD CALLBACK ReadForRichText(DWORD_PTR file, LPBYTE buffer, LONG wanted, LONG* given) {
  DWORD read = 0;
  if (!ReadFile(reinterpret_cast<HANDLE>(file), buffer, DWORD(wanted), &read, nullptr)) {
    *given = 0;
    return 1;  // a failed read ends the stream with an error
  }
  *given = LONG(read);
  return 0;
}

// Opens the folder browser at the start folder once it is shown.
int CALLBACK StartBrowserAt(HWND browser, UINT message, LPARAM, LPARAM startFolder) {
  if (message == BFFM_INITIALIZED && startFolder) SendMessageA(browser, BFFM_SETSELECTIONA, TRUE, startFolder);
  return 0;
}

}  // namespace

bool LoadRichTextFile(Window* window, int id, const Text& path, bool richText) {
  HWND view = GadgetHandle(window, id);
  if (!view) return false;
  HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  EDITSTREAM stream = {reinterpret_cast<DWORD_PTR>(file), 0, ReadForRichText};
  SendMessageA(view, EM_STREAMIN, richText ? SF_RTF : SF_TEXT, reinterpret_cast<LPARAM>(&stream));
  CloseHandle(file);
  return true;
}

bool GadgetHasText(Window* window, int id) {
  HWND gadget = GadgetHandle(window, id);
  return gadget && GetWindowTextLengthA(gadget) > 0;
}

Text BrowseForFolder(Window* owner, const Text& title, const Text& startFolder) {
  // The browser opens at the folder without its trailing backslash, unless
  // that is a drive's root ("C:\").
  Text start = startFolder;
  if (start.size() > 3 && start.back() == '\\') start.pop_back();
  BROWSEINFOA browse = {};
  browse.hwndOwner = owner ? owner->handle : nullptr;
  browse.lpszTitle = title.c_str();
  browse.ulFlags = BIF_NEWDIALOGSTYLE;
  browse.lpfn = StartBrowserAt;
  browse.lParam = reinterpret_cast<LPARAM>(start.c_str());
  if (owner) EnableWindow(owner->handle, FALSE);
  PIDLIST_ABSOLUTE chosen = SHBrowseForFolderA(&browse);
  if (owner) {
    EnableWindow(owner->handle, TRUE);
    SetActiveWindow(owner->handle);
  }
  if (!chosen) return Text();
  char path[MAX_PATH] = {};
  bool found = SHGetPathFromIDListA(chosen, path);
  CoTaskMemFree(chosen);
  if (!found || !path[0]) return Text();
  Text folder = path;
  if (folder.back() != '\\') folder += '\\';
  return folder;
}

}  // namespace platform
