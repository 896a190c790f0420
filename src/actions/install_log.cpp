/*
 * Keeps at most one open log file in a file-level pointer. OpenInstallLog replaces any earlier
 * file, and each LogLine joins its pieces and writes them only while the pointer is set.
 * CloseInstallLog clears the pointer, so later lines are dropped.
 */
#include "actions/install_log.h"

#include "platform/files.h"

namespace {

platform::OpenFile* logFile = nullptr;

// Each line goes to the system at once: a crash loses nothing written.
void Write(const Text& line) {
  // CR LF is added here, so callers pass lines without an ending.
  Text text = line + "\r\n";
  platform::WriteBytes(logFile, text.data(), uint32_t(text.size()));
}

}  // namespace

void OpenInstallLog(const Text& path) {
  // Closing first means that a second call starts a new file instead of leaving the old one open.
  CloseInstallLog();
  if (path.empty()) return;
  logFile = platform::CreateForWriting(platform::FullPathOf(path));
}

void LogLine(const char* text) {
  if (logFile) Write(text);
}

void LogLine(const char* label, const Text& value, const char* after) {
  if (logFile) Write(label + value + after);
}

void LogLine(const char* label, const Text& first, const char* middle, const Text& second, const char* after) {
  if (logFile) Write(label + first + middle + second + after);
}

void CloseInstallLog() {
  platform::Close(logFile);
  // Cleared after closing, so later LogLine calls do nothing until the log is opened again.
  logFile = nullptr;
}
