// "uninstall.dat" as the uninstaller reads it: the builder's half (the
// program, its mutex, the installed files and folders) and the installer's
// half (where it went, its shortcuts, the texts in the installation's
// language, the undo lines of its tasks), read through the INI layer.
#pragma once

#include <vector>

#include "base/text.h"

// A list of texts; memory straight from malloc, like the texts' own.
using TextList = std::vector<Text, PlainAllocator<Text>>;

// The texts the uninstaller shows, from [Language]; a missing key gives
// the installer's English default.
struct UninstallerTexts {
  Text title;           // "Titel": the window's caption
  Text message;         // "Msg"
  Text versionLabel;    // "Version"
  Text info;            // "UninstInfo"
  Text deleteAll;       // "DelAll"
  Text error;           // "Error"
  Text mutex;           // "Mutex": two lines joined by "|"
  Text status;          // "Status"
  Text logon;           // "Logon": the log-in window's caption
  Text user;            // "User"
  Text password;        // "Password"
  Text loginFailedTitle;  // "RQ_Titel"
  Text loginFailed;     // "RQ_Msg"
  Text ok;              // "OK"
  Text cancel;          // "Cancel"
  Text ready;           // "Ready"
  Text login;           // "Login": the log-in button
};

struct RemovalRecord {
  bool read = false;  // false: no file, or none this reader may read
  // [Settings], the builder's keys; the mutex name without outer blanks.
  Text progName;
  Text version;
  bool noDeleteAll = false;
  Text mutexName;
  // [Settings], the installer's keys.
  Text progDir;
  Text progExe;
  Text guid;
  Text progLink;
  Text startMenu;
  Text desktopIcon;
  bool loginAdmin = false;
  // Each value of [StartMenu], [Files] and [Dirs] in file order, and the
  // [UserTask] lines Task1 .. TaskN ("Number", at most 32767) that are not
  // empty.
  TextList startMenuLinks;
  TextList files;
  TextList dirs;
  TextList undoLines;
  UninstallerTexts texts;
};

// Reads the record. A missing or unreadable file (UTF-16, NUL bytes) gives
// read = false and the default texts.
RemovalRecord ReadRemovalRecord(const Text& path);
