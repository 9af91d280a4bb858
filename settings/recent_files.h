// The case files used last, newest first, kept across runs in a UTF-8 text file of one name a
// line. A name is stored whole whatever characters it holds: a backslash, a line feed and a
// carriage return in it are written as "\\", "\n" and "\r".
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

namespace kanaru {

inline constexpr std::size_t kMaxRecentFiles = 8;

// The names in the list file, at most kMaxRecentFiles; a missing or unreadable file, and lines
// that are empty or not UTF-8, give no names.
std::vector<std::string> ReadRecentFiles(const std::filesystem::path& list);

// `names` with `name` first and no other entry of it, cut to kMaxRecentFiles.
std::vector<std::string> WithRecentFile(std::vector<std::string> names, const std::string& name);
// `names` without `name`.
std::vector<std::string> WithoutRecentFile(std::vector<std::string> names, const std::string& name);

// Replaces the list file by the safe write, creating its folder when missing. False on failure.
bool WriteRecentFiles(const std::filesystem::path& list, const std::vector<std::string>& names);

}  // namespace kanaru
