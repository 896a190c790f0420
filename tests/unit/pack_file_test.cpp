/*
 * Tests OpenPack on files built by PackFixture: member data after an optional prefix, then the
 * directory stored raw or as a JC block, then a 16-byte trailer. After each open, PackOpenStatus,
 * PackEntries and the size getters report on that last open, so every case reads them right after
 * its own call. A refused file leaves no entries behind.
 */
#include "pack/pack_file.h"

#include <gtest/gtest.h>

#include "pack/pack_directory.h"
#include "pack_fixture.h"
#include "temp_folder.h"

namespace {

class OpenPackTest : public ::testing::Test {
 protected:
  // Every call writes the same pack.bin and returns its path, so each case replaces the previous
  // file.
  Text Write(const std::vector<uint8_t>& bytes) {
    WriteFileBytes(folder_.path() / "pack.bin", bytes);
    return folder_.Path("pack.bin");
  }
  TempFolder folder_;
};

// Without a prefix the data starts at 0; b.txt's offset of 5 follows the five bytes of "alpha",
// the folder entry has kind 0, and the total of 6 is 5 + 0 + 1.
TEST_F(OpenPackTest, StandAlonePackStartsItsDataAtZero) {
  PackFixture pack;
  pack.members = {RawMember("a.txt", BytesOf("alpha")), FolderMember("sub\\"), RawMember("sub\\b.txt", BytesOf("b"))};
  ASSERT_TRUE(OpenPack(Write(pack.Bytes()), nullptr));
  EXPECT_EQ(PackOpenStatus(), PackStatus::kOk);
  EXPECT_EQ(PackDataStart(), 0u);
  ASSERT_EQ(PackEntries().size(), 3u);
  EXPECT_EQ(PackEntries()[0].dataOffset, 0);
  EXPECT_EQ(PackEntries()[0].name, "a.txt");
  EXPECT_EQ(PackEntries()[1].kind, 0);
  EXPECT_EQ(PackEntries()[2].dataOffset, 5);
  EXPECT_EQ(PackEntries()[0].creationTime, 0x01D0000000000000ull);
  EXPECT_EQ(PackEntries()[0].lastWriteTime, 0x01D1000000000000ull);
  EXPECT_EQ(PackTotalSize(), 6);
  EXPECT_EQ(PackDataEnd(), 6);
}

// The first offset equals the prefix length of 51712, so entry offsets are file positions, not
// positions within the data.
TEST_F(OpenPackTest, PackBehindAnExecutableImage) {
  PackFixture pack;
  pack.prefix.assign(51712, 0x90);
  pack.members = {RawMember("setup.ini", BytesOf("[Info]"))};
  ASSERT_TRUE(OpenPack(Write(pack.Bytes()), nullptr));
  EXPECT_EQ(PackDataStart(), 51712u);
  EXPECT_EQ(PackEntries()[0].dataOffset, 51712);
}

// The directory goes through LiteralBlock, so this checks the decoded JC block, names with bytes
// above 127 included.
TEST_F(OpenPackTest, CompressedDirectoryIsDecoded) {
  PackFixture pack;
  pack.compressDirectory = true;
  pack.members = {RawMember("x.dat", BytesOf("xyz")), RawMember("\xE4\xF6\xFC.txt", BytesOf("umlauts"))};
  ASSERT_TRUE(OpenPack(Write(pack.Bytes()), nullptr));
  ASSERT_EQ(PackEntries().size(), 2u);
  EXPECT_EQ(PackEntries()[1].name, "\xE4\xF6\xFC.txt");  // bytes above 127 pass through
}

// The total adds every entry's size whatever its kind: 5 + 1000 + 7 = 1012.
TEST_F(OpenPackTest, TotalSizeCountsEntriesOfEveryKind) {
  PackFixture pack;
  FixtureMember odd = RawMember("odd", {});
  odd.kind = 2;
  odd.size = 1000;
  FixtureMember folder = FolderMember("f\\");
  folder.size = 7;
  pack.members = {RawMember("a", BytesOf("12345")), odd, folder};
  ASSERT_TRUE(OpenPack(Write(pack.Bytes()), nullptr));
  EXPECT_EQ(PackTotalSize(), 1012);
}

// A count of 0 or below still opens, but reads no entries even though a record follows.
TEST_F(OpenPackTest, EmptyAndNegativeCountsGiveNoEntries) {
  for (int32_t count : {0, -5}) {
    PackFixture pack;
    pack.count = count;
    pack.members = {RawMember("a", BytesOf("data"))};
    EXPECT_TRUE(OpenPack(Write(pack.Bytes()), nullptr)) << count;
    EXPECT_TRUE(PackEntries().empty());
    EXPECT_EQ(PackTotalSize(), 0);
  }
}

// Each file is too short for the trailer or lacks its magic, so none reaches the directory.
TEST_F(OpenPackTest, NoPackIsFoundInTheseFiles) {
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
    PackStatus status;
  } cases[] = {
      {"empty file", {}, PackStatus::kNoTrailer},
      {"three bytes", {'a', 'c', 'k'}, PackStatus::kNoTrailer},
      {"no magic", std::vector<uint8_t>(64, 'x'), PackStatus::kNoTrailer},
      {"magic only", BytesOf("Pack"), PackStatus::kNoTrailer},
  };
  for (const Case& c : cases) {
    EXPECT_FALSE(OpenPack(Write(c.bytes), nullptr)) << c.name;
    EXPECT_EQ(PackOpenStatus(), c.status) << c.name;
    EXPECT_TRUE(PackEntries().empty());
  }
  // A missing file gives kNoFile rather than kNoTrailer.
  EXPECT_FALSE(OpenPack(folder_.Path("missing.bin"), nullptr));
  EXPECT_EQ(PackOpenStatus(), PackStatus::kNoFile);
}

// Sizes in the trailer that do not fit the file, and directories that do
// not hold what they promise, are refused without reading outside them.
TEST_F(OpenPackTest, RefusesTrailersAndDirectoriesThatDoNotFit) {
  PackFixture good;
  good.members = {RawMember("a.txt", BytesOf("alpha")), RawMember("b.txt", BytesOf("beta"))};
  std::vector<uint8_t> bytes = good.Bytes();
  // The trailer holds, in order, directory size, stored size, data start and magic, four bytes
  // each.
  size_t trailer = bytes.size() - 16;
  // Copies the file and writes value little-endian at the given position, changing one field per
  // case.
  auto with = [&](size_t at, uint32_t value) {
    std::vector<uint8_t> changed = bytes;
    for (int i = 0; i < 4; ++i) changed[at + i] = uint8_t(value >> (8 * i));
    return changed;
  };
  // The raw directory starts directory-size bytes before the trailer, so its first word is the
  // entry count: 3 promises more records than the two written.
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
    PackStatus status;
  } cases[] = {
      {"stored directory larger than the file", with(trailer + 4, 0x7FFFFFF0), PackStatus::kBadTrailer},
      {"data start behind the directory", with(trailer + 8, uint32_t(bytes.size())), PackStatus::kBadTrailer},
      {"directory larger than anything sane", with(trailer + 0, 0xFFFFFFF0), PackStatus::kBadTrailer},
      {"count larger than the records", with(trailer - good.Directory().size(), 3), PackStatus::kDirectoryTooShort},
      {"directory cut short", with(trailer + 0, uint32_t(good.Directory().size() - 3)),
       PackStatus::kDirectoryCorrupt},  // sizes differ, so the raw bytes are taken for a JC block
  };
  for (const Case& c : cases) {
    EXPECT_FALSE(OpenPack(Write(c.bytes), nullptr)) << c.name;
    EXPECT_EQ(PackOpenStatus(), c.status) << c.name;
    EXPECT_TRUE(PackEntries().empty()) << c.name;
  }
}

TEST_F(OpenPackTest, DirectoryBlockThatFailsToDecodeIsRefused) {
  PackFixture pack;
  pack.compressDirectory = true;
  pack.members = {RawMember("a.txt", BytesOf("alpha"))};
  std::vector<uint8_t> bytes = pack.Bytes();
  // The low byte of the stored size at trailer + 4 is enough, as the block is below 256 bytes.
  size_t blockSize = bytes[bytes.size() - 12];  // directoryStoredSize, below 256 here
  // The block header is two letters plus size and checksum, 10 bytes, so offset 12 lies inside the
  // first stream word.
  bytes[bytes.size() - 16 - blockSize + 12] ^= 0x5A;  // bits of the first stream word
  EXPECT_FALSE(OpenPack(Write(bytes), nullptr));
  EXPECT_EQ(PackOpenStatus(), PackStatus::kDirectoryCorrupt);
}

TEST(PackDirectory, RecordsMustEndInsideTheDirectory) {
  PackFixture pack;
  pack.members = {RawMember("name.txt", BytesOf("x"))};
  std::vector<uint8_t> directory = pack.Directory();
  std::vector<PackEntry> entries;
  // One valid record parses, leaving entries with one element before the cuts below.
  EXPECT_TRUE(ParsePackDirectory(directory.data(), uint32_t(directory.size()), &entries));
  EXPECT_EQ(entries.size(), 1u);
  // Every shorter prefix fails, and entries ends empty although it held a record, so a failed
  // parse clears its output.
  for (size_t cut = 0; cut < directory.size(); ++cut) {
    std::vector<uint8_t> shorter(directory.begin(), directory.begin() + long(cut));
    EXPECT_FALSE(ParsePackDirectory(shorter.data(), uint32_t(shorter.size()), &entries)) << cut;
    EXPECT_TRUE(entries.empty());
  }
}

}  // namespace
