// Builds pack files field by field for tests, so that a hostile pack can
// say anything: counts, sizes and offsets are whatever a case sets.
#pragma once

#include <climits>
#include <cstdint>
#include <string>
#include <vector>

#include "jc_stream_builder.h"
#include "pack/jc_decoder.h"
#include "pack/pack_format.h"

struct FixtureMember {
  std::string name;
  int32_t kind = pack_format::kKindFile;
  int32_t size = 0;
  int32_t storedSize = 0;
  std::vector<uint8_t> stored;  // appended to the data region in member order
  uint64_t creationTime = 0x01D0000000000000ull;
  uint64_t lastWriteTime = 0x01D1000000000000ull;
};

// A file stored raw.
inline FixtureMember RawMember(const std::string& name, const std::vector<uint8_t>& bytes) {
  FixtureMember member;
  member.name = name;
  member.size = member.storedSize = int32_t(bytes.size());
  member.stored = bytes;
  return member;
}

// A JC block of literal codes only, with a checksum.
inline std::vector<uint8_t> LiteralBlock(const std::vector<uint8_t>& bytes) {
  JcStreamBuilder stream;
  stream.LiteralFormat8();
  for (uint8_t b : bytes) stream.Literal(b, 8);
  stream.End();
  return stream.Block(uint32_t(bytes.size()), JcChecksum(bytes.data(), uint32_t(bytes.size())));
}

// A file stored as a JC block (never as large as the bytes, for short ones).
inline FixtureMember CompressedMember(const std::string& name, const std::vector<uint8_t>& bytes) {
  FixtureMember member;
  member.name = name;
  member.size = int32_t(bytes.size());
  member.stored = LiteralBlock(bytes);
  member.storedSize = int32_t(member.stored.size());
  return member;
}

inline FixtureMember FolderMember(const std::string& name) {
  FixtureMember member;
  member.name = name;
  member.kind = pack_format::kKindFolder;
  return member;
}

struct PackFixture {
  std::vector<uint8_t> prefix;
  std::vector<FixtureMember> members;
  bool compressDirectory = false;
  int32_t count = INT_MIN;  // the entry count written; INT_MIN: the real one

  std::vector<uint8_t> Directory() const {
    std::vector<uint8_t> directory;
    Put(directory, uint32_t(count == INT_MIN ? int32_t(members.size()) : count));
    uint32_t offset = uint32_t(prefix.size());
    for (const FixtureMember& m : members) {
      directory.insert(directory.end(), m.name.begin(), m.name.end());
      directory.push_back(0);
      for (uint32_t field : {uint32_t(m.kind), uint32_t(m.size), uint32_t(m.storedSize), offset,
                             uint32_t(m.creationTime), uint32_t(m.creationTime >> 32), uint32_t(m.lastWriteTime),
                             uint32_t(m.lastWriteTime >> 32)}) {
        Put(directory, field);
      }
      offset += uint32_t(m.stored.size());
    }
    return directory;
  }

  std::vector<uint8_t> Bytes() const {
    std::vector<uint8_t> file = prefix;
    for (const FixtureMember& m : members) file.insert(file.end(), m.stored.begin(), m.stored.end());
    std::vector<uint8_t> directory = Directory();
    std::vector<uint8_t> block = compressDirectory ? LiteralBlock(directory) : directory;
    file.insert(file.end(), block.begin(), block.end());
    Put(file, uint32_t(directory.size()));
    Put(file, uint32_t(block.size()));
    Put(file, uint32_t(prefix.size()));
    Put(file, pack_format::kTrailerMagic);
    return file;
  }

  static void Put(std::vector<uint8_t>& out, uint32_t value) {
    for (int i = 0; i < 4; ++i) out.push_back(uint8_t(value >> (8 * i)));
  }
};
