// The package's script in the real script engine: scripts written into a
// temporary folder, which write what they see of the four constants into a
// file that the test reads back.
#include <windows.h>
#include <objbase.h>

#include <gtest/gtest.h>

#include <string>

#include "actions/install_log.h"
#include "actions/installer_state.h"
#include "actions/script_host.h"
#include "temp_folder.h"

namespace {

// Writes the four constants, one a line, into "seen.txt" in the setup
// folder (the file system object writes ANSI text).
const char kWriteConstantsVbs[] =
    "Set files = CreateObject(\"Scripting.FileSystemObject\")\r\n"
    "Set seen = files.CreateTextFile(oxSetupDir & \"seen.txt\", True)\r\n"
    "seen.WriteLine oxProgDir\r\n"
    "seen.WriteLine oxSetupDir\r\n"
    "seen.WriteLine oxStartMenuDir\r\n"
    "seen.WriteLine oxGUID\r\n"
    "seen.Close\r\n";
const char kWriteConstantsJs[] =
    "var files = new ActiveXObject(\"Scripting.FileSystemObject\");\n"
    "var seen = files.CreateTextFile(oxSetupDir + \"seen.txt\", true);\n"
    "seen.WriteLine(oxProgDir);\n"
    "seen.WriteLine(oxSetupDir);\n"
    "seen.WriteLine(oxStartMenuDir);\n"
    "seen.WriteLine(oxGUID);\n"
    "seen.Close();";  // no line end after the last line

class ScriptHostTest : public ::testing::Test {
 protected:
  void SetUp() override {
    comStarted_ = SUCCEEDED(CoInitialize(nullptr));
    ASSERT_TRUE(StartScriptHost());
    setupFolder_ = folder_.Path("setup\\").c_str();
    std::filesystem::create_directory(folder_.path() / "setup");
    installer.installDir = "C:\\Program Files\\Caf\xE9 Viewer\\";
    installer.setupFolder = setupFolder_.c_str();
    installer.startMenuFolder = "";
    installer.guid = "{6F1C2A8E-52B7-4C0D-9A3E-7B8F21D4C6A0} \"quoted\"";
  }
  void TearDown() override {
    EndScriptHost();
    installer = InstallerState();
    if (comStarted_) CoUninitialize();
  }
  // Writes a script file into the setup folder; its full path.
  Text Script(const std::string& name, const std::string& text) {
    WriteFileBytes(folder_.path() / "setup" / name, BytesOf(text));
    return (setupFolder_ + name).c_str();
  }
  std::string Seen() { return ReadFileText(folder_.path() / "setup" / "seen.txt"); }
  bool SeenExists() { return std::filesystem::exists(folder_.path() / "setup" / "seen.txt"); }
  std::string Expected() {
    return std::string(installer.installDir.c_str()) + "\r\n" + setupFolder_ + "\r\n" +
           installer.startMenuFolder.c_str() + "\r\n" + installer.guid.c_str() + "\r\n";
  }

  TempFolder folder_;
  std::string setupFolder_;
  bool comStarted_ = false;
};

// Both languages see the folders exactly, trailing backslashes, an empty
// start-menu folder and a double quote included; the language follows the
// extension in any case.
TEST_F(ScriptHostTest, ScriptsSeeTheConstantsExactly) {
  struct {
    const char* name;
    const char* text;
    const char* startMenuFolder;
  } cases[] = {
      {"setup.vbs", kWriteConstantsVbs, ""},
      {"setup.VBS", kWriteConstantsVbs, "C:\\Menu\\Caf\xE9\\"},
      {"post.js", kWriteConstantsJs, ""},
      {"post.JS", kWriteConstantsJs, "C:\\Menu\\Caf\xE9\\"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    installer.startMenuFolder = c.startMenuFolder;
    std::filesystem::remove(folder_.path() / "setup" / "seen.txt");
    EXPECT_TRUE(RunScriptFile(Script(c.name, c.text)));
    EXPECT_EQ(Seen(), Expected());
  }
}

// A script that the engine rejects or that fails while running is handed
// over all the same, shows nothing, and the host runs the next script.
TEST_F(ScriptHostTest, FailedScriptsLeaveTheHostUsable) {
  const char* failing[][2] = {
      {"syntax.vbs", "If Then Else\r\n"},
      {"syntax.js", "var = ;\r\n"},
      {"runtime.vbs", "x = 1 / 0\r\n"},
      {"runtime.js", "null.nothing();\r\n"},
  };
  for (const auto& f : failing) {
    SCOPED_TRACE(f[0]);
    std::filesystem::remove(folder_.path() / "setup" / "seen.txt");
    EXPECT_TRUE(RunScriptFile(Script(f[0], f[1])));
    EXPECT_TRUE(RunScriptFile(Script("next.vbs", kWriteConstantsVbs)));
    EXPECT_EQ(Seen(), Expected());
  }
}

// A single line without a line end runs; a file of another extension is not
// run, nor is a missing file, nor a script without an engine host.
TEST_F(ScriptHostTest, WhatRunsAndWhatDoesNot) {
  const std::string oneLine =
      "CreateObject(\"Scripting.FileSystemObject\").CreateTextFile(oxSetupDir & \"seen.txt\").Write \"one\"";
  EXPECT_TRUE(RunScriptFile(Script("one.vbs", oneLine)));
  EXPECT_EQ(Seen(), "one");
  std::filesystem::remove(folder_.path() / "setup" / "seen.txt");

  EXPECT_FALSE(RunScriptFile(Script("post.txt", kWriteConstantsVbs)));
  EXPECT_FALSE(RunScriptFile(Script("post", kWriteConstantsVbs)));
  EXPECT_FALSE(RunScriptFile((setupFolder_ + "missing.vbs").c_str()));
  EndScriptHost();
  OpenInstallLog(folder_.Path("install.log"));
  EXPECT_FALSE(RunScriptFile(Script("setup.vbs", kWriteConstantsVbs)));
  CloseInstallLog();
  EXPECT_FALSE(SeenExists());
  EXPECT_EQ(ReadFileText(folder_.path() / "install.log"), "script not run: no script engine\r\n");
}

}  // namespace
