// A fresh folder for one test, removed with everything in it afterwards.
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "base/text.h"

class TempFolder {
 public:
  TempFolder() {
    // The counter is shared by every TempFolder in the process, so two folders made in one run get
    // different suffixes even when std::rand returns the same number for both.
    static int serial = 0;
    auto base = std::filesystem::temp_directory_path();
    // create_directory returns false when the name already exists, so the loop keeps trying new
    // names until it makes a folder of its own; any other failure throws instead.
    for (;;) {
      path_ = base / ("ombrix-test-" + std::to_string(std::rand()) + "-" + std::to_string(++serial));
      if (std::filesystem::create_directory(path_)) break;
    }
  }
  ~TempFolder() {
    // With the error_code overload the destructor cannot throw; a file that cannot be removed is
    // simply left behind.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  // Copies are forbidden because each copy would remove the same folder when destroyed.
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  // A path inside the folder, as the installer's functions take it.
  Text Path(const std::string& relative = "") const { return (path_ / relative).string().c_str(); }

 private:
  std::filesystem::path path_;
};

// An existing file is truncated first; the stream flushes and closes when out leaves scope.
inline void WriteFileBytes(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

inline std::vector<uint8_t> ReadFileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  // istreambuf_iterator reads raw bytes and skips no whitespace; a file that cannot be opened
  // gives an empty vector.
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline std::string ReadFileText(const std::filesystem::path& path) {
  std::vector<uint8_t> bytes = ReadFileBytes(path);
  return std::string(bytes.begin(), bytes.end());
}

// Every file and folder under root, relative, with "/" between components
// and after folders.
inline std::set<std::string> TreeOf(const std::filesystem::path& root) {
  std::set<std::string> tree;
  // The iterator's visiting order is unspecified; the set sorts the entries, so two trees compare
  // equal. A folder "a" holding file "b" gives {"a/", "a/b"}.
  for (const auto& item : std::filesystem::recursive_directory_iterator(root)) {
    std::string relative = std::filesystem::relative(item.path(), root).generic_string();
    tree.insert(item.is_directory() ? relative + "/" : relative);
  }
  return tree;
}

inline std::vector<uint8_t> BytesOf(const std::string& text) { return std::vector<uint8_t>(text.begin(), text.end()); }
