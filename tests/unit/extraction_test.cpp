/*
 * Tests pack extraction in a temporary folder that holds only pack.bin and dest. Each test builds
 * a pack with PackFixture, writes and opens it, extracts into dest and closes it, then compares
 * the tree and each file's bytes. Hostile packs must write nothing outside dest and count every
 * unsound member in notWritten. Other tests cover kept extensions, progress, the retry hook after
 * a failed creation, a vanished pack and creating folder paths.
 */
#include "pack/extraction.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "pack/pack_file.h"
#include "pack_fixture.h"
#include "platform/files.h"
#include "temp_folder.h"

namespace {

namespace fs = std::filesystem;

class ExtractionTest : public ::testing::Test {
 protected:
  // Hooks go back to their defaults and progress to zero before each test, since both are set
  // through free functions and the retry test installs its own hook.
  void SetUp() override {
    SetExtractionHooks(ExtractionHooks());
    ResetPackProgress();
    fs::create_directory(work_.path() / "dest");
  }

  // Writes the pack beside the destination and opens it.
  void Open(const PackFixture& pack, PackProgressCallback progress = nullptr) {
    WriteFileBytes(work_.path() / "pack.bin", pack.Bytes());
    // ASSERT_TRUE in a void helper returns only from Open; the calling test then carries on with
    // no pack open.
    ASSERT_TRUE(OpenPack(work_.Path("pack.bin"), progress));
  }

  bool Extract(const Text& excluded = "", int* notWritten = nullptr) {
    bool result = ExtractPack(Dest(), excluded, notWritten);
    // ClosePack follows every extraction, including the cut-pack cases where OpenPack failed and
    // nothing was open.
    ClosePack();
    return result;
  }

  Text Dest() const { return work_.Path("dest"); }
  fs::path DestPath(const std::string& relative) const { return work_.path() / "dest" / relative; }
  // The expected sets show the tree's form: paths relative to dest, '/' between parts, and folders
  // ending in '/'.
  std::set<std::string> DestTree() const { return TreeOf(work_.path() / "dest"); }
  // The work folder must hold nothing but the pack and the destination.
  void ExpectNothingOutsideDest() const {
    // The work folder's tree must hold exactly dest's items plus dest and pack.bin; the loop then
    // checks those two names.
    EXPECT_EQ(TreeOf(work_.path()).size(), DestTree().size() + 2);
    for (const auto& item : fs::directory_iterator(work_.path())) {
      std::string name = item.path().filename().string();
      EXPECT_TRUE(name == "dest" || name == "pack.bin") << name;
    }
  }

  TempFolder work_;
};

TEST_F(ExtractionTest, WritesTheTreeWithContentsAndTimes) {
  PackFixture pack;
  FixtureMember timed = RawMember("a\\b\\c.txt", BytesOf("deep"));
  timed.creationTime = 0x01D5000000000000ull;
  timed.lastWriteTime = 132000000000000000ull;  // 2019-04-18, a whole second
  std::vector<uint8_t> big(600 * 1024);
  for (size_t i = 0; i < big.size(); ++i) big[i] = uint8_t(i * 7 + i / 1000);
  pack.members = {FolderMember("empty\\"), timed, CompressedMember("packed.bin", BytesOf("compressed bytes")),
                  RawMember("zero.txt", {}), RawMember("big.raw", big)};
  Open(pack);
  int notWritten = -1;
  EXPECT_TRUE(Extract("", &notWritten));
  EXPECT_EQ(notWritten, 0);
  EXPECT_EQ(DestTree(), (std::set<std::string>{"a/", "a/b/", "a/b/c.txt", "empty/", "packed.bin", "zero.txt", "big.raw"}));
  EXPECT_EQ(ReadFileBytes(DestPath("a/b/c.txt")), BytesOf("deep"));
  EXPECT_EQ(ReadFileBytes(DestPath("packed.bin")), BytesOf("compressed bytes"));
  EXPECT_TRUE(ReadFileBytes(DestPath("zero.txt")).empty());
  EXPECT_TRUE(ReadFileBytes(DestPath("big.raw")) == big);
  uint64_t creation = 0, lastWrite = 0;
  ASSERT_TRUE(platform::ReadTimes(Dest() + "\\a\\b\\c.txt", &creation, &lastWrite));
  EXPECT_EQ(lastWrite, 132000000000000000ull);
  ASSERT_TRUE(platform::ReadTimes(Dest() + "\\zero.txt", &creation, &lastWrite));
  EXPECT_EQ(lastWrite, 0x01D1000000000000ull);  // empty files get their times too
}

// An unknown kind with a size of 50 writes no file, and two.txt still reads "22", so no bytes were
// taken from the stream for it.
TEST_F(ExtractionTest, UnknownKindsOwnNoBytes) {
  PackFixture pack;
  FixtureMember odd = RawMember("odd.txt", {});
  odd.kind = 2;
  odd.size = 50;
  pack.members = {RawMember("one.txt", BytesOf("1")), odd, RawMember("two.txt", BytesOf("22"))};
  Open(pack);
  EXPECT_TRUE(Extract());
  EXPECT_EQ(DestTree(), (std::set<std::string>{"one.txt", "two.txt"}));
  EXPECT_EQ(ReadFileBytes(DestPath("two.txt")), BytesOf("22"));
}

// A hostile pack: whatever its members say, nothing lands outside the
// destination, the sound members come out right, and the others are counted.
struct HostileCase {
  const char* name;
  std::vector<FixtureMember> members;
  int notWritten;
  std::set<std::string> tree;
};

// The content "good " plus the name lets the hostile test check each written file by its name
// alone.
FixtureMember Good(const std::string& name) { return RawMember(name, BytesOf("good " + name)); }

FixtureMember WithSizes(FixtureMember member, int32_t size, int32_t storedSize) {
  member.size = size;
  member.storedSize = storedSize;
  return member;
}

FixtureMember Flipped(FixtureMember member, size_t at) {
  // XOR with 0x10 flips one bit of the stored byte at the given offset.
  member.stored[at] ^= 0x10;
  return member;
}

std::vector<HostileCase> HostileCases() {
  FixtureMember compressed = CompressedMember("c.bin", BytesOf("compressed member"));
  FixtureMember wrongChecksum = compressed;
  wrongChecksum.stored[6] ^= 1;
  // "compressed member" is 17 characters, so 16 in the directory disagrees with the block.
  FixtureMember wrongSize = WithSizes(compressed, 16, compressed.storedSize);  // block says 17
  // EscapingNames counts 8: the seven files with escaping names and the folder, while after.txt is
  // still written. In StoredSizePastTheEnd and NegativeStoredSize, 2.txt after the broken member
  // is lost as well, so 2 are counted and only 1.txt remains.
  return {
      {"EscapingNames",
       {RawMember("..\\evil1", BytesOf("x")), RawMember("\\evil2", BytesOf("x")), RawMember("C:evil3", BytesOf("x")),
        RawMember("sub\\..\\..\\evil4", BytesOf("x")), RawMember("a/../../evil5", BytesOf("x")),
        RawMember("file:stream", BytesOf("x")), RawMember(".. \\evil6", BytesOf("x")), FolderMember("..\\evildir\\"),
        Good("after.txt")},
       8,
       {"after.txt"}},
      {"CorruptBlockBetweenGoodMembers",
       {Good("1.txt"), Flipped(compressed, 20), Good("2.txt")}, 1, {"1.txt", "2.txt"}},
      {"ChecksumMismatch", {wrongChecksum, Good("2.txt")}, 1, {"2.txt"}},
      {"BlockSizeDiffersFromDirectory", {wrongSize, Good("2.txt")}, 1, {"2.txt"}},
      {"StoredBytesThatAreNoBlock", {WithSizes(Good("x.txt"), 3, 10), Good("2.txt")}, 1, {"2.txt"}},
      {"StoredSizePastTheEnd", {Good("1.txt"), WithSizes(Good("long.txt"), 100, 90), Good("2.txt")}, 2, {"1.txt"}},
      {"NegativeStoredSize", {Good("1.txt"), WithSizes(Good("neg.txt"), 5, -5), Good("2.txt")}, 2, {"1.txt"}},
      {"DeviceName", {Good("NUL"), Good("2.txt")}, 1, {"2.txt"}},
  };
}

class HostilePack : public ExtractionTest, public ::testing::WithParamInterface<HostileCase> {};

TEST_P(HostilePack, WritesOnlyInsideAndOnlySoundMembers) {
  PackFixture pack;
  pack.members = GetParam().members;
  Open(pack);
  int notWritten = -1;
  // Extract's result is not checked here; only the count, the tree and the contents are.
  Extract("", &notWritten);
  EXPECT_EQ(notWritten, GetParam().notWritten);
  EXPECT_EQ(DestTree(), GetParam().tree);
  for (const std::string& name : GetParam().tree) {
    // Folder entries end in '/' and have no contents to compare.
    if (name.back() != '/') {
      EXPECT_EQ(ReadFileBytes(DestPath(name)), BytesOf("good " + name)) << name;
    }
  }
  ExpectNothingOutsideDest();
}

// The fourth argument names each instance after its case's name field.
INSTANTIATE_TEST_SUITE_P(Packs, HostilePack, ::testing::ValuesIn(HostileCases()),
                         [](const ::testing::TestParamInfo<HostileCase>& info) { return std::string(info.param.name); });

// A pack cut short anywhere has lost its trailer, and a directory whose
// count promises more records than it holds is refused: either way nothing
// is written.
TEST_F(ExtractionTest, NothingComesFromAPackThatIsCutOrWhoseCountLies) {
  PackFixture pack;
  pack.members = {Good("a.txt"), FolderMember("sub\\"), CompressedMember("sub\\b.bin", BytesOf("bbbbbbbbbbbb"))};
  std::vector<uint8_t> bytes = pack.Bytes();
  // Every cut from 0 bytes to one short of the whole loses the trailer, so OpenPack fails, and
  // Extract with no pack open still returns true.
  for (size_t cut = 0; cut < bytes.size(); ++cut) {
    WriteFileBytes(work_.path() / "pack.bin", std::vector<uint8_t>(bytes.begin(), bytes.begin() + long(cut)));
    EXPECT_FALSE(OpenPack(work_.Path("pack.bin"), nullptr)) << cut;
    EXPECT_TRUE(Extract()) << cut;
  }
  // A count of 4 over 3 records.
  pack.count = 4;
  WriteFileBytes(work_.path() / "pack.bin", pack.Bytes());
  EXPECT_FALSE(OpenPack(work_.Path("pack.bin"), nullptr));
  EXPECT_TRUE(Extract());
  EXPECT_TRUE(DestTree().empty());
  ExpectNothingOutsideDest();
}

TEST_F(ExtractionTest, BadMemberLeavesTheExistingFileAsItWas) {
  WriteFileBytes(DestPath("c.bin"), BytesOf("the user's old file"));
  PackFixture pack;
  pack.members = {Flipped(CompressedMember("c.bin", BytesOf("new contents here")), 14)};  // a literal's bits
  Open(pack);
  int notWritten = 0;
  Extract("", &notWritten);
  EXPECT_EQ(notWritten, 1);
  // The member fails and the file that was there keeps its old bytes.
  EXPECT_EQ(ReadFileBytes(DestPath("c.bin")), BytesOf("the user's old file"));
}

TEST_F(ExtractionTest, ExcludedExtensionsKeepExistingNonEmptyFiles) {
  WriteFileBytes(DestPath("keep.ini"), BytesOf("user settings"));
  WriteFileBytes(DestPath("empty.ini"), {});
  WriteFileBytes(DestPath("data.txt"), BytesOf("old text"));
  WriteFileBytes(DestPath("upper.INI"), BytesOf("old upper"));
  PackFixture pack;
  pack.members = {Good("keep.ini"), Good("empty.ini"), Good("new.ini"), Good("data.txt"), Good("upper.INI"),
                  Good("after.dat")};
  Open(pack);
  int notWritten = -1;
  // Here, as in the progress test, an existing file is kept and Extract returns false.
  EXPECT_FALSE(Extract("ini|txt", &notWritten));  // only ini is counted in ini|txt
  EXPECT_EQ(notWritten, 0);                      // kept files are not failures
  EXPECT_EQ(ReadFileBytes(DestPath("keep.ini")), BytesOf("user settings"));
  // An existing but empty excluded file is overwritten like a new one.
  EXPECT_EQ(ReadFileBytes(DestPath("empty.ini")), BytesOf("good empty.ini"));
  EXPECT_EQ(ReadFileBytes(DestPath("new.ini")), BytesOf("good new.ini"));
  EXPECT_EQ(ReadFileBytes(DestPath("data.txt")), BytesOf("good data.txt"));
  EXPECT_EQ(ReadFileBytes(DestPath("upper.INI")), BytesOf("good upper.INI"));  // case-sensitive
  EXPECT_EQ(ReadFileBytes(DestPath("after.dat")), BytesOf("good after.dat"));  // position kept
}

TEST_F(ExtractionTest, ProgressCountsWrittenMembersButNotKeptOnes) {
  WriteFileBytes(DestPath("keep.ini"), BytesOf("user settings"));
  PackFixture pack;
  FixtureMember folder = FolderMember("f\\");
  pack.members = {Good("a.txt"), RawMember("zero.txt", {}), Good("keep.ini"), folder,
                  Flipped(CompressedMember("bad.bin", BytesOf("123456")), 14)};
  // Static, so the captureless lambda can reach it.
  static int calls;
  calls = 0;
  Open(pack, [] {
    ++calls;
    AddPackProgress();
  });
  int64_t total = PackTotalSize();
  EXPECT_FALSE(Extract("ini|"));
  EXPECT_EQ(calls, 2);  // a.txt and the bad member; not the empty one, not the kept one
  // "good keep.ini" is 13 bytes, the only member whose size is not added. The bad member's size is
  // added even though it failed.
  EXPECT_EQ(PackProgressValue(), total - int64_t(sizeof("good keep.ini") - 1));
}

TEST_F(ExtractionTest, FailedCreationIsRetriedAfterTheLogInHook) {
  fs::create_directories(DestPath("blocked.txt/inner"));  // a folder where the file should go
  static fs::path blocker;
  static int offers;
  blocker = DestPath("blocked.txt");
  offers = 0;
  ExtractionHooks hooks;
  hooks.retryAfterLogIn = [] {
    ++offers;
    fs::remove_all(blocker);  // the log-in "grants" the right to write there
    return true;
  };
  SetExtractionHooks(hooks);
  PackFixture pack;
  pack.members = {Good("blocked.txt"), Good("free.txt")};
  Open(pack);
  int notWritten = -1;
  Extract("", &notWritten);
  EXPECT_EQ(offers, 1);
  // After the hook removes the folder, the retried creation succeeds and the member is not
  // counted.
  EXPECT_EQ(notWritten, 0);
  EXPECT_EQ(ReadFileBytes(DestPath("blocked.txt")), BytesOf("good blocked.txt"));
}

TEST_F(ExtractionTest, FileThatCannotBeCreatedIsCountedAndSkipped) {
  fs::create_directories(DestPath("blocked.txt/inner"));
  PackFixture pack;
  pack.members = {Good("blocked.txt"), Good("free.txt")};
  Open(pack);
  int notWritten = -1;
  // A member that cannot be created is counted, yet Extract still returns true and the next member
  // is written.
  EXPECT_TRUE(Extract("", &notWritten));
  EXPECT_EQ(notWritten, 1);
  EXPECT_EQ(ReadFileBytes(DestPath("free.txt")), BytesOf("good free.txt"));
}

TEST_F(ExtractionTest, MissingPackFileWritesNothing) {
  PackFixture pack;
  pack.members = {Good("a.txt")};
  Open(pack);
  // The pack is removed after OpenPack succeeded, so extraction finds no file to read.
  fs::remove(work_.path() / "pack.bin");
  EXPECT_TRUE(Extract());
  EXPECT_TRUE(DestTree().empty());
}

TEST_F(ExtractionTest, EnsureFolderPathCreatesEveryMissingLevel) {
  EnsureFolderPath(Dest() + "\\x\\y\\z\\");
  // Only the parent p is created; q, which has no final backslash, is not.
  EnsureFolderPath(Dest() + "\\p\\q");  // without the final backslash only the parents
  EXPECT_EQ(DestTree(), (std::set<std::string>{"x/", "x/y/", "x/y/z/", "p/"}));
}

}  // namespace
