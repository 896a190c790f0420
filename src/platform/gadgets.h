// Windows and their gadgets (controls), as the installer's dialogs use them:
// a window is opened, gadgets are placed in it by id and client pixels, and
// the caller waits for events in a loop of its own.
#pragma once

#include <cstdint>

#include "base/text.h"

namespace platform {

struct Window;

enum WindowStyle : uint32_t {
  kCaptionOnly = 0,      // a caption bar without system menu or close box
  kStartHidden = 1 << 0,
  kSystemMenu = 1 << 1,  // the caption bar carries the system menu and the close box
};

// Opens a window centred on the screen with a client area of that size;
// null when it cannot be opened.
Window* OpenGadgetWindow(const Text& caption, int clientWidth, int clientHeight, uint32_t style);
void ShowGadgetWindow(Window* window);
void CloseGadgetWindow(Window* window);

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

void AddListItem(Window* window, int id, const Text& item);
void SelectListItem(Window* window, int id, int index);
// The selected item's index, -1 when none is selected.
int SelectedListItem(Window* window, int id);

enum class EventKind { kCloseRequest, kGadgetPressed, kQuit };

struct Event {
  EventKind kind;
  Window* window;  // the window the event belongs to
  int gadget;      // the pressed gadget's id
};

// Handles window messages until an event of one of the installer's windows
// arrives. The close box, Alt+F4 and Escape ask to close.
Event WaitForEvent();

}  // namespace platform
