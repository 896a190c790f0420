// Starting and watching programs, and the running-program tests, against
// real processes: copies of the test probe, which logs its command line and
// working folder and exits with the code in its ".code" file.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "actions/helper_programs.h"
#include "platform/processes.h"
#include "startup/running_program.h"
#include "temp_folder.h"

namespace {

// The probe as Windows names it, from the build's Unix path.
std::string ProbePath() {
  std::string path = "Z:" OMBRIX_TEST_PROBE;
  for (char& c : path) c = c == '/' ? '\\' : c;
  return path;
}

class ProgramsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    helper_ = folder_.Path("Helper.exe").c_str();
    ASSERT_TRUE(CopyFileA(ProbePath().c_str(), helper_.c_str(), FALSE));
    SetEnvironmentVariableA("OMBRIX_PROBE_LOG", folder_.Path("probe.log").c_str());
  }
  void TearDown() override { SetEnvironmentVariableA("OMBRIX_PROBE_LOG", nullptr); }
  void SetExitCode(const char* code) { WriteFileBytes(folder_.path() / "Helper.code", BytesOf(code)); }
  std::string LoggedLine() {
    std::string log = ReadFileText(folder_.path() / "probe.log");
    return log.substr(0, log.find("\r\n"));
  }
  // The n-th "|" field of the probe's first log line, from 1.
  std::string LoggedField(int n) {
    std::string line = LoggedLine();
    size_t start = 0;
    for (int i = 1; i < n; ++i) start = line.find('|', start) + 1;
    return line.substr(start, line.find('|', start) - start);
  }

  TempFolder folder_;
  std::string helper_;
};

TEST_F(ProgramsTest, WaitForEndKeepsTheHandleAndTheExitCode) {
  SetExitCode("5");
  Text folder = folder_.Path("");
  ProgramHandle handle = StartProgram(helper_.c_str(), Text(), folder, kWaitForEnd | kKeepHandle);
  ASSERT_TRUE(IsLiveProgram(handle));
  EXPECT_FALSE(ProgramStillRunning(handle));
  EXPECT_EQ(ProgramExitCode(handle), 5);
  EXPECT_EQ(LoggedField(5), "\"" + helper_ + "\"");  // quoted, no arguments
  std::string expectedFolder = folder.c_str();
  expectedFolder.pop_back();  // the system reports the folder without its backslash
  EXPECT_EQ(LoggedField(2), expectedFolder);
  ReleaseProgram(handle);
  EXPECT_FALSE(IsLiveProgram(handle));
  EXPECT_EQ(ProgramExitCode(handle), 0);  // a released handle tells nothing
  ReleaseProgram(handle);                 // and is released only once
}

TEST_F(ProgramsTest, KeptProgramCanBeStopped) {
  Text release = folder_.Path("release");
  ProgramHandle handle = StartProgram(helper_.c_str(), "--wait-for \"" + release + "\"", Text(), kKeepHandle);
  ASSERT_TRUE(IsLiveProgram(handle));
  EXPECT_TRUE(ProgramStillRunning(handle));
  StopProgram(handle);
  for (int i = 0; i < 100 && ProgramStillRunning(handle); ++i) Sleep(50);
  EXPECT_FALSE(ProgramStillRunning(handle));
  EXPECT_EQ(ProgramExitCode(handle), -1);
  ReleaseProgram(handle);
  StopProgram(handle);  // nothing left to stop
}

TEST_F(ProgramsTest, StartWithoutHandleAndFailures) {
  SetEnvironmentVariableA("OMBRIX_PROBE_LOG", "");  // this one logs nothing
  ProgramHandle started = StartProgram(helper_.c_str(), "--sleep 1", Text(), 0);
  SetEnvironmentVariableA("OMBRIX_PROBE_LOG", folder_.Path("probe.log").c_str());
  EXPECT_EQ(started, kProgramStarted);
  EXPECT_FALSE(IsLiveProgram(started));
  EXPECT_FALSE(ProgramStillRunning(started));
  // A program that starts with a quote stands as given, its arguments too.
  std::string quoted = "\"" + helper_ + "\" one";
  ProgramHandle handle = StartProgram(quoted.c_str(), "two", Text(), kWaitForEnd | kKeepHandle);
  EXPECT_EQ(LoggedField(5), quoted + " two");
  ReleaseProgram(handle);
  EXPECT_EQ(StartProgram(folder_.Path("missing.exe"), Text(), Text(), kKeepHandle), 0u);
  for (ProgramHandle foreign : {ProgramHandle(0), ProgramHandle(1), ProgramHandle(99), ProgramHandle(-1)}) {
    EXPECT_FALSE(IsLiveProgram(foreign));
    EXPECT_EQ(ProgramExitCode(foreign), 0);
  }
}

// System programs run by their full path: a RunDll32.exe beside the
// installer, in a download folder, must never be the one that opens a web
// address.
TEST(SystemPrograms, WebPagesOpenThroughRunDll32InTheSystemFolder) {
  char system[MAX_PATH];
  UINT length = GetSystemDirectoryA(system, MAX_PATH);
  ASSERT_GT(length, 0u);
  EXPECT_EQ(std::string(WebPageProgram().c_str()), std::string(system, length) + "\\RunDll32.exe");
  EXPECT_NE(GetFileAttributesA(WebPageProgram().c_str()), INVALID_FILE_ATTRIBUTES);
}

TEST(RunningProgram, ProcessListByFileName) {
  // This test program itself is running.
  EXPECT_TRUE(IsProgramRunning("win_tests.exe"));
  EXPECT_TRUE(IsProgramRunning("WIN_TESTS.EXE"));
  EXPECT_FALSE(IsProgramRunning("tests\\win_tests.exe"));
  EXPECT_FALSE(IsProgramRunning("win_tests"));
  EXPECT_FALSE(IsProgramRunning("no-such-program-ombrix.exe"));
  EXPECT_FALSE(IsProgramRunning("")) << "no name is no program";
}

TEST(RunningProgram, MutexTestNeverHoldsTheMutex) {
  EXPECT_FALSE(platform::NamedMutexExists("OmbrixTestMutexNobodyHolds"));
  // The test made the mutex and closed it again: it is gone.
  EXPECT_FALSE(platform::NamedMutexExists("OmbrixTestMutexNobodyHolds"));
  HANDLE held = CreateMutexA(nullptr, TRUE, "OmbrixTestMutexHeld");
  ASSERT_TRUE(held);
  EXPECT_TRUE(platform::NamedMutexExists("OmbrixTestMutexHeld"));
  EXPECT_TRUE(platform::NamedMutexExists("OmbrixTestMutexHeld"));
  CloseHandle(held);
  EXPECT_FALSE(platform::NamedMutexExists("OmbrixTestMutexHeld"));
}

}  // namespace
