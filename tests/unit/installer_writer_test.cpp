// The builder's output: the ordered thread pool hands results over in
// order and never runs further ahead than it may; an installer written on
// several threads is read back by the installer's own pack reader, outer
// pack and setup.pck; a build that fails while writing leaves the old
// output alone and nothing beside it.
#include "builder/installer_writer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <set>
#include <string>
#include <vector>

#include "builder/ordered_work.h"
#include "pack/extraction.h"
#include "pack/pack_file.h"
#include "pack/pack_format.h"
#include "temp_folder.h"

namespace {

TEST(OrderedWork, ResultsInOrderAndNoFurtherAheadThanTheBudget) {
  // Pieces of 1 byte each and a budget of 4: at most 4 after the awaited one.
  constexpr size_t kCount = 300;
  std::vector<size_t> results(kCount, 0);
  std::atomic<size_t> awaited{0};
  std::atomic<bool> tooFarAhead{false};
  {
    OrderedWork work(std::vector<int64_t>(kCount, 1), 4, 4, [&](size_t i) {
      if (i > awaited.load() + 4) tooFarAhead = true;
      results[i] = i * i;
    });
    for (size_t i = 0; i < kCount; ++i) {
      awaited = i;
      work.WaitFor(i);
      ASSERT_EQ(results[i], i * i);
    }
  }
  EXPECT_FALSE(tooFarAhead.load());
}

TEST(OrderedWork, ALargePieceDoesNotHoldUpTheSmallOnesBehindIt) {
  // While the first piece runs, the other thread does every small piece
  // that fits the budget, and none beyond it.
  std::vector<int64_t> sizes = {1000, 10, 10, 10, 10, 10, 10};
  std::mutex mutex;
  std::condition_variable changed;
  bool firstMayEnd = false;
  std::atomic<int> smallDone{0};
  {
    OrderedWork work(sizes, 2, 35, [&](size_t i) {
      if (i == 0) {
        std::unique_lock<std::mutex> lock(mutex);
        changed.wait(lock, [&] { return firstMayEnd; });
      } else {
        ++smallDone;
        changed.notify_all();
      }
    });
    {
      std::unique_lock<std::mutex> lock(mutex);
      changed.wait_for(lock, std::chrono::seconds(10), [&] { return smallDone.load() >= 3; });
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(smallDone.load(), 3);  // 3 x 10 fit within 35, a fourth would not
    {
      std::lock_guard<std::mutex> lock(mutex);
      firstMayEnd = true;
    }
    changed.notify_all();
    for (size_t i = 0; i < sizes.size(); ++i) work.WaitFor(i);
  }
  EXPECT_EQ(smallDone.load(), 6);
}

TEST(OrderedWork, StopsEarlyWithoutRunningTheRest) {
  std::atomic<size_t> ran{0};
  {
    OrderedWork work(std::vector<int64_t>(1000, 1), 2, 2, [&](size_t) { ++ran; });
    work.WaitFor(0);
  }  // the caller gives up after the first piece
  EXPECT_LE(ran.load(), 3u);
}

InstallerMember FileMember(const Text& name, const Text& source, int64_t size) {
  InstallerMember member;
  member.item.name = name;
  member.item.kind = pack_format::kKindFile;
  member.item.sourcePath = source;
  member.item.lastWriteTime = member.item.creationTime = 0x01DA000000000000ull;
  member.size = size;
  return member;
}

class InstallerWriterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetExtractionHooks(ExtractionHooks());
    WriteFileBytes(work_.path() / "stub.exe", {'M', 'Z', 1, 2, 3});
    std::string numbers;
    for (int i = 0; i < 20000; ++i) numbers += std::to_string(i) + "\n";
    WriteFileBytes(work_.path() / "numbers.txt", std::vector<uint8_t>(numbers.begin(), numbers.end()));
    WriteFileBytes(work_.path() / "setup.ini", {'[', 'I', 'n', 'f', 'o', ']'});
    content_.stubPath = work_.Path("stub.exe");
    content_.setupFiles.push_back(FileMember("setup.ini", work_.Path("setup.ini"), 6));
    InstallerMember made = FileMember("made.txt", "", 5);
    made.bytes = {'m', 'a', 'd', 'e', '!'};
    content_.setupFiles.push_back(made);
    InstallerMember folder;
    folder.item.name = "data\\";
    folder.item.kind = pack_format::kKindFolder;
    content_.programFiles.push_back(folder);
    content_.programFiles.push_back(FileMember("data\\numbers.txt", work_.Path("numbers.txt"), int64_t(numbers.size())));
    content_.setupPackTime = 0x01DB000000000000ull;
    options_.jobs = 3;
  }

  std::vector<std::string> MemberNames() {
    std::vector<std::string> names;
    for (const PackEntry& entry : PackEntries()) names.push_back(entry.name.c_str());
    return names;
  }

  TempFolder work_;
  InstallerContent content_;
  InstallerOptions options_;
};

TEST_F(InstallerWriterTest, TheInstallersPacksReadBack) {
  int64_t size = 0;
  Text error;
  ASSERT_TRUE(WriteInstaller(work_.Path("Setup.exe"), content_, options_, &size, &error)) << error.c_str();
  EXPECT_EQ(size, int64_t(std::filesystem::file_size(work_.path() / "Setup.exe")));

  ASSERT_TRUE(OpenPack(work_.Path("Setup.exe"), nullptr));
  EXPECT_EQ(PackDataStart(), 5u);  // behind the stub
  EXPECT_EQ(MemberNames(), (std::vector<std::string>{"setup.ini", "made.txt", "setup.pck"}));
  const PackEntry& setupPack = PackEntries()[2];
  EXPECT_EQ(setupPack.size, setupPack.storedSize);  // raw inside the outer pack
  EXPECT_EQ(setupPack.lastWriteTime, 0x01DB000000000000ull);
  std::filesystem::create_directory(work_.path() / "setup");
  ASSERT_TRUE(ExtractPack(work_.Path("setup"), ""));
  ClosePack();
  EXPECT_EQ(ReadFileText(work_.path() / "setup" / "made.txt"), "made!");

  ASSERT_TRUE(OpenPack(work_.Path("setup/setup.pck"), nullptr));
  EXPECT_EQ(PackDataStart(), 0u);  // a pack of its own
  EXPECT_EQ(MemberNames(), (std::vector<std::string>{"data\\", "data\\numbers.txt"}));
  EXPECT_LT(PackEntries()[1].storedSize, PackEntries()[1].size);  // compressed
  std::filesystem::create_directory(work_.path() / "installed");
  ASSERT_TRUE(ExtractPack(work_.Path("installed"), ""));
  ClosePack();
  EXPECT_EQ(ReadFileBytes(work_.path() / "installed" / "data" / "numbers.txt"), ReadFileBytes(work_.path() / "numbers.txt"));
}

TEST_F(InstallerWriterTest, AFailureWhileWritingLeavesTheOldOutputAndNothingElse) {
  std::filesystem::create_directory(work_.path() / "out");
  WriteFileBytes(work_.path() / "out" / "Setup.exe", {'o', 'l', 'd'});
  content_.programFiles.push_back(FileMember("gone.dll", work_.Path("gone.dll"), 100));
  int64_t size = 0;
  Text error;
  EXPECT_FALSE(WriteInstaller(work_.Path("out/Setup.exe"), content_, options_, &size, &error));
  EXPECT_NE(std::string(error.c_str()).find("cannot read"), std::string::npos) << error.c_str();
  EXPECT_EQ(TreeOf(work_.path() / "out"), (std::set<std::string>{"Setup.exe"}));
  EXPECT_EQ(ReadFileText(work_.path() / "out" / "Setup.exe"), "old");
}

}  // namespace
