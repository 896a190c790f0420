#include "actions/script_host.h"

#include <cstdint>

#include "actions/install_log.h"
#include "actions/installer_state.h"
#include "actions/script_code.h"
#include "platform/files.h"
#include "platform/script_control.h"

namespace {

// How long a script may run before the engine steps in, in milliseconds.
constexpr int32_t kScriptTimeout = 20000;

// A script larger than this is no script: reading it, and handing it over
// twice its size in UTF-16, would only exhaust the installer's memory.
constexpr int64_t kLongestScript = 16 * 1024 * 1024;

// The engine host of the run. It is made before the installer state is
// cleared at start-up, so it lives here rather than in that state.
platform::ScriptControl* host = nullptr;

// The engine's result as the system writes it: 0x and eight hex digits.
Text HexText(int32_t result) {
  char text[] = "0x00000000";
  for (int i = 9; i >= 2; --i, result = int32_t(uint32_t(result) >> 4)) text[i] = "0123456789ABCDEF"[result & 0xF];
  return text;
}

// The whole file; false when it cannot be opened or read, or is too large.
bool ReadScriptFile(const Text& path, Text* bytes) {
  platform::OpenFile* file = platform::OpenForReading(path);
  if (!file) return false;
  int64_t size = platform::SizeOf(file);
  bool read = size >= 0 && size <= kLongestScript;
  if (read && size > 0) {
    bytes->resize(size_t(size));
    read = platform::ReadBytes(file, &(*bytes)[0], uint32_t(size));
  }
  platform::Close(file);
  return read;
}

// The code the engine gets: the constants, then the script file's lines.
Text ScriptCode(ScriptLanguage language, const Text& bytes) {
  ScriptConstants values;
  values.progDir = installer.installDir;
  values.setupDir = installer.setupFolder;
  values.startMenuDir = installer.startMenuFolder;
  values.guid = installer.guid;
  Text code = ScriptConstantsBlock(language, values);
  AppendScriptLines(bytes.data(), bytes.size(), &code);
  return code;
}

}  // namespace

bool StartScriptHost() {
  if (!host) host = platform::CreateScriptControl();
  return host != nullptr;
}

void EndScriptHost() {
  platform::ReleaseScriptControl(host);
  host = nullptr;
}

bool RunScriptFile(const Text& path) {
  ScriptLanguage language = ScriptLanguageOf(path);
  Text bytes;
  const char* notRun = nullptr;
  if (!ReadScriptFile(path, &bytes)) {
    notRun = " (the file cannot be read)";
  } else if (language == ScriptLanguage::kNone) {
    // Read, but not run: the engine keeps its language.
    notRun = " (neither a .vbs nor a .js file)";
  } else if (!host) {
    LogLine("script not run: no script engine");
    return false;
  }
  if (notRun) {
    LogLine("script not run: ", path, notRun);
    return false;
  }
  int32_t result = platform::SetScriptLanguage(host, ScriptLanguageName(language));
  bool handedOver = result >= 0;
  if (handedOver) {
    platform::SetScriptTimeout(host, kScriptTimeout);
    result = platform::AddScriptCode(host, ScriptCode(language, bytes));
  }
  // A script the engine rejects, or that fails while it runs, is the
  // package's affair: the installation goes on and is not incomplete.
  if (result < 0) {
    LogLine("script failed: ", path, " (engine error ", HexText(result), ")");
  } else {
    LogLine("script run: ", path);
  }
  return handedOver;
}
