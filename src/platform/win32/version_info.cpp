#include "platform/version_info.h"

#include <windows.h>

#include <cstdlib>
#include <cstring>

#include "platform/files.h"
#include "platform/runtime.h"

namespace platform {

namespace {

using InfoSizeFunction = DWORD(WINAPI*)(LPCSTR path, LPDWORD unused);
using InfoFunction = BOOL(WINAPI*)(LPCSTR path, DWORD unused, DWORD size, LPVOID block);
using QueryFunction = BOOL(WINAPI*)(LPCVOID block, LPCSTR subBlock, LPVOID* value, PUINT length);
using LanguageNameFunction = DWORD(WINAPI*)(DWORD language, LPSTR name, DWORD size);

// The system's version library, loaded from the system folder for one read.
struct VersionLibrary {
  void* module = nullptr;
  InfoSizeFunction infoSize = nullptr;
  InfoFunction info = nullptr;
  QueryFunction query = nullptr;
  LanguageNameFunction languageName = nullptr;
};

bool LoadVersionLibrary(VersionLibrary* library) {
  library->module = LoadSystemLibrary("version.dll");
  library->infoSize = LibraryFunction<InfoSizeFunction>(library->module, "GetFileVersionInfoSizeA");
  library->info = LibraryFunction<InfoFunction>(library->module, "GetFileVersionInfoA");
  library->query = LibraryFunction<QueryFunction>(library->module, "VerQueryValueA");
  library->languageName = LibraryFunction<LanguageNameFunction>(library->module, "VerLanguageNameA");
  return library->infoSize && library->info && library->query && library->languageName;
}

void UnloadVersionLibrary(const VersionLibrary& library) {
  if (library.module) FreeLibrary(static_cast<HMODULE>(library.module));
}

// A version resource's own length is a 16-bit number, and the system asks
// for at most about twice that to keep ANSI copies of its strings: a block
// said to be larger is no version block.
constexpr DWORD kLargestBlock = 256 * 1024;

// A file's whole version block, in memory of its own.
struct VersionBlock {
  char* bytes = nullptr;
  DWORD size = 0;
};

bool ReadBlock(const VersionLibrary& library, const Text& path, VersionBlock* block) {
  DWORD size = library.infoSize(path.c_str(), nullptr);
  if (size == 0 || size > kLargestBlock) return false;
  block->bytes = static_cast<char*>(std::calloc(size, 1));
  if (!block->bytes) return false;
  block->size = size;
  return library.info(path.c_str(), 0, size, block->bytes) != 0;
}

// A value of the block as the system finds it: where it starts, how long
// the system says it is (bytes, or characters for a string), and the bytes
// from its start to the block's end, which is as far as it may be read.
struct BlockValue {
  const char* start = nullptr;
  UINT length = 0;
  size_t room = 0;
};

// False when the system finds no such value, or names a place outside the
// block.
bool QueryBlock(const VersionLibrary& library, const VersionBlock& block, const char* subBlock, BlockValue* value) {
  void* found = nullptr;
  UINT length = 0;
  if (!library.query(block.bytes, subBlock, &found, &length) || !found) return false;
  const char* start = static_cast<const char*>(found);
  if (start < block.bytes || start >= block.bytes + block.size) return false;
  value->start = start;
  value->length = length;
  value->room = size_t(block.bytes + block.size - start);
  return true;
}

// The version numbers of the fixed part, when the block has a sound one.
FixedVersion FixedVersionOf(const VersionLibrary& library, const VersionBlock& block) {
  BlockValue value;
  FixedVersion fixed;
  VS_FIXEDFILEINFO info;
  if (!QueryBlock(library, block, "\\", &value) || value.length < sizeof info || value.room < sizeof info) {
    return fixed;
  }
  std::memcpy(&info, value.start, sizeof info);
  if (info.dwSignature != 0xFEEF04BD) return fixed;
  fixed.present = true;
  fixed.number = uint64_t(info.dwFileVersionMS) << 32 | info.dwFileVersionLS;
  return fixed;
}

// The string value of the block at that path, up to its terminating zero
// (or the block's end); empty when there is none.
Text StringOf(const VersionLibrary& library, const VersionBlock& block, const Text& subBlock) {
  BlockValue value;
  if (!QueryBlock(library, block, subBlock.c_str(), &value)) return Text();
  return Text(value.start, strnlen(value.start, value.room));
}

// Reads the texts of the first translation into info. The paths are
// written with doubled backslashes, as the installer has always passed
// them; the system skips the empty steps between them.
void ReadTexts(const VersionLibrary& library, const VersionBlock& block, VersionInfo* info) {
  BlockValue value;
  if (!QueryBlock(library, block, "\\\\VarFileInfo\\\\Translation", &value) || value.length < 4 || value.room < 4) {
    return;
  }
  // The first entry: the language and the code page, 16 bits each,
  // little-endian.
  const uint8_t* entry = reinterpret_cast<const uint8_t*>(value.start);
  uint16_t language = uint16_t(entry[0] | entry[1] << 8);
  uint16_t codePage = uint16_t(entry[2] | entry[3] << 8);
  char name[128] = {};
  library.languageName(language, name, sizeof name);
  info->languageName.assign(name, strnlen(name, sizeof name));
  Text strings = "\\\\StringFileInfo\\\\" + TranslationKey(language, codePage) + "\\\\";
  info->version = StringOf(library, block, strings + "FileVersion");
  info->description = StringOf(library, block, strings + "FileDescription");
}

// The file's creation time in local time, 0 when it cannot be read.
int64_t LocalCreationTime(const Text& path) {
  uint64_t creation = 0, lastWrite = 0;
  if (!ReadTimes(path, &creation, &lastWrite)) return 0;
  FILETIME utc = {DWORD(creation), DWORD(creation >> 32)};
  FILETIME local;
  if (!FileTimeToLocalFileTime(&utc, &local)) return 0;
  return SecondsSince1970(uint64_t(local.dwHighDateTime) << 32 | local.dwLowDateTime);
}

}  // namespace

VersionInfo ReadVersionInfo(const Text& path) {
  VersionInfo info;
  info.creationTime = LocalCreationTime(path);
  if (!FilePresent(path)) return info;
  VersionLibrary library;
  VersionBlock block;
  if (LoadVersionLibrary(&library) && ReadBlock(library, path, &block)) {
    ReadTexts(library, block, &info);
    info.fixedVersion = FixedVersionOf(library, block);
  }
  std::free(block.bytes);
  UnloadVersionLibrary(library);
  return info;
}

}  // namespace platform
