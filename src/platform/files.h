// Files and folders, as the installer and the pack tool use them. Paths are
// ANSI texts with backslashes; on POSIX systems backslashes are taken as
// slashes. Each function does one job and reports failure by its result.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "base/text.h"

namespace platform {

// An open file; functions that open one return null on failure.
struct OpenFile;

// How a step on a file ended that another program holding the file open
// may prevent for a moment (a scanner, an indexer, the program itself).
enum class FileOutcome : uint8_t {
  kDone,
  kBusy,    // another handle forbids it now: worth trying again shortly
  kFailed,  // for any other reason
};

// The longest path, in characters, that the file functions take.
extern const size_t kLongestPath;

// Opens an existing file for reading, shared with other readers.
OpenFile* OpenForReading(const Text& path);

// Creates a file for writing, replacing an existing one; other processes may
// read it meanwhile. When creating fails, opens the existing file and cuts it
// to zero bytes instead.
OpenFile* CreateForWriting(const Text& path);

// Creates a file that does not exist yet, for writing; null when a file of
// that name exists.
OpenFile* CreateNewFile(const Text& path);

// Opens an existing file for reading and writing in place, sharing reading
// and writing (not deletion) with other programs, so that it can be
// rewritten while another program holds it open.
OpenFile* OpenForRewriting(const Text& path);

// Reads exactly count bytes; false when fewer could be read.
bool ReadBytes(OpenFile* file, void* buffer, uint32_t count);

bool WriteBytes(OpenFile* file, const void* buffer, uint32_t count);

// Moves the read position to an absolute offset.
bool SeekTo(OpenFile* file, int64_t offset);

// Size of an open file in bytes, -1 when unknown.
int64_t SizeOf(OpenFile* file);

// Cuts the file at that length, or lengthens it with zero bytes (on Windows
// taking the room on the disk, so that a full disk fails here).
bool SetFileLength(OpenFile* file, int64_t length);

// Sets creation and last-write times (FILETIME values: 100-ns intervals
// since 1601-01-01 UTC). Systems that keep no creation time ignore it.
bool SetTimes(OpenFile* file, uint64_t creationTime, uint64_t lastWriteTime);

// Makes sure what was written has reached the disk.
bool FlushToDisk(OpenFile* file);

void Close(OpenFile* file);

// Whether an existing file may be written: kDone when it can be opened for
// writing (whatever other programs hold, as long as they share writing),
// kBusy while another program's handle forbids writing, kFailed when it is
// read-only, out of reach or missing.
FileOutcome CheckWritableFile(const Text& path);

// Reads a file's creation and last-write times; systems that keep no
// creation time report the last-write time for both.
bool ReadTimes(const Text& path, uint64_t* creationTime, uint64_t* lastWriteTime);

// Size of the named file, -1 when it does not exist or is a folder.
int64_t FileSize(const Text& path);

// True when the file holds at least one byte: an empty file counts as
// absent, as does a folder. Every optional setup file is tested this way.
inline bool FilePresent(const Text& path) { return FileSize(path) > 0; }

// The path made absolute against the current folder (as the system does
// for a relative path); the path itself when the system cannot tell.
Text FullPathOf(const Text& path);

// True when the path names an existing folder; one trailing backslash is
// ignored.
bool IsFolder(const Text& path);

// Creates one folder; its parent must exist.
bool MakeFolder(const Text& path);

bool RemoveFile(const Text& path);

// Removes a folder that is empty.
bool RemoveEmptyFolder(const Text& path);

// Renames a file, replacing a file of the new name.
bool MoveReplacing(const Text& from, const Text& to);

// Puts a complete new file in the place of an existing one, keeping the old
// one's attributes and permissions. When it fails, the old file is
// unchanged; kBusy when another program holds it open without letting it
// be deleted.
FileOutcome ReplaceExistingFile(const Text& target, const Text& replacement);

// What a folder holds, for packing a tree.
struct FolderItem {
  Text name;
  bool isFolder = false;
  int64_t size = 0;
  uint64_t creationTime = 0;   // FILETIME; the last-write time where none is kept
  uint64_t lastWriteTime = 0;  // FILETIME
};

// Lists a folder's items (without "." and ".."), in no particular order.
bool ListFolder(const Text& path, std::vector<FolderItem>* items);

// Waits that long, as before a file that another program holds is tried
// again.
void WaitMilliseconds(uint32_t milliseconds);

}  // namespace platform
