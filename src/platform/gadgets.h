// Windows and their gadgets (controls), as the installer's windows use them:
// a window is opened, gadgets are placed in it by id and client pixels (one
// by one, or from a const table), and the caller waits for events in a loop
// of its own. Gadgets are found by id anywhere in their window, also inside
// panels.
#pragma once

#include <cstdint>

#include "base/text.h"

namespace platform {

struct Window;

enum WindowStyle : uint32_t {
  kCaptionOnly = 0,  // a caption bar without system menu or close box
  kStartHidden = 1 << 0,
  kSystemMenu = 1 << 1,  // the caption bar carries the system menu and the close box
};

// Opens a window centred on the screen with a client area of that size (the
// outer size clipped to the screen); null when it cannot be opened. Its
// background is the system's button-face colour.
Window* OpenGadgetWindow(const Text& caption, int clientWidth, int clientHeight, uint32_t style);
void ShowGadgetWindow(Window* window);
// Closes the window with its gadgets, fonts, brushes and pictures.
void CloseGadgetWindow(Window* window);
// Opens a window as OpenGadgetWindow does, owned by another: it stays in
// front of its owner and is centred over it, but never starts left of or
// above the screen's corner. Null when it cannot be opened.
Window* OpenOwnedGadgetWindow(Window* owner, const Text& caption, int clientWidth, int clientHeight, uint32_t style);
// Opens a window owned by another (which may be null) as
// OpenOwnedGadgetWindow does, but centred over the thread's active window,
// or with its top-left corner at x, y on the screen when the thread has no
// active window. Null when it cannot be opened.
Window* OpenGadgetWindowOverActive(Window* owner, const Text& caption, int clientWidth, int clientHeight,
                                   uint32_t style, int x, int y);
// A disabled window and its gadgets take no input from the user.
void EnableGadgetWindow(Window* window, bool enabled);

// ---------------------------------------------------------------------------
// Gadgets from a table

enum class GadgetKind : uint8_t {
  kPanel,     // holds other gadgets, which are placed relative to it
  kLabel,     // static text, wrapped at its width
  kPicture,   // a bitmap or an icon, empty at creation, never scaled
  kRichText,  // multi-line rich-text view with both scroll bars, up to 65,536 characters
  kOption,    // option (radio) button; options in a row of the table with one parent form one group
  kCheckBox,
  kTextField,     // one line
  kButton,        // push button
  kListBox,       // single selection, vertical scroll bar
  kProgressBar,   // 0 to 100
  kLink,          // hyperlink label: hand cursor, hover colour, a click is a press
  kSeparator,     // etched horizontal line
  kDropDownList,  // its height is the height of the opened list
  kFrame,         // thin sunken edge around gadgets created before it
  kTreeView,      // nodes with expand buttons and connecting lines, also at the root
  kGroupBox,      // etched frame with its text as a caption in its top edge, behind gadgets created before it
};

// A font by face, size in points and weight. The table's fonts are made
// once per window, the first time a gadget asks for one, and live as long as
// the window.
struct FontSpec {
  const char* face;
  int points;
  bool bold;
};

// A colour as the system keeps it: red in the low byte, then green and blue.
using Colour = uint32_t;
constexpr Colour kNoColour = 0xFFFFFFFF;  // the system's own
constexpr Colour Rgb(uint8_t red, uint8_t green, uint8_t blue) {
  return Colour(red) | Colour(green) << 8 | Colour(blue) << 16;
}
constexpr Colour kWhite = Rgb(255, 255, 255);
constexpr Colour kBlack = Rgb(0, 0, 0);

struct GadgetColours {
  Colour background = kNoColour;
  Colour text = kNoColour;
  Colour hover = kNoColour;  // a link's text while the mouse is over it
};

enum GadgetFlags : uint32_t {
  kHidden = 1 << 0,         // not shown at creation
  kCentred = 1 << 1,        // labels and links
  kRightAligned = 1 << 2,   // labels and links
  kStaticEdge = 1 << 3,     // panels: a thin static edge
  kDefaultButton = 1 << 4,  // buttons: pressed by the Enter key
  kMasked = 1 << 5,         // text fields: a placeholder for each character
  kReadOnly = 1 << 6,       // text fields and rich-text views
};

// One gadget of a table. Parent 0 is the window itself; a parent panel comes
// earlier in the table. No font means the system's default GUI font.
struct GadgetSpec {
  int id;
  GadgetKind kind;
  int parent;
  int x, y, width, height;
  const FontSpec* font = nullptr;
  GadgetColours colours = {};
  uint32_t flags = 0;
};

// The text a gadget gets at creation, by id; empty for none.
using GadgetTextOf = Text (*)(int id);

// Creates the gadgets in table order, with their texts from textOf (which may
// be null: no texts). False when one cannot be created; the gadgets before it
// stay.
bool AddGadgets(Window* window, const GadgetSpec* specs, int count, GadgetTextOf textOf);

// ---------------------------------------------------------------------------
// Single gadgets, placed in the window itself

// A drop-down list; listHeight is the height of the opened list.
bool AddDropDownList(Window* window, int id, int x, int y, int width, int listHeight);
// A push button; the default one is pressed by the Enter key.
bool AddButton(Window* window, int id, int x, int y, int width, int height, const Text& text, bool isDefault);

enum class Alignment { kLeft, kRight };

// A line of static text.
bool AddLabel(Window* window, int id, int x, int y, int width, int height, const Text& text, Alignment alignment);
// A one-line text field, empty; a masked one shows a placeholder character
// for each character typed.
bool AddTextField(Window* window, int id, int x, int y, int width, int height, bool masked);
// A flat box with a thin sunken edge and nothing inside, drawn behind the
// gadgets created before it.
bool AddFrame(Window* window, int id, int x, int y, int width, int height);

// Gives the gadget a font of that name, size in points and weight; the font
// lives until the window is closed.
bool SetGadgetFont(Window* window, int id, const Text& name, int points, bool bold);

// ---------------------------------------------------------------------------
// Operations on gadgets, by id

void ShowGadget(Window* window, int id, bool shown);
void EnableGadget(Window* window, int id, bool enabled);
// The gadget's own state: a shown gadget in a hidden panel counts as shown.
bool GadgetShown(Window* window, int id);
bool GadgetEnabled(Window* window, int id);

// A gadget's text: a field's content, a label's or button's caption.
Text GadgetText(Window* window, int id);
// The same, written into the caller's text with no copy on the way, for a
// content the caller wipes after use.
void ReadGadgetText(Window* window, int id, Text* text);
void SetGadgetText(Window* window, int id, const Text& text);
// Empties a text field so that its former content does not stay behind in
// the field's memory: it is overwritten before the field is emptied, and the
// field forgets what it could undo.
void EraseGadgetText(Window* window, int id);

// Check boxes and options.
void SetGadgetChecked(Window* window, int id, bool checked);
bool GadgetChecked(Window* window, int id);
// Selects the option and clears the others of its group.
void SelectOption(Window* window, int id);

// Drop-down lists and list boxes; items count from 0.
void AddListItem(Window* window, int id, const Text& item);
// Replaces the text of an existing item.
void ReplaceListItem(Window* window, int id, int index, const Text& item);
int ListItemCount(Window* window, int id);
void ClearList(Window* window, int id);
void SelectListItem(Window* window, int id, int index);
// The selected item's index, -1 when none is selected.
int SelectedListItem(Window* window, int id);

// A progress bar's position, 0 to 100.
void SetProgress(Window* window, int id, int percent);

// Makes the button the one the Enter key presses (while it is shown and
// enabled), in place of the one before.
void SetDefaultButton(Window* window, int id);
void FocusGadget(Window* window, int id);

// Shows a picture file in a picture gadget: an icon when the name ends in
// ".ico", else a bitmap (.bmp). False when it does not load; the gadget then
// keeps what it showed. The picture lives as long as the window.
bool ShowPictureFile(Window* window, int id, const Text& path);
// Shows an icon of the program's own resources; false when it does not load.
bool ShowResourceIcon(Window* window, int id, int resourceId);

// ---------------------------------------------------------------------------
// Tree views; nodes count from 0 in the order they were added, which is
// their order from top to bottom with every branch open.

// Appends a node with that text and depth (0 at the top); its parent is the
// nearest earlier node of smaller depth. False when it cannot be added.
bool AddTreeNode(Window* window, int id, const Text& text, int depth);
int TreeNodeCount(Window* window, int id);
// Selects the node and opens its branch so that it can be seen; -1 (or any
// index of no node) selects none.
void SelectTreeNode(Window* window, int id, int index);
// The selected node's index, -1 when none is selected.
int SelectedTreeNode(Window* window, int id);

// ---------------------------------------------------------------------------
// Events

enum class EventKind {
  kCloseRequest,   // the close box, Alt+F4 or Escape
  kGadgetPressed,  // a button or a link
  kFocusLost,      // a text field lost the keyboard focus
  kOptionChosen,   // an option was clicked or chosen with the arrow keys
  kCheckToggled,   // a check box was clicked
  kQuit,           // the thread's message loop is to end
};

struct Event {
  EventKind kind;
  Window* window;  // the window the event belongs to
  int gadget;      // the gadget's id
};

// Handles window messages until an event of one of the installer's windows
// arrives. Tab moves through the shown and enabled gadgets, also those in
// panels; Enter presses the default button. A quit message ends the wait and
// is posted again, so that the loops outside this one end too.
Event WaitForEvent();

// Lets the windows repaint during long work without acting on the user:
// handles every pending message that is no input (paint, timers, messages
// sent by other programs), throws away keyboard and mouse input, and drops
// every gadget event that is waiting or came up meanwhile.
void DrainEvents();

// ---------------------------------------------------------------------------
// Documents and folders

// Replaces the whole content of a rich-text view with the file's bytes, as
// Rich Text Format or as plain text in the ANSI code page. False when the
// file cannot be opened; the view then keeps what it held.
bool LoadRichTextFile(Window* window, int id, const Text& path, bool richText);

// True when the gadget holds any text.
bool GadgetHasText(Window* window, int id);

// Asks the user for a folder with the system's folder browser (the new
// style, with its own "make new folder" button), owned by the window, whose
// installer windows are disabled meanwhile. It opens at startFolder. The
// chosen folder ends with "\"; empty when the user cancelled.
Text BrowseForFolder(Window* owner, const Text& title, const Text& startFolder);

}  // namespace platform
