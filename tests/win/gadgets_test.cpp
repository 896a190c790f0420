// The gadget layer against the real controls under Wine: a window built from
// one table with a gadget of every kind, looked at as a user or an
// accessibility tool sees it; the events a user's clicks and keys give; the
// drain; nested loops and the quit message; waiting for a program that
// sends a message to the window.
#include <windows.h>
#include <commctrl.h>
#include <tlhelp32.h>

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "actions/helper_programs.h"
#include "platform/files.h"
#include "platform/gadgets.h"
#include "temp_folder.h"
#include "window_queries.h"
#include "window_watcher.h"

namespace {

using platform::GadgetKind;
using platform::GadgetSpec;

constexpr char kCaption[] = " Gadget test";

enum : int {
  kWhitePanel = 10,
  kTitle,
  kRunBox,
  kNote,
  kSidePicture = 20,
  kHiddenPanel = 30,
  kHiddenButton,
  kEdgePanel = 40,
  kField,
  kPassword,
  kPanelButton,
  kYes,
  kNo,
  kOptionFrame,
  kView,
  kSteps,
  kProgress,
  kLink = 50,
  kBack,
  kNext,
  kLanguages,
  kSeparator,
};

const platform::FontSpec kBigBold = {"Arial", 12, true};
const platform::FontSpec kText = {"Arial", 9, false};
const platform::FontSpec kSmallBold = {"Arial", 8, true};
constexpr platform::Colour kLinkHover = platform::Rgb(0, 64, 128);

// One gadget of every kind, some inside panels, one panel white and one with
// an edge, as the wizard's table will be written.
const GadgetSpec kTable[] = {
    {kWhitePanel, GadgetKind::kPanel, 0, 130, 0, 350, 120, nullptr, {platform::kWhite}},
    {kTitle, GadgetKind::kLabel, kWhitePanel, 10, 10, 330, 40, &kBigBold, {platform::kWhite}, platform::kCentred},
    {kRunBox, GadgetKind::kCheckBox, kWhitePanel, 10, 60, 330, 15, &kText, {platform::kWhite, platform::kBlack}},
    {kNote, GadgetKind::kLabel, kWhitePanel, 10, 85, 330, 15, &kText, {platform::kWhite}, platform::kRightAligned},
    {kSidePicture, GadgetKind::kPicture, 0, 0, 0, 130, 120},
    {kHiddenPanel, GadgetKind::kPanel, 0, 0, 120, 480, 180, nullptr, {}, platform::kStaticEdge | platform::kHidden},
    {kHiddenButton, GadgetKind::kButton, kHiddenPanel, 10, 10, 65, 22},
    {kEdgePanel, GadgetKind::kPanel, 0, 0, 120, 480, 180, nullptr, {}, platform::kStaticEdge},
    {kField, GadgetKind::kTextField, kEdgePanel, 10, 10, 300, 20},
    {kPassword, GadgetKind::kTextField, kEdgePanel, 10, 35, 300, 20, nullptr, {}, platform::kMasked},
    {kPanelButton, GadgetKind::kButton, kEdgePanel, 315, 10, 65, 20},
    {kYes, GadgetKind::kOption, kEdgePanel, 10, 62, 200, 15, &kText},
    {kNo, GadgetKind::kOption, kEdgePanel, 10, 79, 200, 15, &kText},
    {kOptionFrame, GadgetKind::kFrame, kEdgePanel, 5, 59, 210, 38},
    {kView, GadgetKind::kRichText, kEdgePanel, 220, 60, 245, 50, nullptr, {}, platform::kReadOnly},
    {kSteps, GadgetKind::kListBox, kEdgePanel, 10, 100, 200, 60},
    {kProgress, GadgetKind::kProgressBar, kEdgePanel, 220, 120, 245, 20},
    {kLink, GadgetKind::kLink, 0, 10, 310, 230, 15, &kSmallBold, {platform::kNoColour, platform::kBlack, kLinkHover}},
    {kBack, GadgetKind::kButton, 0, 250, 307, 65, 22, nullptr, {}, platform::kHidden},
    {kNext, GadgetKind::kButton, 0, 320, 307, 65, 22, nullptr, {}, platform::kDefaultButton},
    {kLanguages, GadgetKind::kDropDownList, 0, 390, 307, 85, 100},
    {kSeparator, GadgetKind::kSeparator, 0, 0, 300, 483, 2},
};
constexpr int kTableSize = int(sizeof kTable / sizeof kTable[0]);

Text TextOf(int id) {
  switch (id) {
    case kTitle:
      return "Welcome to the installation of\n'Viewer'";
    case kRunBox:
      return "Start program after closing Ombrix.";
    case kNote:
      return "Required disk space: 1.2 MB";
    case kHiddenButton:
      return "Hidden";
    case kField:
      return "C:\\Program Files\\Viewer";
    case kPanelButton:
      return "Change";
    case kYes:
      return "I accept the agreement";
    case kNo:
      return "I do not accept the agreement";
    case kView:
      return "Licence text.";
    case kLink:
      return "http://www.example.org/";
    case kBack:
      return "< Back";
    case kNext:
      return "Next >";
    default:
      return Text();
  }
}

// A gadget anywhere in the window, found by id as a tool finds it.
struct Search {
  int id;
  HWND found;
};

BOOL CALLBACK CompareId(HWND child, LPARAM data) {
  auto* search = reinterpret_cast<Search*>(data);
  if (GetDlgCtrlID(child) != search->id) return TRUE;
  search->found = child;
  return FALSE;
}

HWND Descendant(HWND window, int id) {
  Search search = {id, nullptr};
  EnumChildWindows(window, CompareId, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

// A window class's name in lower case: the system compares them so.
std::string LowerClassOf(HWND window) {
  std::string text = ClassOf(window);
  for (char& c : text) c = char(tolower(static_cast<unsigned char>(c)));
  return text;
}

RECT PlaceInParent(HWND gadget) {
  RECT place;
  GetWindowRect(gadget, &place);
  MapWindowPoints(nullptr, GetParent(gadget), reinterpret_cast<POINT*>(&place), 2);
  return place;
}

COLORREF BrushColour(LRESULT brush) {
  LOGBRUSH description = {};
  if (!GetObjectA(reinterpret_cast<HBRUSH>(brush), sizeof description, &description)) return CLR_INVALID;
  return description.lbColor;
}

// What a gadget's parent answers to its colour request: the brush's colour,
// and the text and background colours left on the device context.
struct ColourAnswer {
  COLORREF brush, text, background;
};

ColourAnswer AskColours(HWND gadget, UINT message) {
  HDC dc = CreateCompatibleDC(nullptr);
  SetTextColor(dc, RGB(1, 2, 3));
  SetBkColor(dc, RGB(4, 5, 6));
  LRESULT brush =
      SendMessageA(GetParent(gadget), message, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(gadget));
  ColourAnswer answer = {BrushColour(brush), GetTextColor(dc), GetBkColor(dc)};
  DeleteDC(dc);
  return answer;
}

struct EventSeen {
  platform::EventKind kind;
  int gadget;
  bool operator==(const EventSeen& other) const { return kind == other.kind && gadget == other.gadget; }
};

std::ostream& operator<<(std::ostream& out, const EventSeen& event) {
  return out << "{kind " << int(event.kind) << ", gadget " << event.gadget << "}";
}

// Fails the test instead of letting it hang: unless stopped first, it does
// its rescue after the time, and again every half second until stopped.
class Watchdog {
 public:
  template <class Rescue>
  Watchdog(DWORD milliseconds, Rescue rescue) : milliseconds_(milliseconds), rescue_(rescue) {
    stop_ = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    thread_ = CreateThread(nullptr, 0, Run, this, 0, nullptr);
  }
  ~Watchdog() {
    SetEvent(stop_);
    WaitForSingleObject(thread_, INFINITE);
    CloseHandle(thread_);
    CloseHandle(stop_);
  }
  volatile bool fired = false;

 private:
  static DWORD WINAPI Run(void* self) {
    auto* dog = static_cast<Watchdog*>(self);
    for (DWORD wait = dog->milliseconds_; WaitForSingleObject(dog->stop_, wait) == WAIT_TIMEOUT; wait = 500) {
      dog->fired = true;
      dog->rescue_();
    }
    return 0;
  }
  DWORD milliseconds_;
  std::function<void()> rescue_;
  HANDLE stop_, thread_;
};

class GadgetsTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { StartCommonControls(); }
  void SetUp() override {
    window_ = platform::OpenGadgetWindow(kCaption, 480, 335, platform::kStartHidden);
    ASSERT_NE(window_, nullptr);
    handle_ = FindWindowA(nullptr, kCaption);
    ASSERT_NE(handle_, nullptr);
    ASSERT_TRUE(platform::AddGadgets(window_, kTable, kTableSize, TextOf));
  }
  void TearDown() override {
    platform::CloseGadgetWindow(window_);
    TakeQuitMessage();
  }
  HWND Gadget(int id) { return Descendant(handle_, id); }

  platform::Window* window_ = nullptr;
  HWND handle_ = nullptr;
};

// What must hold of each kind: class, style bits set and clear (SS_ and BS_
// types compared as a whole), extended style bits set.
struct Expected {
  int id;
  const char* className;
  DWORD styleSet, styleClear, typeMask, type, extendedSet;
};

TEST_F(GadgetsTest, TableGivesTheControlsTheTableDescribes) {
  RECT client;
  GetClientRect(handle_, &client);
  EXPECT_EQ(client.right, 480);
  EXPECT_EQ(client.bottom, 335);
  EXPECT_EQ(GetDlgItem(handle_, kField), nullptr) << "a panel's gadget is no child of the window";

  const Expected expected[] = {
      {kWhitePanel, "ombrixpanel", WS_CLIPCHILDREN, 0, 0, 0, WS_EX_CONTROLPARENT},
      {kTitle, "static", 0, 0, SS_TYPEMASK, SS_CENTER, 0},
      {kRunBox, "button", WS_TABSTOP, 0, BS_TYPEMASK, BS_AUTOCHECKBOX, 0},
      {kNote, "static", 0, 0, SS_TYPEMASK, SS_RIGHT, 0},
      {kSidePicture, "static", 0, WS_TABSTOP, SS_TYPEMASK, SS_BITMAP, 0},
      {kHiddenPanel, "ombrixpanel", 0, 0, 0, 0, WS_EX_CONTROLPARENT | WS_EX_STATICEDGE},
      {kEdgePanel, "ombrixpanel", 0, 0, 0, 0, WS_EX_CONTROLPARENT | WS_EX_STATICEDGE},
      {kField, "edit", WS_TABSTOP, ES_PASSWORD | ES_MULTILINE, 0, 0, WS_EX_CLIENTEDGE},
      {kPassword, "edit", WS_TABSTOP | ES_PASSWORD, 0, 0, 0, WS_EX_CLIENTEDGE},
      {kPanelButton, "button", WS_TABSTOP | WS_GROUP, 0, BS_TYPEMASK, BS_PUSHBUTTON, 0},
      {kYes, "button", WS_TABSTOP | WS_GROUP, 0, BS_TYPEMASK, BS_AUTORADIOBUTTON, 0},
      {kNo, "button", WS_TABSTOP, WS_GROUP, BS_TYPEMASK, BS_AUTORADIOBUTTON, 0},
      {kOptionFrame, "static", 0, 0, 0, 0, WS_EX_STATICEDGE},
      {kView, "richedit20a", ES_MULTILINE | ES_READONLY | WS_TABSTOP, 0, 0, 0, WS_EX_CLIENTEDGE},
      {kSteps, "listbox", WS_TABSTOP, LBS_MULTIPLESEL | LBS_EXTENDEDSEL, 0, 0, WS_EX_CLIENTEDGE},
      {kProgress, "msctls_progress32", 0, 0, 0, 0, 0},
      {kLink, "static", SS_NOTIFY, WS_TABSTOP, SS_TYPEMASK, SS_LEFT, 0},
      {kBack, "button", 0, 0, BS_TYPEMASK, BS_PUSHBUTTON, 0},
      {kNext, "button", WS_TABSTOP, 0, BS_TYPEMASK, BS_DEFPUSHBUTTON, 0},
      {kLanguages, "combobox", WS_TABSTOP | CBS_DROPDOWNLIST, 0, 0, 0, 0},
  };
  for (const Expected& e : expected) {
    SCOPED_TRACE(e.id);
    HWND gadget = Gadget(e.id);
    ASSERT_NE(gadget, nullptr);
    EXPECT_EQ(LowerClassOf(gadget), e.className);
    DWORD style = GetWindowLongA(gadget, GWL_STYLE);
    EXPECT_EQ(style & e.styleSet, e.styleSet);
    EXPECT_EQ(style & e.styleClear, 0u);
    EXPECT_EQ(style & e.typeMask, e.type);
    EXPECT_EQ(DWORD(GetWindowLongA(gadget, GWL_EXSTYLE)) & e.extendedSet, e.extendedSet);
  }
  // The separator is a plain etched line and nothing else.
  EXPECT_EQ(DWORD(GetWindowLongA(Gadget(kSeparator), GWL_STYLE)), 0x50000010u);

  // Place relative to the parent, visibility and texts as the table says.
  for (const GadgetSpec& spec : kTable) {
    SCOPED_TRACE(spec.id);
    HWND gadget = Gadget(spec.id);
    ASSERT_NE(gadget, nullptr);
    EXPECT_EQ(GetParent(gadget), spec.parent ? Gadget(spec.parent) : handle_);
    RECT place = PlaceInParent(gadget);
    EXPECT_EQ(place.left, spec.x);
    EXPECT_EQ(place.top, spec.y);
    // A closed drop-down list is lower than its opened list; the separator
    // control puts an edge of its own around its line.
    if (spec.kind != GadgetKind::kDropDownList) {
      EXPECT_EQ(place.bottom - place.top, spec.height);
    }
    if (spec.kind == GadgetKind::kSeparator) {
      RECT line;
      GetClientRect(gadget, &line);
      EXPECT_EQ(line.right, spec.width);
    } else {
      EXPECT_EQ(place.right - place.left, spec.width);
    }
    bool hidden = spec.flags & platform::kHidden;
    EXPECT_EQ(platform::GadgetShown(window_, spec.id), !hidden);
    EXPECT_EQ(bool(GetWindowLongA(gadget, GWL_STYLE) & WS_VISIBLE), !hidden);
    if (spec.kind != GadgetKind::kRichText) {
      EXPECT_EQ(platform::GadgetText(window_, spec.id), TextOf(spec.id));
    }
  }
  EXPECT_EQ(SendMessageA(Gadget(kView), EM_GETLIMITTEXT, 0, 0), 65536);
  // The view and the list show their scroll bars once their content needs
  // them; the view wraps long lines at its width rather than scrolling
  // sideways.
  Text lines;
  for (int i = 0; i < 30; ++i) {
    lines += "A line of the licence " + Text(i % 3 ? "" : std::string(200, 'w').c_str()) + "\r\n";
    platform::AddListItem(window_, kSteps, "step");
  }
  platform::SetGadgetText(window_, kView, lines);
  EXPECT_EQ(GetWindowLongA(Gadget(kView), GWL_STYLE) & WS_VSCROLL, WS_VSCROLL);
  EXPECT_GT(SendMessageA(Gadget(kView), EM_GETLINECOUNT, 0, 0), 40) << "the long lines wrap";
  EXPECT_EQ(GetWindowLongA(Gadget(kSteps), GWL_STYLE) & WS_VSCROLL, WS_VSCROLL);
  EXPECT_EQ(SendMessageA(Gadget(kProgress), PBM_GETRANGE, TRUE, 0), 0);
  EXPECT_EQ(SendMessageA(Gadget(kProgress), PBM_GETRANGE, FALSE, 0), 100);
}

TEST_F(GadgetsTest, FontsAreAskedForByCharacterHeightAndMadeOncePerWindow) {
  HDC screen = GetDC(nullptr);
  int dpi = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  struct {
    int id;
    const platform::FontSpec* font;
  } cases[] = {{kTitle, &kBigBold}, {kRunBox, &kText}, {kLink, &kSmallBold}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    HFONT font = reinterpret_cast<HFONT>(SendMessageA(Gadget(c.id), WM_GETFONT, 0, 0));
    LOGFONTA description = {};
    ASSERT_TRUE(GetObjectA(font, sizeof description, &description));
    EXPECT_EQ(description.lfHeight, -MulDiv(c.font->points, dpi, 72));
    EXPECT_EQ(description.lfWeight, c.font->bold ? FW_BOLD : FW_NORMAL);
    EXPECT_STREQ(description.lfFaceName, c.font->face);
    EXPECT_FALSE(description.lfUnderline);
  }
  EXPECT_EQ(SendMessageA(Gadget(kRunBox), WM_GETFONT, 0, 0), SendMessageA(Gadget(kYes), WM_GETFONT, 0, 0))
      << "one font for every gadget of a table font";
  EXPECT_EQ(HGDIOBJ(SendMessageA(Gadget(kField), WM_GETFONT, 0, 0)), GetStockObject(DEFAULT_GUI_FONT));
}

TEST_F(GadgetsTest, ColoursAnsweredForTheGadgetsOfTheTable) {
  const COLORREF white = RGB(255, 255, 255), black = RGB(0, 0, 0), face = GetSysColor(COLOR_BTNFACE);
  // White panel and label: a white brush and background, the text left to
  // the system.
  for (int id : {kWhitePanel, kTitle, kNote}) {
    SCOPED_TRACE(id);
    ColourAnswer answer = AskColours(Gadget(id), WM_CTLCOLORSTATIC);
    EXPECT_EQ(answer.brush, white);
    EXPECT_EQ(answer.background, white);
    EXPECT_EQ(answer.text, GetSysColor(COLOR_WINDOWTEXT));
  }
  // The check box is black on white, whichever request its drawing uses.
  for (UINT message : {WM_CTLCOLORSTATIC, WM_CTLCOLORBTN}) {
    ColourAnswer answer = AskColours(Gadget(kRunBox), message);
    EXPECT_EQ(answer.brush, white);
    EXPECT_EQ(answer.background, white);
    EXPECT_EQ(answer.text, black);
  }
  // Gadgets without colours of their own get the system's.
  EXPECT_EQ(AskColours(Gadget(kEdgePanel), WM_CTLCOLORSTATIC).brush, face);
  EXPECT_EQ(AskColours(Gadget(kYes), WM_CTLCOLORSTATIC).brush, face);
  EXPECT_EQ(AskColours(Gadget(kField), WM_CTLCOLOREDIT).brush, GetSysColor(COLOR_WINDOW));

  // The link: black on the window's face colour, its hover colour while the
  // mouse is over it, and the hand cursor.
  HWND link = Gadget(kLink);
  ColourAnswer resting = AskColours(link, WM_CTLCOLORSTATIC);
  EXPECT_EQ(resting.text, black);
  EXPECT_EQ(resting.brush, face);
  SendMessageA(link, WM_MOUSEMOVE, 0, MAKELPARAM(3, 3));
  EXPECT_EQ(AskColours(link, WM_CTLCOLORSTATIC).text, kLinkHover);
  SendMessageA(link, WM_MOUSELEAVE, 0, 0);
  EXPECT_EQ(AskColours(link, WM_CTLCOLORSTATIC).text, black);
  EXPECT_TRUE(SendMessageA(link, WM_SETCURSOR, reinterpret_cast<WPARAM>(link), MAKELPARAM(HTCLIENT, WM_MOUSEMOVE)));
  EXPECT_EQ(GetCursor(), LoadCursorA(nullptr, reinterpret_cast<LPCSTR>(IDC_HAND)));
}

TEST_F(GadgetsTest, OperationsReachGadgetsInsidePanels) {
  using namespace platform;
  // Shown and enabled: the gadget's own state.
  ShowGadget(window_, kBack, true);
  EXPECT_TRUE(GadgetShown(window_, kBack));
  ShowGadget(window_, kEdgePanel, false);
  EXPECT_FALSE(GadgetShown(window_, kEdgePanel));
  EXPECT_TRUE(GadgetShown(window_, kField)) << "its panel is hidden, not the field";
  EnableGadget(window_, kNext, false);
  EXPECT_FALSE(GadgetEnabled(window_, kNext));
  EXPECT_FALSE(IsWindowEnabled(Gadget(kNext)));
  EnableGadget(window_, kNext, true);
  EXPECT_TRUE(GadgetEnabled(window_, kNext));

  SetGadgetText(window_, kField, "D:\\Apps\\Viewer");
  EXPECT_EQ(GadgetText(window_, kField), "D:\\Apps\\Viewer");

  SetGadgetChecked(window_, kRunBox, true);
  EXPECT_TRUE(GadgetChecked(window_, kRunBox));
  SetGadgetChecked(window_, kRunBox, false);
  EXPECT_FALSE(GadgetChecked(window_, kRunBox));
  SelectOption(window_, kYes);
  EXPECT_TRUE(GadgetChecked(window_, kYes));
  SelectOption(window_, kNo);
  EXPECT_TRUE(GadgetChecked(window_, kNo));
  EXPECT_FALSE(GadgetChecked(window_, kYes)) << "one option of a group at a time";
  SelectOption(window_, kRunBox);  // no option: nothing happens
  EXPECT_FALSE(GadgetChecked(window_, kRunBox));

  for (const char* line : {"Viewer  -  Version 1.0", "", "", "Copy Program Files ....."}) {
    AddListItem(window_, kSteps, line);
  }
  ReplaceListItem(window_, kSteps, 3, "Copy Program Files   -->   *** Completed ***");
  ReplaceListItem(window_, kSteps, 4, "beyond the end");  // ignored
  ASSERT_EQ(ListItemCount(window_, kSteps), 4);
  char line[128] = {};
  SendMessageA(Gadget(kSteps), LB_GETTEXT, 3, reinterpret_cast<LPARAM>(line));
  EXPECT_STREQ(line, "Copy Program Files   -->   *** Completed ***");
  SendMessageA(Gadget(kSteps), LB_GETTEXT, 0, reinterpret_cast<LPARAM>(line));
  EXPECT_STREQ(line, "Viewer  -  Version 1.0");
  SelectListItem(window_, kSteps, 2);
  EXPECT_EQ(SelectedListItem(window_, kSteps), 2);
  ClearList(window_, kSteps);
  EXPECT_EQ(ListItemCount(window_, kSteps), 0);
  EXPECT_EQ(SelectedListItem(window_, kSteps), -1);
  // The drop-down list answers the same functions.
  AddListItem(window_, kLanguages, "Deutsch");
  AddListItem(window_, kLanguages, "English");
  ReplaceListItem(window_, kLanguages, 0, "Francais");
  SelectListItem(window_, kLanguages, 0);
  EXPECT_EQ(ListItemCount(window_, kLanguages), 2);
  EXPECT_EQ(GadgetText(window_, kLanguages), "Francais");

  SetProgress(window_, kProgress, 40);
  EXPECT_EQ(SendMessageA(Gadget(kProgress), PBM_GETPOS, 0, 0), 40);
  SetProgress(window_, kProgress, 250);
  EXPECT_EQ(SendMessageA(Gadget(kProgress), PBM_GETPOS, 0, 0), 100);

  // The default button moves; a hidden one is not the Enter key's.
  EXPECT_EQ(SendMessageA(handle_, DM_GETDEFID, 0, 0), MAKELRESULT(kNext, DC_HASDEFID));
  SetDefaultButton(window_, kBack);
  EXPECT_EQ(GetWindowLongA(Gadget(kNext), GWL_STYLE) & BS_TYPEMASK, BS_PUSHBUTTON);
  EXPECT_EQ(GetWindowLongA(Gadget(kBack), GWL_STYLE) & BS_TYPEMASK, BS_DEFPUSHBUTTON);
  EXPECT_EQ(SendMessageA(handle_, DM_GETDEFID, 0, 0), MAKELRESULT(kBack, DC_HASDEFID));
  ShowGadget(window_, kBack, false);
  EXPECT_EQ(HIWORD(SendMessageA(handle_, DM_GETDEFID, 0, 0)), 0);

  ShowGadget(window_, kEdgePanel, true);
  ShowGadgetWindow(window_);
  FocusGadget(window_, kPassword);
  EXPECT_EQ(GetFocus(), Gadget(kPassword));
}

// A 24-bit bitmap file of that size, all one colour.
std::vector<uint8_t> BitmapFile(int width, int height) {
  int rowBytes = (width * 3 + 3) & ~3;
  BITMAPFILEHEADER file = {};
  BITMAPINFOHEADER info = {};
  file.bfType = 0x4D42;
  file.bfOffBits = sizeof file + sizeof info;
  file.bfSize = file.bfOffBits + rowBytes * height;
  info.biSize = sizeof info;
  info.biWidth = width;
  info.biHeight = height;
  info.biPlanes = 1;
  info.biBitCount = 24;
  std::vector<uint8_t> bytes(file.bfSize, 0x80);
  std::memcpy(bytes.data(), &file, sizeof file);
  std::memcpy(bytes.data() + sizeof file, &info, sizeof info);
  return bytes;
}

// An icon file with one 32 x 32 picture of 32 bits.
std::vector<uint8_t> IconFile() {
  const int size = 32, pixelBytes = size * size * 4, maskBytes = size * 4;
  BITMAPINFOHEADER info = {};
  info.biSize = sizeof info;
  info.biWidth = size;
  info.biHeight = size * 2;  // the colours and the mask
  info.biPlanes = 1;
  info.biBitCount = 32;
  const uint32_t imageBytes = sizeof info + pixelBytes + maskBytes;
  // The icon directory: one icon of 32 x 32 pixels, 1 plane, 32 bits, and
  // where its picture is.
  const uint8_t directory[] = {0, 0, 1, 0, 1, 0, size, size, 0, 0, 1, 0, 32, 0};
  std::vector<uint8_t> bytes(directory, directory + sizeof directory);
  for (uint32_t value : {imageBytes, uint32_t(6 + 16)}) {
    for (int shift = 0; shift < 32; shift += 8) bytes.push_back(uint8_t(value >> shift));
  }
  size_t start = bytes.size();
  bytes.resize(start + imageBytes, 0);
  std::memcpy(bytes.data() + start, &info, sizeof info);
  for (int i = 0; i < size * size; ++i) bytes[start + sizeof info + i * 4 + 3] = 0xFF;  // opaque
  return bytes;
}

TEST_F(GadgetsTest, PicturesFromFilesAndResources) {
  TempFolder folder;
  WriteFileBytes(folder.path() / "splash.bmp", BitmapFile(130, 120));
  WriteFileBytes(folder.path() / "header.ico", IconFile());
  WriteFileBytes(folder.path() / "broken.bmp", BytesOf("no picture"));
  HWND picture = Gadget(kSidePicture);

  EXPECT_TRUE(platform::ShowPictureFile(window_, kSidePicture, folder.Path("splash.bmp")));
  EXPECT_NE(SendMessageA(picture, STM_GETIMAGE, IMAGE_BITMAP, 0), 0);
  EXPECT_EQ(GetWindowLongA(picture, GWL_STYLE) & SS_TYPEMASK, SS_BITMAP);
  // Whatever does not load leaves the picture as it was.
  EXPECT_FALSE(platform::ShowPictureFile(window_, kSidePicture, folder.Path("broken.bmp")));
  EXPECT_FALSE(platform::ShowPictureFile(window_, kSidePicture, folder.Path("missing.bmp")));
  EXPECT_FALSE(platform::ShowPictureFile(window_, 999, folder.Path("splash.bmp")));
  EXPECT_FALSE(platform::ShowPictureFile(window_, kTitle, folder.Path("splash.bmp"))) << "no picture gadget";
  EXPECT_NE(SendMessageA(picture, STM_GETIMAGE, IMAGE_BITMAP, 0), 0);

  EXPECT_TRUE(platform::ShowPictureFile(window_, kSidePicture, folder.Path("header.ico")));
  EXPECT_NE(SendMessageA(picture, STM_GETIMAGE, IMAGE_ICON, 0), 0);
  // The test program carries the installer's icon (stored as PNG) as
  // resource 1, and no other.
  EXPECT_TRUE(platform::ShowResourceIcon(window_, kSidePicture, 1));
  EXPECT_NE(SendMessageA(picture, STM_GETIMAGE, IMAGE_ICON, 0), 0);
  EXPECT_FALSE(platform::ShowResourceIcon(window_, kSidePicture, 2));
  EXPECT_FALSE(platform::ShowResourceIcon(window_, 999, 1));

  RECT place = PlaceInParent(picture);
  EXPECT_EQ(place.right - place.left, 130) << "pictures are not scaled, nor is the gadget";
  EXPECT_EQ(place.bottom - place.top, 120);
}

TEST(GadgetTable, GadgetsThatCannotBeMadeFailTheTable) {
  platform::Window* window = platform::OpenGadgetWindow(" Failing table", 100, 100, platform::kStartHidden);
  ASSERT_NE(window, nullptr);
  const GadgetSpec laterParent[] = {{2, GadgetKind::kLabel, 3, 0, 0, 10, 10}, {3, GadgetKind::kPanel, 0, 0, 0, 50, 50}};
  const GadgetSpec noId[] = {{0, GadgetKind::kButton, 0, 0, 0, 10, 10}};
  const GadgetSpec good[] = {{4, GadgetKind::kButton, 0, 0, 0, 10, 10}};
  EXPECT_FALSE(platform::AddGadgets(window, laterParent, 2, nullptr));
  EXPECT_FALSE(platform::AddGadgets(window, noId, 1, nullptr));
  EXPECT_TRUE(platform::AddGadgets(window, good, 1, nullptr));
  EXPECT_EQ(platform::GadgetText(window, 4), "");
  EXPECT_FALSE(platform::AddGadgets(nullptr, good, 1, nullptr));
  platform::CloseGadgetWindow(window);
}

// Acts on the test window from a second thread as a user: keys and clicks,
// all posted, so that they are handled in this order.
class UserActions : public WindowWatcher {
 public:
  UserActions() { Start(); }
  ~UserActions() override { Stop(); }

 private:
  void Watch() override {
    HWND window = WaitForWindow(kCaption);
    if (!window) return;
    auto key = [](HWND to, WPARAM key) { PostMessageA(to, WM_KEYDOWN, key, 1); };
    key(Descendant(window, kRunBox), VK_TAB);  // into the next panel's field
    key(Descendant(window, kField), VK_TAB);   // out of the field
    PostMessageA(Descendant(window, kPanelButton), BM_CLICK, 0, 0);
    PostMessageA(Descendant(window, kRunBox), BM_CLICK, 0, 0);
    PostMessageA(Descendant(window, kNo), BM_CLICK, 0, 0);
    PostMessageA(Descendant(window, kLink), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2));
    PostMessageA(Descendant(window, kLink), WM_LBUTTONUP, 0, MAKELPARAM(2, 2));
    key(Descendant(window, kNo), VK_RETURN);
    key(Descendant(window, kNo), VK_ESCAPE);
  }
};

TEST_F(GadgetsTest, UserActionsGiveTheirEventsInOrder) {
  using platform::EventKind;
  platform::ShowGadgetWindow(window_);
  platform::FocusGadget(window_, kRunBox);
  std::vector<EventSeen> seen;
  HWND focusAfterTabs = nullptr;
  {
    UserActions user;
    for (;;) {
      platform::Event event = platform::WaitForEvent();
      if (event.kind == EventKind::kQuit) break;
      EXPECT_EQ(event.window, window_);
      if (seen.empty()) focusAfterTabs = GetFocus();
      seen.push_back({event.kind, event.gadget});
      if (event.kind == EventKind::kCloseRequest) break;
    }
    user.Stop();
    ASSERT_FALSE(user.gaveUp);
  }
  const std::vector<EventSeen> expected = {
      {EventKind::kFocusLost, kField},            // Tab out of the field
      {EventKind::kFocusLost, kPassword},         // the click takes the focus first
      {EventKind::kGadgetPressed, kPanelButton},  // a button inside a panel
      {EventKind::kCheckToggled, kRunBox},
      {EventKind::kOptionChosen, kNo},
      {EventKind::kGadgetPressed, kLink},
      {EventKind::kGadgetPressed, kNext},  // Enter presses the default button
      {EventKind::kCloseRequest, 0},       // Escape
  };
  EXPECT_EQ(seen, expected);
  // Tab went from the white panel past the hidden one into the field of the
  // other (else the field could not have lost the focus), and on to the next.
  EXPECT_EQ(focusAfterTabs, Gadget(kPassword));
  EXPECT_TRUE(platform::GadgetChecked(window_, kRunBox));
  EXPECT_TRUE(platform::GadgetChecked(window_, kNo));
  EXPECT_FALSE(platform::GadgetChecked(window_, kYes));
}

TEST_F(GadgetsTest, DrainRepaintsButDropsInputAndEvents) {
  platform::ShowGadgetWindow(window_);
  HWND box = Gadget(kRunBox);
  auto click = [](HWND gadget) {
    PostMessageA(gadget, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(3, 3));
    PostMessageA(gadget, WM_LBUTTONUP, 0, MAKELPARAM(3, 3));
  };
  // The same mouse click, handled, ticks the box.
  click(box);
  for (MSG message; PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE);) DispatchMessageA(&message);
  ASSERT_TRUE(platform::GadgetChecked(window_, kRunBox));
  platform::Event ticked = platform::WaitForEvent();
  EXPECT_EQ(ticked.kind, platform::EventKind::kCheckToggled);

  click(box);
  PostMessageA(Gadget(kNext), BM_CLICK, 0, 0);    // handled, its event dropped
  PostMessageA(Gadget(kField), WM_CHAR, 'x', 1);  // thrown away
  InvalidateRect(handle_, nullptr, TRUE);
  platform::DrainEvents();
  EXPECT_TRUE(platform::GadgetChecked(window_, kRunBox)) << "the click was not acted on";
  EXPECT_EQ(platform::GadgetText(window_, kField), TextOf(kField));
  EXPECT_FALSE(GetUpdateRect(handle_, nullptr, FALSE)) << "the window was repainted";

  // The next event is one that came after the drain.
  PostMessageA(handle_, WM_CLOSE, 0, 0);
  platform::Event next = platform::WaitForEvent();
  EXPECT_EQ(next.kind, platform::EventKind::kCloseRequest);
}

TEST_F(GadgetsTest, QuitEndsNestedLoopsAndTheLoopsOutside) {
  platform::ShowGadgetWindow(window_);
  // A close request instead of a hang when the outer loop never hears of it.
  Watchdog dog(10000, [this] { PostMessageA(handle_, WM_CLOSE, 0, 0); });
  PostMessageA(Gadget(kNext), BM_CLICK, 0, 0);
  PostQuitMessage(7);
  platform::Event outer = platform::WaitForEvent();
  ASSERT_EQ(outer.kind, platform::EventKind::kGadgetPressed);
  // The press opens a nested loop (a dialog), which the quit ends ...
  EXPECT_EQ(platform::WaitForEvent().kind, platform::EventKind::kQuit);
  // ... and the loop outside ends as well.
  EXPECT_EQ(platform::WaitForEvent().kind, platform::EventKind::kQuit);
  // The drain, too, leaves the quit for the loop.
  platform::DrainEvents();
  EXPECT_EQ(platform::WaitForEvent().kind, platform::EventKind::kQuit);
  MSG quit;
  ASSERT_TRUE(PeekMessageA(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
  EXPECT_EQ(quit.wParam, 7u) << "with its exit code";
  EXPECT_FALSE(dog.fired);
}

// Processes named so, ended: the rescue of a test that would deadlock.
void TerminateProcessesNamed(const char* name) {
  HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
  PROCESSENTRY32 entry = {};
  entry.dwSize = sizeof entry;
  for (BOOL more = Process32First(snapshot, &entry); more; more = Process32Next(snapshot, &entry)) {
    if (lstrcmpiA(entry.szExeFile, name) != 0) continue;
    HANDLE process = OpenProcess(PROCESS_TERMINATE, FALSE, entry.th32ProcessID);
    if (process) TerminateProcess(process, 99);
    if (process) CloseHandle(process);
  }
  CloseHandle(snapshot);
}

// Waiting for a program while a window is open: a program that sends a
// message to the window and waits for the answer (plain SendMessage, as
// DLLs do with their broadcasts) must get it, or both programs wait for
// ever. Input to the window waits meanwhile.
TEST_F(GadgetsTest, WaitingForAProgramAnswersItsMessagesButNotInput) {
  TempFolder folder;
  std::string probe = "Z:" OMBRIX_TEST_PROBE;
  for (char& c : probe) c = c == '/' ? '\\' : c;
  ASSERT_TRUE(CopyFileA(probe.c_str(), folder.Path("SendingProbe.exe").c_str(), FALSE));
  SetEnvironmentVariableA("OMBRIX_PROBE_LOG", folder.Path("probe.log").c_str());
  platform::ShowGadgetWindow(window_);

  struct {
    const char* arguments;
    const char* logged;
  } cases[] = {{"--send-to-window \" Gadget test\"", "|sent=1\r\n"}, {"--broadcast", "|sent=1\r\n"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arguments);
    std::filesystem::remove(folder.path() / "probe.log");
    PostMessageA(Gadget(kRunBox), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(3, 3));
    PostMessageA(Gadget(kRunBox), WM_LBUTTONUP, 0, MAKELPARAM(3, 3));
    ProgramHandle program;
    bool deadlocked;
    {
      Watchdog dog(20000, [] { TerminateProcessesNamed("SendingProbe.exe"); });
      program = StartProgram(folder.Path("SendingProbe.exe"), c.arguments, folder.Path(), kWaitForEnd | kKeepHandle);
      deadlocked = dog.fired;
    }
    EXPECT_FALSE(deadlocked) << "the program waited for the window, the window for the program";
    ASSERT_TRUE(IsLiveProgram(program));
    EXPECT_FALSE(ProgramStillRunning(program));
    EXPECT_EQ(ProgramExitCode(program), 0);
    ReleaseProgram(program);
    std::string log = ReadFileText(folder.path() / "probe.log");
    EXPECT_NE(log.find(c.logged), std::string::npos) << log;
    // The click is still queued, not acted on, until the loop takes it.
    EXPECT_FALSE(platform::GadgetChecked(window_, kRunBox));
    platform::DrainEvents();
  }
  SetEnvironmentVariableA("OMBRIX_PROBE_LOG", nullptr);
}

}  // namespace
