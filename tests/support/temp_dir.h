// A new temporary folder removed with everything in it at the end of its life, whole-file reads and
// writes of bytes, and the Shift_JIS bytes of a text, for tests of the files the program keeps.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/cp932.h"

namespace kanaru::test {

class TempDir {
 public:
  // Made in `base`, the system's temporary folder unless another is given.
  explicit TempDir(const std::filesystem::path& base = std::filesystem::temp_directory_path()) {
    std::string pattern = (base / "kanaru-test-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp");
    path_ = pattern;
  }
  ~TempDir() {
    std::error_code error;
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, error);
    std::filesystem::remove_all(path_, error);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const char* name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

inline std::string ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteBytes(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out << bytes;
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

// The Shift_JIS bytes of the UTF-8 text `utf8`, as a test writes them into a file; throws when the
// text has no Shift_JIS form.
inline std::string Cp932(std::string_view utf8) {
  std::optional<std::string> bytes = ToCp932(utf8);
  if (!bytes) throw std::runtime_error("no Shift_JIS form");
  return *bytes;
}

}  // namespace kanaru::test
