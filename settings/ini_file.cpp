#include "settings/ini_file.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <system_error>
#include <unordered_set>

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

IniFile::IniFile(std::filesystem::path path, Encoding encoding)
    : path_(std::move(path)), encoding_(encoding), blocks_(1) {}

namespace {

bool IsAscii(std::string_view bytes) {
  for (char c : bytes) {
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  }
  return true;
}

std::string LowerAscii(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) c = AsciiLower(c);
  return lower;
}

// FNV-1a of the name's ASCII-lower-case form, folded to 32 bits.
std::uint32_t NameHash(std::string_view name) {
  std::uint64_t hash = 14695981039346656037ull;
  for (char c : name) {
    hash ^= static_cast<unsigned char>(AsciiLower(c));
    hash *= 1099511628211ull;
  }
  return static_cast<std::uint32_t>(hash ^ (hash >> 32));
}

// Blocks with more lines than this get an index of their keys when first looked up; smaller ones
// are searched line by line.
constexpr std::size_t kIndexedBlockLines = 32;

}  // namespace

std::optional<std::string> IniFile::Decode(std::string_view bytes) const {
  // ASCII is the same in both encodings: most lines need no conversion.
  if (IsAscii(bytes)) return std::string(bytes);
  if (encoding_ == Encoding::Cp932) return FromCp932(bytes);
  if (!IsValidUtf8(bytes)) return std::nullopt;
  return std::string(bytes);
}

std::optional<std::string> IniFile::Encode(std::string_view text) const {
  if (IsAscii(text)) return std::string(text);
  if (encoding_ == Encoding::Cp932) return ToCp932(text);
  if (!IsValidUtf8(text)) return std::nullopt;
  return std::string(text);
}

std::uint8_t IniFile::LineEnd() const { return encoding_ == Encoding::Cp932 ? kCrLf : kLf; }

std::string_view IniFile::Eol(const Line& line) const {
  return line.eol == kCrLf ? "\r\n" : line.eol == kLf ? "\n" : "";
}

IniFile::Line IniFile::ParseLine(std::string_view raw, std::uint8_t eol) {
  // Offsets are 32 bits: a buffer that would outgrow them is rebuilt from the lines in use.
  if (text_.size() + raw.size() > UINT32_MAX || names_.size() + raw.size() > UINT32_MAX) {
    std::string text, names;
    const auto move = [&](Line& line) {
      const std::string_view bytes = Raw(line), name = Name(line);
      line.begin = static_cast<std::uint32_t>(text.size());
      line.nameBegin = static_cast<std::uint32_t>(names.size());
      text += bytes;
      names += name;
    };
    for (Block& block : blocks_) {
      move(block.header);
      for (Line& line : block.lines) move(line);
    }
    text_ = std::move(text);
    names_ = std::move(names);
  }
  Line line;
  line.begin = static_cast<std::uint32_t>(text_.size());
  line.size = static_cast<std::uint32_t>(raw.size());
  line.eol = eol;
  text_ += raw;
  const auto name = [&](std::string_view text) {
    line.nameBegin = static_cast<std::uint32_t>(names_.size());
    line.nameSize = static_cast<std::uint32_t>(text.size());
    names_ += text;
  };
  const std::string_view bytes = raw;
  const std::string_view lead = TrimBlanks(bytes);
  if (lead.empty()) return line;
  const auto text = Decode(bytes);
  if (!text) {
    line.opaque = true;
    if (lead.front() == '[') line.kind = Kind::Section;
    return line;
  }
  if (lead.front() == '[') {
    // Decoded text: "]" is never part of a multibyte character in UTF-8.
    std::string_view header = TrimBlanks(*text);
    header.remove_prefix(1);
    header = header.substr(0, header.find(']'));
    line.kind = Kind::Section;
    name(TrimBlanks(header));
    return line;
  }
  if (lead.front() == ';') return line;
  // "=" (0x3D) is never the second byte of a CP932 character, so the split is at a character
  // boundary and both halves are valid CP932 on their own.
  const std::size_t equals = bytes.find('=');
  if (equals == std::string_view::npos) return line;
  const std::string_view valueBytes = TrimBlanks(bytes.substr(equals + 1));
  const auto key = Decode(bytes.substr(0, equals));
  const bool valueValid =
      encoding_ == Encoding::Cp932 ? Decode(CutValue(valueBytes)).has_value() : IsValidUtf8(valueBytes);
  if (!key || !valueValid) {
    line.opaque = true;
    return line;
  }
  line.kind = Kind::Key;
  name(TrimBlanks(*key));
  return line;
}

std::optional<std::string> IniFile::ValueOf(const Line& line) const {
  if (line.kind != Kind::Key || line.opaque) return std::nullopt;
  const std::string_view bytes = Raw(line);
  const std::string_view valueBytes = TrimBlanks(bytes.substr(bytes.find('=') + 1));
  auto value = Decode(encoding_ == Encoding::Cp932 ? CutValue(valueBytes) : valueBytes);
  if (!value) return std::nullopt;
  // A zero byte or a lone carriage return inside a value (a damaged file) is dropped: no write
  // could store it back, so no reader is handed one.
  std::erase_if(*value, [](char c) { return c == '\0' || c == '\r'; });
  return value;
}

IniFile::LoadResult IniFile::Load() {
  LoadBytes({});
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
  text_.clear();
  names_.clear();
  blocks_.assign(1, Block{});
  DropIndex();
  // One block a header line: counted first, so that the blocks are never moved while reading.
  std::size_t headers = 0;
  for (std::size_t at = 0; at < bytes.size();) {
    const std::size_t lead = bytes.find_first_not_of(" \t", at);
    if (lead != std::string_view::npos && bytes[lead] == '[') ++headers;
    const std::size_t newline = bytes.find('\n', at);
    if (newline == std::string_view::npos) break;
    at = newline + 1;
  }
  blocks_.reserve(headers + 1);
  text_.reserve(bytes.size());
  std::size_t start = 0;
  while (start < bytes.size()) {
    const std::size_t newline = bytes.find('\n', start);
    std::size_t end = newline == std::string_view::npos ? bytes.size() : newline;
    std::uint8_t eol = kNoEnd;
    if (newline != std::string_view::npos) {
      eol = kLf;
      if (end > start && bytes[end - 1] == '\r') {
        --end;
        eol = kCrLf;
      }
    }
    Line line = ParseLine(bytes.substr(start, end - start), eol);
    if (line.kind == Kind::Section) {
      blocks_.push_back(Block{line, {}});
    } else {
      blocks_.back().lines.push_back(line);
    }
    if (newline == std::string_view::npos) break;
    start = newline + 1;
  }
}

template <typename NameAt>
std::optional<std::size_t> IniFile::Lookup(const NameIndex& index, std::string_view name, const NameAt& nameAt) {
  if (index.table.empty()) return std::nullopt;
  const std::uint32_t hash = NameHash(name);
  const std::size_t mask = index.table.size() - 1;
  for (std::size_t i = hash & mask; index.table[i].second != 0; i = (i + 1) & mask) {
    const std::size_t place = index.table[i].second - 1;
    if (index.table[i].first == hash && EqualsIgnoringAsciiCase(nameAt(place), name)) return place;
  }
  return std::nullopt;
}

template <typename NameAt>
void IniFile::Add(NameIndex& index, std::size_t place, const NameAt& nameAt) {
  if (2 * (index.used + 1) > index.table.size()) {
    std::vector<std::pair<std::uint32_t, std::uint32_t>> old = std::move(index.table);
    index.table.assign(std::max<std::size_t>(16, 2 * old.size()), {0, 0});
    const std::size_t mask = index.table.size() - 1;
    for (const auto& slot : old) {
      if (slot.second == 0) continue;
      std::size_t i = slot.first & mask;
      while (index.table[i].second != 0) i = (i + 1) & mask;
      index.table[i] = slot;
    }
  }
  const std::string_view name = nameAt(place);
  const std::uint32_t hash = NameHash(name);
  const std::size_t mask = index.table.size() - 1;
  std::size_t i = hash & mask;
  for (; index.table[i].second != 0; i = (i + 1) & mask) {
    if (index.table[i].first == hash && EqualsIgnoringAsciiCase(nameAt(index.table[i].second - 1), name)) return;
  }
  index.table[i] = {hash, static_cast<std::uint32_t>(place + 1)};
  ++index.used;
}

IniFile::Index& IniFile::BuiltIndex() const {
  if (!index_) {
    index_.emplace();
    for (std::size_t b = 1; b < blocks_.size(); ++b) {
      if (!blocks_[b].header.opaque) Add(index_->sections, b, [&](std::size_t at) { return Name(blocks_[at].header); });
    }
  }
  return *index_;
}

std::optional<std::size_t> IniFile::FindSection(std::string_view section) const {
  return Lookup(BuiltIndex().sections, section, [&](std::size_t b) { return Name(blocks_[b].header); });
}

std::optional<std::size_t> IniFile::FindKey(std::size_t block, std::string_view key) const {
  const std::vector<Line>& lines = blocks_[block].lines;
  if (lines.size() <= kIndexedBlockLines) {
    for (std::size_t i = 0; i < lines.size(); ++i) {
      const Line& line = lines[i];
      if (line.kind == Kind::Key && !line.opaque && EqualsIgnoringAsciiCase(Name(line), key)) return i;
    }
    return std::nullopt;
  }
  const auto nameAt = [&](std::size_t i) { return Name(lines[i]); };
  auto [keys, made] = BuiltIndex().keys.try_emplace(block);
  if (made) {
    for (std::size_t i = 0; i < lines.size(); ++i) {
      if (lines[i].kind == Kind::Key && !lines[i].opaque) Add(keys->second, i, nameAt);
    }
  }
  return Lookup(keys->second, key, nameAt);
}

std::optional<std::string> IniFile::Find(std::string_view section, std::string_view key) const {
  const auto block = FindSection(section);
  if (!block) return std::nullopt;
  const auto index = FindKey(*block, key);
  if (!index) return std::nullopt;
  return ValueOf(blocks_[*block].lines[*index]);
}

std::vector<std::string> IniFile::KeyNames(std::string_view section) const {
  std::vector<std::string> names;
  const auto block = FindSection(section);
  if (!block) return names;
  for (const Line& line : blocks_[*block].lines) {
    if (line.kind == Kind::Key && !line.opaque) names.emplace_back(Name(line));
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

IniFile::Line* IniFile::LastLine() {
  for (std::size_t b = blocks_.size(); b-- > 0;) {
    if (!blocks_[b].lines.empty()) return &blocks_[b].lines.back();
    if (b > 0) return &blocks_[b].header;
  }
  return nullptr;
}

void IniFile::AppendBlock(Line header) {
  if (Line* last = LastLine(); last && last->eol == kNoEnd) last->eol = LineEnd();
  blocks_.push_back(Block{header, {}});
  if (index_ && !header.opaque)
    Add(index_->sections, blocks_.size() - 1, [&](std::size_t at) { return Name(blocks_[at].header); });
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
  if (!section_bytes || !key_bytes || !value_bytes) return false;
  const std::uint8_t eol = LineEnd();

  const auto block = FindSection(section);
  if (!block) {
    AppendBlock(ParseLine("[" + *section_bytes + "]", eol));
    blocks_.back().lines.push_back(ParseLine(*key_bytes + "=" + *value_bytes, eol));
    return true;
  }
  std::vector<Line>& lines = blocks_[*block].lines;
  if (const auto index = FindKey(*block, key)) {
    Line& line = lines[*index];
    // An unchanged value keeps its line as it is (blanks, a tail beyond the read limit).
    if (ValueOf(line) == value) return true;
    const std::string_view raw = Raw(line);
    line = ParseLine(std::string(raw.substr(0, raw.find('=') + 1)) + *value_bytes, line.eol);
    return true;
  }
  // After the last line that is not blank: the lines after it are blank, so no key moves.
  std::size_t at = lines.size();
  while (at > 0 && TrimBlanks(Raw(lines[at - 1])).empty()) --at;
  Line& before = at == 0 ? blocks_[*block].header : lines[at - 1];
  if (before.eol == kNoEnd) before.eol = eol;
  lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(at), ParseLine(*key_bytes + "=" + *value_bytes, eol));
  if (index_) {
    if (const auto keys = index_->keys.find(*block); keys != index_->keys.end())
      Add(keys->second, at, [&](std::size_t i) { return Name(lines[i]); });
  }
  return true;
}

bool IniFile::WriteBool(std::string_view section, std::string_view key, bool value) {
  return WriteString(section, key, value ? "1" : "0");
}

std::vector<std::string> IniFile::SectionNames() const {
  std::vector<std::string> names;
  std::unordered_set<std::string> seen;
  for (std::size_t b = 1; b < blocks_.size(); ++b) {
    const Line& header = blocks_[b].header;
    if (header.opaque) continue;
    if (seen.insert(LowerAscii(Name(header))).second) names.emplace_back(Name(header));
  }
  return names;
}

bool IniFile::IsSectionHeader(std::size_t block, std::string_view section) const {
  const Line& header = blocks_[block].header;
  return block > 0 && !header.opaque && EqualsIgnoringAsciiCase(Name(header), section);
}

void IniFile::RemoveSection(std::string_view section) {
  std::size_t kept = 1;
  for (std::size_t b = 1; b < blocks_.size(); ++b) {
    if (IsSectionHeader(b, section)) continue;
    if (kept != b) blocks_[kept] = std::move(blocks_[b]);
    ++kept;
  }
  if (kept == blocks_.size()) return;
  blocks_.resize(kept);
  DropIndex();
}

void IniFile::RemoveKey(std::string_view section, std::string_view key) {
  const auto block = FindSection(section);
  if (!block) return;
  const std::size_t removed = std::erase_if(blocks_[*block].lines, [&](const Line& line) {
    return line.kind == Kind::Key && !line.opaque && EqualsIgnoringAsciiCase(Name(line), key);
  });
  if (removed > 0 && index_) index_->keys.erase(*block);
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
  for (std::size_t b = 1; b < blocks_.size(); ++b) {
    if (IsSectionHeader(b, from)) blocks_[b].header = ParseLine(*header, blocks_[b].header.eol);
  }
  DropIndex();
  return true;
}

bool IniFile::CopySection(std::string_view from, std::string_view to) {
  const auto header = SectionHeader(to);
  const auto block = FindSection(from);
  if (!header || !block) return false;
  if (EqualsIgnoringAsciiCase(from, to)) return true;
  std::vector<Line> copy = blocks_[*block].lines;
  RemoveSection(to);
  const std::uint8_t eol = LineEnd();
  AppendBlock(ParseLine(*header, eol));
  for (Line& line : copy) {
    if (line.eol == kNoEnd) line.eol = eol;
  }
  blocks_.back().lines = std::move(copy);
  return true;
}

std::string IniFile::Bytes() const {
  std::string bytes;
  const auto add = [&](const Line& line) {
    bytes += Raw(line);
    bytes += Eol(line);
  };
  for (std::size_t b = 0; b < blocks_.size(); ++b) {
    if (b > 0) add(blocks_[b].header);
    for (const Line& line : blocks_[b].lines) add(line);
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
