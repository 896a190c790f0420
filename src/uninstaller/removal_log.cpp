/*
 * Holds one log file for the whole run in a shared pointer: OpenRemovalLog replaces it, each
 * LogRemoval adds a line only while it is open, and CloseRemovalLog ends it.
 */
#include "uninstaller/removal_log.h"

#include "platform/files.h"

namespace {

platform::OpenFile* logFile = nullptr;

// Each line goes to the system at once: a run that breaks off leaves what
// happened so far.
void Write(const Text& line) {
  if (!logFile) return;
  Text text = line + "\r\n";
  platform::WriteBytes(logFile, text.data(), uint32_t(text.size()));
}

}  // namespace

void OpenRemovalLog(const Text& path, bool append) {
  // An earlier log is closed first, so an empty path leaves no log open.
  CloseRemovalLog();
  if (path.empty()) return;
  Text full = platform::FullPathOf(path);
  if (append) {
    logFile = platform::OpenForRewriting(full);
    // A log whose end cannot be reached is closed, so nothing more is written to it.
    if (logFile && !platform::SeekTo(logFile, platform::SizeOf(logFile))) CloseRemovalLog();
  } else {
    logFile = platform::CreateForWriting(full);
  }
}

void LogRemoval(const char* text) { Write(text); }

void LogRemoval(const char* label, const Text& value) { Write(label + value); }

void LogRemoval(const char* label, const Text& value, const char* middle, const Text& second) {
  Write(label + value + middle + second);
}

void CloseRemovalLog() {
  platform::Close(logFile);
  logFile = nullptr;
}
