#include "settings/ini_file.h"

#include <cerrno>
#include <system_error>

#include "engine/cp932.h"
#include "engine/money.h"
#include "settings/whole_file.h"

namespace kanaru {

namespace {

char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool EqualsIgnoringAsciiCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (AsciiLower(a[i]) != AsciiLower(b[i])) return false;
  }
  return true;
}

bool IsCp932LeadByte(char c) {
  const auto b = static_cast<unsigned char>(c);
  return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}

// At most IniFile::kMaxValueBytes bytes of valid CP932 text, never ending inside a double-byte
// character.
std::string_view CutValue(std::string_view cp932) {
  if (cp932.size() <= IniFile::kMaxValueBytes) return cp932;
  std::size_t end = 0;
  while (end < cp932.size()) {
    const std::size_t width = IsCp932LeadByte(cp932[end]) ? 2 : 1;
    if (end + width > IniFile::kMaxValueBytes) break;
    end += width;
  }
  return cp932.substr(0, end);
}

bool HasLineBreakOrZero(std::string_view text) {
  return text.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos;
}


}  // namespace

std::optional<std::int32_t> ParseIniInteger(std::string_view text) {
  if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    // The rest must be bare hexadecimal digits: "$" rejects a sign or a second prefix.
    std::string dollar = "$";
    dollar += text.substr(2);
    return TryStrToInt(dollar);
  }
  // The plain conversion also reads "0x" after a sign; this rule does not.
  if (text.find_first_of("xX") != std::string_view::npos) return std::nullopt;
  return TryStrToInt(text);
}

IniFile::IniFile(std::filesystem::path path, Encoding encoding) : path_(std::move(path)), encoding_(encoding) {}

std::optional<std::string> IniFile::Decode(std::string_view bytes) const {
  if (encoding_ == Encoding::Cp932) return FromCp932(bytes);
  if (!IsValidUtf8(bytes)) return std::nullopt;
  return std::string(bytes);
}

std::optional<std::string> IniFile::Encode(std::string_view text) const {
  if (encoding_ == Encoding::Cp932) return ToCp932(text);
  if (!IsValidUtf8(text)) return std::nullopt;
  return std::string(text);
}

std::string_view IniFile::LineEnd() const { return encoding_ == Encoding::Cp932 ? "\r\n" : "\n"; }

IniFile::Line IniFile::ParseLine(std::string raw, std::string eol) const {
  Line line;
  line.raw = std::move(raw);
  line.eol = std::move(eol);
  const std::string_view bytes = line.raw;
  const std::string_view lead = TrimBlanks(bytes);
  const auto text = Decode(bytes);
  if (!text) {
    line.opaque = true;
    if (!lead.empty() && lead.front() == '[') line.kind = Kind::Section;
    return line;
  }
  if (!lead.empty() && lead.front() == '[') {
    // Decoded text: "]" is never part of a multibyte character in UTF-8.
    std::string_view name = TrimBlanks(*text);
    name.remove_prefix(1);
    name = name.substr(0, name.find(']'));
    line.kind = Kind::Section;
    line.name = TrimBlanks(name);
    return line;
  }
  if (!lead.empty() && lead.front() == ';') return line;
  // "=" (0x3D) is never the second byte of a CP932 character, so the split is at a character
  // boundary and both halves are valid CP932 on their own.
  const std::size_t equals = bytes.find('=');
  if (equals == std::string_view::npos) return line;
  const std::string_view valueBytes = TrimBlanks(bytes.substr(equals + 1));
  const auto key = Decode(bytes.substr(0, equals));
  const auto value = Decode(encoding_ == Encoding::Cp932 ? CutValue(valueBytes) : valueBytes);
  if (!key || !value) {
    line.opaque = true;
    return line;
  }
  line.kind = Kind::Key;
  line.name = TrimBlanks(*key);
  // A zero byte or a lone carriage return inside a value (a damaged file) is dropped: no write
  // could store it back, so no reader is handed one.
  line.value = *value;
  std::erase_if(*line.value, [](char c) { return c == '\0' || c == '\r'; });
  return line;
}

IniFile::LoadResult IniFile::Load() {
  lines_.clear();
  std::string bytes;
  try {
    bytes = ReadFileBytes(path_.string());
  } catch (const std::system_error& error) {
    const int code = error.code().value();
    return code == ENOENT || code == ENOTDIR ? LoadResult::Missing : LoadResult::Unreadable;
  }
  LoadBytes(bytes);
  return LoadResult::Loaded;
}

void IniFile::LoadBytes(std::string_view bytes) {
  lines_.clear();
  std::size_t start = 0;
  while (start < bytes.size()) {
    const std::size_t newline = bytes.find('\n', start);
    if (newline == std::string::npos) {
      lines_.push_back(ParseLine(std::string(bytes.substr(start)), ""));
      break;
    }
    std::size_t end = newline;
    if (end > start && bytes[end - 1] == '\r') --end;
    lines_.push_back(ParseLine(std::string(bytes.substr(start, end - start)),
                               std::string(bytes.substr(end, newline + 1 - end))));
    start = newline + 1;
  }
}

std::optional<IniFile::Range> IniFile::FindSection(std::string_view section) const {
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    const Line& line = lines_[i];
    if (line.kind != Kind::Section || line.opaque || !EqualsIgnoringAsciiCase(line.name, section)) continue;
    std::size_t end = i + 1;
    while (end < lines_.size() && lines_[end].kind != Kind::Section) ++end;
    return Range{i, i + 1, end};
  }
  return std::nullopt;
}

std::optional<std::size_t> IniFile::FindKey(const Range& range, std::string_view key) const {
  for (std::size_t i = range.begin; i < range.end; ++i) {
    const Line& line = lines_[i];
    if (line.kind == Kind::Key && !line.opaque && EqualsIgnoringAsciiCase(line.name, key)) return i;
  }
  return std::nullopt;
}

std::optional<std::string> IniFile::Find(std::string_view section, std::string_view key) const {
  const auto range = FindSection(section);
  if (!range) return std::nullopt;
  const auto index = FindKey(*range, key);
  if (!index) return std::nullopt;
  return lines_[*index].value;
}

std::vector<std::string> IniFile::KeyNames(std::string_view section) const {
  std::vector<std::string> names;
  const auto range = FindSection(section);
  if (!range) return names;
  for (std::size_t i = range->begin; i < range->end; ++i) {
    if (lines_[i].kind == Kind::Key && !lines_[i].opaque) names.push_back(lines_[i].name);
  }
  return names;
}

std::string IniFile::ReadString(std::string_view section, std::string_view key, std::string_view fallback) const {
  if (auto value = Find(section, key)) return *std::move(value);
  return std::string(fallback);
}

std::int32_t IniFile::ReadInteger(std::string_view section, std::string_view key, std::int32_t fallback) const {
  const auto value = Find(section, key);
  if (!value) return fallback;
  return ParseIniInteger(*value).value_or(fallback);
}

bool IniFile::ReadBool(std::string_view section, std::string_view key, bool fallback) const {
  const auto value = Find(section, key);
  if (!value) return fallback;
  const auto number = ParseIniInteger(*value);
  return number ? *number != 0 : fallback;
}

bool IniFile::WriteString(std::string_view section, std::string_view key, std::string_view value) {
  if (section.empty() || key.empty() || section.find(']') != std::string_view::npos ||
      key.find('=') != std::string_view::npos || key.front() == '[' || key.front() == ';' ||
      HasLineBreakOrZero(section) || HasLineBreakOrZero(key) || HasLineBreakOrZero(value)) {
    return false;
  }
  const auto section_bytes = Encode(section);
  const auto key_bytes = Encode(key);
  const auto value_bytes = Encode(value);
  const std::string eol(LineEnd());
  if (!section_bytes || !key_bytes || !value_bytes) return false;

  const auto range = FindSection(section);
  if (!range) {
    if (!lines_.empty() && lines_.back().eol.empty()) lines_.back().eol = eol;
    lines_.push_back(ParseLine("[" + *section_bytes + "]", eol));
    lines_.push_back(ParseLine(*key_bytes + "=" + *value_bytes, eol));
    return true;
  }
  if (const auto index = FindKey(*range, key)) {
    Line& line = lines_[*index];
    // An unchanged value keeps its line as it is (blanks, a tail beyond the read limit).
    if (line.value == value) return true;
    std::string raw = line.raw.substr(0, line.raw.find('=') + 1) + *value_bytes;
    line = ParseLine(std::move(raw), std::move(line.eol));
    return true;
  }
  std::size_t at = range->begin;
  for (std::size_t i = range->begin; i < range->end; ++i) {
    if (!TrimBlanks(lines_[i].raw).empty()) at = i + 1;
  }
  if (lines_[at - 1].eol.empty()) lines_[at - 1].eol = eol;
  lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(at), ParseLine(*key_bytes + "=" + *value_bytes, eol));
  return true;
}

bool IniFile::WriteBool(std::string_view section, std::string_view key, bool value) {
  return WriteString(section, key, value ? "1" : "0");
}

std::vector<std::string> IniFile::SectionNames() const {
  std::vector<std::string> names;
  for (const Line& line : lines_) {
    if (line.kind != Kind::Section || line.opaque) continue;
    bool seen = false;
    for (const std::string& name : names) seen = seen || EqualsIgnoringAsciiCase(name, line.name);
    if (!seen) names.push_back(line.name);
  }
  return names;
}

bool IniFile::IsSectionHeader(std::size_t index, std::string_view section) const {
  const Line& line = lines_[index];
  return line.kind == Kind::Section && !line.opaque && EqualsIgnoringAsciiCase(line.name, section);
}

void IniFile::RemoveSection(std::string_view section) {
  std::size_t i = 0;
  while (i < lines_.size()) {
    if (!IsSectionHeader(i, section)) {
      ++i;
      continue;
    }
    std::size_t end = i + 1;
    while (end < lines_.size() && lines_[end].kind != Kind::Section) ++end;
    lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(i), lines_.begin() + static_cast<std::ptrdiff_t>(end));
  }
}

void IniFile::RemoveKey(std::string_view section, std::string_view key) {
  const auto range = FindSection(section);
  if (!range) return;
  std::size_t end = range->end;
  for (std::size_t i = range->begin; i < end;) {
    const Line& line = lines_[i];
    if (line.kind == Kind::Key && !line.opaque && EqualsIgnoringAsciiCase(line.name, key)) {
      lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(i));
      --end;
    } else {
      ++i;
    }
  }
}

std::optional<std::string> IniFile::SectionHeader(std::string_view section) const {
  if (section.empty() || section.find(']') != std::string_view::npos || HasLineBreakOrZero(section)) return std::nullopt;
  const auto bytes = Encode(section);
  if (!bytes) return std::nullopt;
  return "[" + *bytes + "]";
}

bool IniFile::RenameSection(std::string_view from, std::string_view to) {
  const auto header = SectionHeader(to);
  if (!header) return false;
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    if (IsSectionHeader(i, from)) lines_[i] = ParseLine(*header, std::move(lines_[i].eol));
  }
  return true;
}

bool IniFile::CopySection(std::string_view from, std::string_view to) {
  const auto header = SectionHeader(to);
  const auto range = FindSection(from);
  if (!header || !range) return false;
  if (EqualsIgnoringAsciiCase(from, to)) return true;
  std::vector<Line> copy(lines_.begin() + static_cast<std::ptrdiff_t>(range->begin),
                         lines_.begin() + static_cast<std::ptrdiff_t>(range->end));
  RemoveSection(to);
  const std::string eol(LineEnd());
  if (!lines_.empty() && lines_.back().eol.empty()) lines_.back().eol = eol;
  lines_.push_back(ParseLine(*header, eol));
  for (Line& line : copy) {
    if (line.eol.empty()) line.eol = eol;
    lines_.push_back(std::move(line));
  }
  return true;
}

std::string IniFile::Bytes() const {
  std::string bytes;
  for (const Line& line : lines_) {
    bytes += line.raw;
    bytes += line.eol;
  }
  return bytes;
}

bool IniFile::Save() const {
  try {
    WriteFileReplacing(path_.string(), Bytes());
    return true;
  } catch (const std::system_error&) {
    return false;
  }
}

}  // namespace kanaru
