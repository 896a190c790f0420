// Test helper: lists a folder tree with the times the Windows API reports.
// One line per item: kind (d or f), size, creation and last-write time as
// decimal FILETIME, and the path relative to the folder, tab-separated.
#include <windows.h>

#include <cstdio>
#include <string>

namespace {

unsigned long long Join(const FILETIME& time) {
  return (unsigned long long)time.dwHighDateTime << 32 | time.dwLowDateTime;
}

void List(const std::string& root, const std::string& relative) {
  WIN32_FIND_DATAA found;
  HANDLE search = FindFirstFileA((root + relative + "*").c_str(), &found);
  if (search == INVALID_HANDLE_VALUE) return;
  do {
    std::string name = found.cFileName;
    if (name == "." || name == "..") continue;
    bool folder = (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    // Times through the file handle, as a program would read them.
    FILETIME creation{}, lastWrite{};
    HANDLE file = CreateFileA((root + relative + name).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                              nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file != INVALID_HANDLE_VALUE) {
      GetFileTime(file, &creation, nullptr, &lastWrite);
      CloseHandle(file);
    }
    std::printf("%c\t%lu\t%llu\t%llu\t%s\n", folder ? 'd' : 'f', folder ? 0ul : found.nFileSizeLow, Join(creation),
                Join(lastWrite), (relative + name).c_str());
    if (folder) List(root, relative + name + "\\");
  } while (FindNextFileA(search, &found));
  FindClose(search);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: file_times FOLDER\n");
    return 2;
  }
  std::string root = argv[1];
  if (root.back() != '\\') root += '\\';
  List(root, "");
  return 0;
}
