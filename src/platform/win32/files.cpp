/*
 * Maps the platform file interface onto Win32. An OpenFile pointer is the file's HANDLE itself,
 * with an invalid handle turned into null. 64-bit FILETIME values travel as plain integers. Reads
 * and writes succeed only when every byte moves. Replacing and the deletable and writable checks
 * sort their results into done, busy and failed, so that callers can wait and retry a busy step.
 */
#include "platform/files.h"

#include <windows.h>

namespace platform {

namespace {

// Nothing is allocated: the pointer holds the handle's own value, and AsFile is how a handle
// becomes one.
HANDLE AsHandle(OpenFile* file) { return reinterpret_cast<HANDLE>(file); }

OpenFile* AsFile(HANDLE handle) {
  // INVALID_HANDLE_VALUE is not null, so it is mapped to null for callers that test the pointer.
  return handle == INVALID_HANDLE_VALUE ? nullptr : reinterpret_cast<OpenFile*>(handle);
}

FILETIME ToFileTime(uint64_t value) {
  FILETIME time;
  // Splits the value into the two 32-bit halves FILETIME stores: 0x0000000100000002 gives high 1
  // and low 2. FromFileTime joins them back.
  time.dwLowDateTime = DWORD(value);
  time.dwHighDateTime = DWORD(value >> 32);
  return time;
}

uint64_t FromFileTime(const FILETIME& time) {
  return uint64_t(time.dwHighDateTime) << 32 | time.dwLowDateTime;
}

// Errors of a handle that another program holds: they pass when it lets go.
bool IsSharingError(DWORD error) { return error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION; }

// How a step ended that renames or deletes a file: another program's handle
// without delete sharing shows as any of these errors.
FileOutcome RenameFailure(DWORD error) {
  bool busy = IsSharingError(error) || error == ERROR_ACCESS_DENIED || error == ERROR_UNABLE_TO_REMOVE_REPLACED;
  return busy ? FileOutcome::kBusy : FileOutcome::kFailed;
}

// Whether the file could be renamed or deleted now.
FileOutcome CheckDeletable(const Text& path) {
  // Opens for DELETE alone while sharing every access, so it conflicts only with handles that deny
  // delete sharing. The handle is closed at once and nothing is changed.
  HANDLE handle = CreateFileA(path.c_str(), DELETE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) return RenameFailure(GetLastError());
  CloseHandle(handle);
  return FileOutcome::kDone;
}

// Without its one trailing backslash; a drive root keeps it.
Text WithoutTrailingBackslash(const Text& path) {
  // "C:\Temp\" becomes "C:\Temp", while "C:\" keeps its backslash because a colon comes before it.
  // A one-character path is left as it is.
  if (path.size() > 1 && path.back() == '\\' && path[path.size() - 2] != ':') {
    return path.substr(0, path.size() - 1);
  }
  return path;
}

}  // namespace

// MAX_PATH counts the terminating zero.
const size_t kLongestPath = MAX_PATH - 1;

OpenFile* OpenForReading(const Text& path) {
  // Shares reading only, so the open fails while another handle writes the file, and writers are
  // kept out while it stays open.
  return AsFile(CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr));
}

OpenFile* CreateForWriting(const Text& path) {
  // CREATE_ALWAYS makes or empties the file; if it fails, TRUNCATE_EXISTING is tried to empty an
  // existing file in place.
  HANDLE handle = CreateFileA(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    handle = CreateFileA(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, TRUNCATE_EXISTING,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
  }
  return AsFile(handle);
}

OpenFile* CreateNewFile(const Text& path) {
  // CREATE_NEW fails when the file already exists, so an existing file is never overwritten.
  return AsFile(CreateFileA(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL,
                            nullptr));
}

OpenFile* OpenForRewriting(const Text& path) {
  return AsFile(CreateFileA(path.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
}

bool ReadBytes(OpenFile* file, void* buffer, uint32_t count) {
  DWORD done = 0;
  // A short read counts as failure, so reading past the end returns false even when some bytes
  // arrived.
  return ReadFile(AsHandle(file), buffer, count, &done, nullptr) && done == count;
}

bool WriteBytes(OpenFile* file, const void* buffer, uint32_t count) {
  DWORD done = 0;
  return WriteFile(AsHandle(file), buffer, count, &done, nullptr) && done == count;
}

bool SeekTo(OpenFile* file, int64_t offset) {
  LARGE_INTEGER distance;
  distance.QuadPart = offset;
  // The offset counts from the file's start.
  return SetFilePointerEx(AsHandle(file), distance, nullptr, FILE_BEGIN);
}

int64_t SizeOf(OpenFile* file) {
  LARGE_INTEGER size;
  // -1 marks failure, a value no real size can take.
  return GetFileSizeEx(AsHandle(file), &size) ? size.QuadPart : -1;
}

bool SetFileLength(OpenFile* file, int64_t length) {
  // Moves the pointer to length, then cuts or extends the file there; the pointer stays at the new
  // end.
  return SeekTo(file, length) && SetEndOfFile(AsHandle(file));
}

bool SetTimes(OpenFile* file, uint64_t creationTime, uint64_t lastWriteTime) {
  FILETIME creation = ToFileTime(creationTime);
  FILETIME lastWrite = ToFileTime(lastWriteTime);
  // Passing null leaves the last access time unchanged.
  return SetFileTime(AsHandle(file), &creation, nullptr, &lastWrite);
}

bool FlushToDisk(OpenFile* file) { return FlushFileBuffers(AsHandle(file)); }

void Close(OpenFile* file) {
  if (file) CloseHandle(AsHandle(file));
}

bool ReadTimes(const Text& path, uint64_t* creationTime, uint64_t* lastWriteTime) {
  WIN32_FILE_ATTRIBUTE_DATA data;
  // Reads both times by path, without opening the file; on failure the outputs are not touched.
  if (!GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data)) return false;
  *creationTime = FromFileTime(data.ftCreationTime);
  *lastWriteTime = FromFileTime(data.ftLastWriteTime);
  return true;
}

int64_t FileSize(const Text& path) {
  WIN32_FILE_ATTRIBUTE_DATA data;
  if (!GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data)) return -1;
  // A folder gives -1 just as a missing path does, so any size of 0 or more belongs to a file.
  if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) return -1;
  return int64_t(data.nFileSizeHigh) << 32 | data.nFileSizeLow;
}

Text FullPathOf(const Text& path) {
  // The first call returns the needed size, terminator included; the second writes the path and
  // returns its length without the terminator.
  DWORD size = GetFullPathNameA(path.c_str(), 0, nullptr, nullptr);
  if (size == 0) return path;
  Text full(size, '\0');
  DWORD length = GetFullPathNameA(path.c_str(), size, &full[0], nullptr);
  // A result of 0, or one not below the buffer size, is a failure or a request for more room; the
  // given path is then returned unchanged.
  if (length == 0 || length >= size) return path;
  full.resize(length);
  return full;
}

bool IsFolder(const Text& path) {
  // The trailing backslash is dropped first, so "C:\Temp\" is tested as "C:\Temp".
  DWORD attributes = GetFileAttributesA(WithoutTrailingBackslash(path).c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool MakeFolder(const Text& path) { return CreateDirectoryA(path.c_str(), nullptr); }

bool RemoveFile(const Text& path) { return DeleteFileA(path.c_str()); }

bool RemoveEmptyFolder(const Text& path) { return RemoveDirectoryA(path.c_str()); }

FileOutcome ReplaceExistingFile(const Text& target, const Text& replacement) {
  // Asked first: Wine's ReplaceFile leaves a file of its own beside the old
  // one each time another handle keeps it from moving the old one away.
  FileOutcome deletable = CheckDeletable(target);
  // A busy target, or one that cannot be opened for deletion, ends here before anything is moved.
  if (deletable != FileOutcome::kDone) return deletable;
  // Kept so the attributes can be compared after the replacement.
  DWORD attributes = GetFileAttributesA(target.c_str());
  // No backup file is made, and errors in merging the two files' extra data are ignored.
  if (!ReplaceFileA(target.c_str(), replacement.c_str(), nullptr, REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr,
                    nullptr)) {
    DWORD error = GetLastError();
    // Given no backup name, these two leave the old file gone (or renamed
    // out of the way) and the new one under its temporary name: finish the
    // move, or the file would be lost.
    if ((error == ERROR_UNABLE_TO_MOVE_REPLACEMENT || error == ERROR_UNABLE_TO_MOVE_REPLACEMENT_2) &&
        GetFileAttributesA(target.c_str()) == INVALID_FILE_ATTRIBUTES &&
        MoveFileExA(replacement.c_str(), target.c_str(), MOVEFILE_WRITE_THROUGH)) {
      return FileOutcome::kDone;
    }
    return RenameFailure(error);
  }
  // Windows keeps the old file's attributes itself; Wine does not.
  if (attributes != INVALID_FILE_ATTRIBUTES && GetFileAttributesA(target.c_str()) != attributes) {
    SetFileAttributesA(target.c_str(), attributes);
  }
  return FileOutcome::kDone;
}

FileOutcome CheckWritableFile(const Text& path) {
  // Asked first: Wine run by root opens read-only files for writing.
  DWORD attributes = GetFileAttributesA(path.c_str());
  // A missing path, a read-only file or a folder fails at once, with nothing opened.
  if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY))) {
    return FileOutcome::kFailed;
  }
  // Opening for writing without truncating tests access; every sharing mode is granted, and
  // nothing is written.
  HANDLE handle = CreateFileA(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                              nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    // Here only sharing and lock violations count as busy; access denied is a failure, unlike in
    // RenameFailure.
    return IsSharingError(GetLastError()) ? FileOutcome::kBusy : FileOutcome::kFailed;
  }
  CloseHandle(handle);
  return FileOutcome::kDone;
}

bool MoveReplacing(const Text& from, const Text& to) {
  // Replaces an existing target and returns only after the move has been written through to disk.
  return MoveFileExA(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
}

bool ListFolder(const Text& path, std::vector<FolderItem>* items) {
  items->clear();
  Text pattern = path;
  // A backslash is added only when missing, so "C:\Temp" and "C:\Temp\" both search "C:\Temp\*".
  if (!pattern.empty() && pattern.back() != '\\') pattern += '\\';
  pattern += "*";
  WIN32_FIND_DATAA found;
  HANDLE search = FindFirstFileA(pattern.c_str(), &found);
  // ERROR_FILE_NOT_FOUND means nothing matched; it counts as success with the list left empty, and
  // any other error gives false.
  if (search == INVALID_HANDLE_VALUE) return GetLastError() == ERROR_FILE_NOT_FOUND;
  do {
    Text name = found.cFileName;
    // The entries "." and ".." are skipped; continue still runs FindNextFileA in the loop's test.
    if (name == "." || name == "..") continue;
    FolderItem item;
    item.name = name;
    item.isFolder = (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    // A folder gets size 0; a file's size joins the two 32-bit halves.
    item.size = item.isFolder ? 0 : int64_t(found.nFileSizeHigh) << 32 | found.nFileSizeLow;
    item.creationTime = FromFileTime(found.ftCreationTime);
    item.lastWriteTime = FromFileTime(found.ftLastWriteTime);
    items->push_back(item);
  } while (FindNextFileA(search, &found));
  FindClose(search);
  return true;
}

// Blocks the calling thread, so no window messages are handled meanwhile.
void WaitMilliseconds(uint32_t milliseconds) { Sleep(milliseconds); }


}  // namespace platform
