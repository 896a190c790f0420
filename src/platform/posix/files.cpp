// The file functions on POSIX systems, for the pack tool and the host tests.
#include "platform/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <ctime>

namespace platform {

namespace {

// FILETIME of 1970-01-01 UTC.
constexpr uint64_t kUnixEpoch = 116444736000000000ull;

// Paths may be spelled with Windows backslashes; every system call below passes through here, so
// each backslash becomes a POSIX slash before the system sees it.
Text NativePath(const Text& path) {
  Text native = path;
  for (char& c : native) {
    if (c == '\\') c = '/';
  }
  return native;
}

// An OpenFile* is not an object but the descriptor plus one, so descriptor 0 stays distinct from
// null. Example: descriptor 3 is stored as pointer value 4 and read back as 3.
int Descriptor(OpenFile* file) { return int(reinterpret_cast<intptr_t>(file)) - 1; }

// A failed open gives -1, which becomes null.
OpenFile* AsFile(int descriptor) {
  return descriptor < 0 ? nullptr : reinterpret_cast<OpenFile*>(intptr_t(descriptor) + 1);
}

// FILETIME counts 100-nanosecond ticks since 1601; taking off the 1970 offset leaves ticks since
// the Unix epoch, split into seconds and the remaining ticks.
timespec ToTimespec(uint64_t fileTime) {
  timespec time;
  int64_t since = int64_t(fileTime) - int64_t(kUnixEpoch);
  int64_t seconds = since / 10000000;
  int64_t rest = since % 10000000;
  // Division truncates toward zero, so a time before 1970 leaves a negative rest; borrowing one
  // second keeps tv_nsec within 0..999999999. Example: since -5 gives seconds 0 and rest -5, then
  // seconds -1 and rest 9999995, which is 999999500 ns.
  if (rest < 0) {
    rest += 10000000;
    --seconds;
  }
  time.tv_sec = time_t(seconds);
  time.tv_nsec = long(rest * 100);
  return time;
}

uint64_t FromTimespec(const timespec& time) {
  // The reverse of ToTimespec; nanoseconds below a whole 100 ns tick are dropped.
  return uint64_t(int64_t(time.tv_sec) * 10000000 + time.tv_nsec / 100 + int64_t(kUnixEpoch));
}

}  // namespace

// PATH_MAX counts the terminating zero.
const size_t kLongestPath = PATH_MAX - 1;

// Opening a folder read-only succeeds on POSIX, so a folder, or a descriptor fstat cannot
// describe, is closed and reported as null.
OpenFile* OpenForReading(const Text& path) {
  int fd = open(NativePath(path).c_str(), O_RDONLY | O_CLOEXEC);
  struct stat info;
  if (fd >= 0 && (fstat(fd, &info) != 0 || S_ISDIR(info.st_mode))) {
    close(fd);
    fd = -1;
  }
  return AsFile(fd);
}

OpenFile* CreateForWriting(const Text& path) {
  // An existing file is cut to zero length; a new one gets mode 0644, narrowed by the process
  // umask.
  int fd = open(NativePath(path).c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  return AsFile(fd);
}

OpenFile* CreateNewFile(const Text& path) {
  // O_EXCL makes this fail when anything of that name already exists.
  return AsFile(open(NativePath(path).c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644));
}

// POSIX systems have no sharing modes: other programs never stand in the way.
OpenFile* OpenForRewriting(const Text& path) {
  int fd = open(NativePath(path).c_str(), O_RDWR | O_CLOEXEC);
  struct stat info;
  // Only regular files pass; folders and devices are closed again and reported as null.
  if (fd >= 0 && (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode))) {
    close(fd);
    fd = -1;
  }
  return AsFile(fd);
}

bool ReadBytes(OpenFile* file, void* buffer, uint32_t count) {
  char* at = static_cast<char*>(buffer);
  while (count > 0) {
    ssize_t done = read(Descriptor(file), at, count);
    // A signal interruption retries the read; end of file before count bytes, or any other error,
    // is a failure, so true means the whole buffer was filled.
    if (done < 0 && errno == EINTR) continue;
    if (done <= 0) return false;
    at += done;
    count -= uint32_t(done);
  }
  return true;
}

bool WriteBytes(OpenFile* file, const void* buffer, uint32_t count) {
  const char* at = static_cast<const char*>(buffer);
  while (count > 0) {
    ssize_t done = write(Descriptor(file), at, count);
    if (done < 0 && errno == EINTR) continue;
    // A short write is not an error: the loop goes on with the bytes left until all are written.
    if (done <= 0) return false;
    at += done;
    count -= uint32_t(done);
  }
  return true;
}

bool SeekTo(OpenFile* file, int64_t offset) {
  // True only when the file position landed exactly on the requested offset.
  return lseek(Descriptor(file), off_t(offset), SEEK_SET) == off_t(offset);
}

int64_t SizeOf(OpenFile* file) {
  struct stat info;
  // -1 when fstat fails.
  return fstat(Descriptor(file), &info) == 0 ? int64_t(info.st_size) : -1;
}

// Lengthening leaves a hole that takes no room yet; this side only serves
// the tools and the host tests.
bool SetFileLength(OpenFile* file, int64_t length) { return ftruncate(Descriptor(file), off_t(length)) == 0; }

// The creation time is ignored, as POSIX offers no way to set one; UTIME_OMIT keeps the access
// time, so only the modification time changes.
bool SetTimes(OpenFile* file, uint64_t, uint64_t lastWriteTime) {
  timespec times[2];
  times[0].tv_sec = 0;
  times[0].tv_nsec = UTIME_OMIT;
  times[1] = ToTimespec(lastWriteTime);
  return futimens(Descriptor(file), times) == 0;
}

bool FlushToDisk(OpenFile* file) { return fsync(Descriptor(file)) == 0; }

void Close(OpenFile* file) {
  if (file) close(Descriptor(file));
}

// Both outputs receive the modification time; on failure neither is touched.
bool ReadTimes(const Text& path, uint64_t* creationTime, uint64_t* lastWriteTime) {
  struct stat info;
  if (stat(NativePath(path).c_str(), &info) != 0) return false;
  *lastWriteTime = FromTimespec(info.st_mtim);
  *creationTime = *lastWriteTime;
  return true;
}

int64_t FileSize(const Text& path) {
  struct stat info;
  // -1 for a missing path and also for a folder, so a size is only ever reported for non-folders.
  if (stat(NativePath(path).c_str(), &info) != 0 || S_ISDIR(info.st_mode)) return -1;
  return int64_t(info.st_size);
}

// A path beginning with either slash counts as absolute and is returned unchanged; otherwise the
// current folder is put in front. Example: "a\b" in /tmp gives "/tmp/a\b", the backslash converted
// later by NativePath. When getcwd fails, the relative path comes back as it was.
Text FullPathOf(const Text& path) {
  if (!path.empty() && (path[0] == '/' || path[0] == '\\')) return path;
  char folder[PATH_MAX];
  if (!getcwd(folder, sizeof folder)) return path;
  return Text(folder) + "/" + path;
}

bool IsFolder(const Text& path) {
  struct stat info;
  return stat(NativePath(path).c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool MakeFolder(const Text& path) { return mkdir(NativePath(path).c_str(), 0755) == 0; }

bool RemoveFile(const Text& path) { return unlink(NativePath(path).c_str()) == 0; }

bool RemoveEmptyFolder(const Text& path) { return rmdir(NativePath(path).c_str()) == 0; }

FileOutcome ReplaceExistingFile(const Text& target, const Text& replacement) {
  struct stat info;
  if (stat(NativePath(target).c_str(), &info) != 0) return FileOutcome::kFailed;
  // The replacement takes the target's permission bits before rename swaps it in; a missing target
  // fails instead of becoming a plain move.
  chmod(NativePath(replacement).c_str(), info.st_mode & 07777);
  if (std::rename(NativePath(replacement).c_str(), NativePath(target).c_str()) == 0) return FileOutcome::kDone;
  // EBUSY is the one failure reported as kBusy, so callers can tell a file in use from any other
  // failure.
  return errno == EBUSY ? FileOutcome::kBusy : FileOutcome::kFailed;
}

FileOutcome CheckWritableFile(const Text& path) {
  struct stat info;
  // access checks with the process's real user and group IDs.
  bool writable = stat(NativePath(path).c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
                  access(NativePath(path).c_str(), W_OK) == 0;
  return writable ? FileOutcome::kDone : FileOutcome::kFailed;
}

bool MoveReplacing(const Text& from, const Text& to) {
  // rename overwrites an existing target in one step.
  return std::rename(NativePath(from).c_str(), NativePath(to).c_str()) == 0;
}

bool ListFolder(const Text& path, std::vector<FolderItem>* items) {
  items->clear();
  Text folder = NativePath(path);
  DIR* dir = opendir(folder.c_str());
  if (!dir) return false;
  // A separator is appended once, so each entry's path is folder plus name.
  if (!folder.empty() && folder.back() != '/') folder += '/';
  while (dirent* found = readdir(dir)) {
    Text name = found->d_name;
    if (name == "." || name == "..") continue;
    struct stat info;
    // lstat does not follow symbolic links, so a link is seen as a link and dropped by the next
    // check; an entry that vanished since readdir is skipped.
    if (lstat((folder + name).c_str(), &info) != 0) continue;
    if (!S_ISDIR(info.st_mode) && !S_ISREG(info.st_mode)) continue;  // no links, devices, pipes
    FolderItem item;
    item.name = name;
    item.isFolder = S_ISDIR(info.st_mode);
    // Folders report size 0.
    item.size = item.isFolder ? 0 : int64_t(info.st_size);
    item.lastWriteTime = FromTimespec(info.st_mtim);
    // The modification time fills both times.
    item.creationTime = item.lastWriteTime;
    items->push_back(item);
  }
  closedir(dir);
  return true;
}

void WaitMilliseconds(uint32_t milliseconds) {
  timespec wait;
  wait.tv_sec = time_t(milliseconds / 1000);
  wait.tv_nsec = long(milliseconds % 1000) * 1000000;
  // nanosleep writes the time left into wait, so after a signal the loop sleeps only the
  // remainder.
  while (nanosleep(&wait, &wait) != 0 && errno == EINTR) {
  }
}

}  // namespace platform
