// The program-files step: "setup.pck" from the setup folder into a new
// installation folder, with the progress display and "NoCopyExt".
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "actions/installer_state.h"
#include "actions/program_files.h"
#include "pack/extraction.h"
#include "pack/pack_file.h"
#include "pack_fixture.h"
#include "temp_folder.h"

namespace {

namespace fs = std::filesystem;

// Each member's content differs by its name, so a file written from the wrong entry would show.
FixtureMember Good(const std::string& name) { return RawMember(name, BytesOf("good " + name)); }

TEST(ProgramFiles, ComeFromSetupPckIntoTheInstallationFolder) {
  TempFolder work;
  fs::create_directory(work.path() / "setup");
  PackFixture pack;
  pack.members = {Good("viewer.ini"), FolderMember("docs\\"), Good("docs\\manual.txt")};
  WriteFileBytes(work.path() / "setup" / "setup.pck", pack.Bytes());
  ResetInstallerState();
  installer.setupFolder = work.Path("setup") + "\\";
  // The installation folder lies two levels below a folder that does not exist yet, so the step
  // has to make the whole chain.
  installer.installDir = work.Path("Sample Viewer\\Deeper") + "\\";
  // Listing "ini" makes viewer.ini a file that is only written when the first argument is true, as
  // the update below shows.
  installer.noCopyExt = "ini|";
  // Static so that the capture-less hooks can reach them; -1 tells a hook that was never called
  // from one called with zero.
  static int64_t maximum, shown;
  maximum = shown = -1;
  ExtractionHooks hooks;
  hooks.setProgressMaximum = [](int64_t value) { maximum = value; };
  hooks.showProgress = [](int64_t value) { shown = value; };
  SetExtractionHooks(hooks);

  InstallProgramFiles(true);
  fs::path installed = work.path() / "Sample Viewer" / "Deeper";
  EXPECT_EQ(TreeOf(installed), (std::set<std::string>{"viewer.ini", "docs/", "docs/manual.txt"}));
  // The progress range and the last shown value both equal the pack's total size, so the display
  // ends full.
  EXPECT_EQ(maximum, PackTotalSize());
  EXPECT_EQ(shown, PackTotalSize());
  EXPECT_EQ(installer.filesNotWritten, 0);

  // An update keeps the user's settings and counts nothing as failed.
  WriteFileBytes(installed / "viewer.ini", BytesOf("the user's settings"));
  InstallProgramFiles(false);
  EXPECT_EQ(ReadFileBytes(installed / "viewer.ini"), BytesOf("the user's settings"));
  EXPECT_EQ(installer.filesNotWritten, 0);
  // Clears the hooks and the shared installer state so later tests start from nothing.
  SetExtractionHooks(ExtractionHooks());
  ResetInstallerState();
}

}  // namespace
