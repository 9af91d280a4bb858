#include "settings/recent_files.h"

#include <algorithm>
#include <optional>
#include <system_error>

#include "engine/cp932.h"
#include "settings/whole_file.h"

namespace kanaru {

namespace {

std::string Escaped(const std::string& name) {
  std::string line;
  for (char c : name) {
    if (c == '\\')
      line += "\\\\";
    else if (c == '\n')
      line += "\\n";
    else if (c == '\r')
      line += "\\r";
    else
      line += c;
  }
  return line;
}

// nullopt for an escape the writer never makes.
std::optional<std::string> Unescaped(std::string_view line) {
  std::string name;
  for (std::size_t i = 0; i < line.size(); ++i) {
    if (line[i] != '\\') {
      name += line[i];
      continue;
    }
    if (++i == line.size()) return std::nullopt;
    switch (line[i]) {
      case '\\':
        name += '\\';
        break;
      case 'n':
        name += '\n';
        break;
      case 'r':
        name += '\r';
        break;
      default:
        return std::nullopt;
    }
  }
  return name;
}

}  // namespace

std::vector<std::string> ReadRecentFiles(const std::filesystem::path& list) {
  std::string bytes;
  try {
    bytes = ReadFileBytes(list.string());
  } catch (const std::system_error&) {
    return {};
  }
  std::vector<std::string> names;
  std::string_view rest = bytes;
  while (!rest.empty() && names.size() < kMaxRecentFiles) {
    const std::size_t end = rest.find('\n');
    const std::string_view line = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    if (line.empty() || !IsValidUtf8(line)) continue;
    if (auto name = Unescaped(line); name && std::find(names.begin(), names.end(), *name) == names.end())
      names.push_back(*std::move(name));
  }
  return names;
}

std::vector<std::string> WithRecentFile(std::vector<std::string> names, const std::string& name) {
  names = WithoutRecentFile(std::move(names), name);
  names.insert(names.begin(), name);
  if (names.size() > kMaxRecentFiles) names.resize(kMaxRecentFiles);
  return names;
}

std::vector<std::string> WithoutRecentFile(std::vector<std::string> names, const std::string& name) {
  names.erase(std::remove(names.begin(), names.end(), name), names.end());
  return names;
}

bool WriteRecentFiles(const std::filesystem::path& list, const std::vector<std::string>& names) {
  std::string bytes;
  for (const std::string& name : names) bytes += Escaped(name) + "\n";
  try {
    std::error_code ec;
    if (list.has_parent_path()) std::filesystem::create_directories(list.parent_path(), ec);
    WriteFileReplacing(list.string(), bytes);
    return true;
  } catch (const std::system_error&) {
    return false;
  }
}

}  // namespace kanaru
