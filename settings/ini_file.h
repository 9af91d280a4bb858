// The settings file as a Windows private-profile INI file, stored as CP932 text with CRLF line ends.
//
// Reading follows the private-profile rules: section and key names match without regard to ASCII
// letter case (other characters, full-width letters included, must match exactly); blanks (space,
// tab) around names and values are dropped; a missing file, section or key gives the caller's
// default, a key that is present with an empty value reads as empty; when a section or a key
// within it is repeated, the first one counts. A value is cut to kMaxValueBytes bytes of its CP932
// form; a double-byte character that would be split by the cut is dropped whole, so the cut value
// may be one byte shorter. Zero bytes and lone carriage returns in a value, which no write can
// store, are dropped from the value read (the line itself stays as it is until the value is
// changed). Texts in and out are UTF-8.
//
// Lines are kept as their raw bytes. A line whose bytes are not valid CP932 matches no section
// and no key; if it begins with "[" it still ends the section above it. Such lines, comments
// (";") and every line that no write changes are written back byte for byte. Reading takes time
// in proportion to the file's size, and a look-up does not grow with the number of sections or
// keys: a file of millions of lines (empty sections, blank lines) is read as fast as its bytes.
//
// Writing changes the copy in memory: an existing key gets its new value in place (its own
// spelling of the key name and its line end stay; a value equal to the one read leaves the line
// untouched), a missing key is appended after the last non-blank line of its section, a missing
// section is appended at the end of the file. Save() then replaces the file at once: a temporary
// file in the same folder is written, flushed to disk and renamed over the old one, so a failed
// save leaves the old file as it was.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace kanaru {

// The settings file of the program, addressed relative to the current directory at each access.
inline const std::filesystem::path kSettingsPath = "Kanaru.INI";

// Reading the integer value rule: "0x"/"0X" followed by hexadecimal digits when the text is longer
// than two characters; otherwise a decimal integer with optional sign, or hexadecimal after "$"
// (optionally signed). Hexadecimal gives the 32-bit pattern ("0xFFFFFFFF" is -1); a decimal
// outside 32 bits, an empty text and every other text give nullopt.
std::optional<std::int32_t> ParseIniInteger(std::string_view text);

// The first place of each name of a list (sections' or keys'), by the hash of its ASCII-lower-case
// form: an open-addressing table of (hash, place + 1), 0 marking a free slot.
struct IniNameIndex {
  std::vector<std::pair<std::uint32_t, std::uint32_t>> table;
  std::size_t used = 0;
};
// Where each name is found, built when first needed and dropped when blocks or lines move: the
// first block of each section name, and for a block looked up with many lines, the first line of
// each key name.
struct IniIndex {
  IniNameIndex sections;
  std::unordered_map<std::size_t, IniNameIndex> keys;
};

class IniFile {
 public:
  static constexpr std::size_t kMaxValueBytes = 2047;

  enum class LoadResult {
    Loaded,      // the file was read
    Missing,     // no such file: the copy is empty, every read gives its default
    Unreadable,  // the path exists but could not be read: the copy is empty
  };

  // The settings file is CP932 with CRLF line ends. A case file is UTF-8 (new lines end in LF),
  // and its values are never cut: a line that is not valid UTF-8 matches nothing.
  enum class Encoding { Cp932, Utf8 };

  explicit IniFile(std::filesystem::path path = kSettingsPath, Encoding encoding = Encoding::Cp932);

  // Reads the file into memory, replacing the copy held so far.
  LoadResult Load();
  // Takes `bytes` as the file's contents, replacing the copy held so far; Bytes() gives them back.
  void LoadBytes(std::string_view bytes);

  bool HasSection(std::string_view section) const { return FindSection(section).has_value(); }
  // The value of a key, nullopt when the section or the key is missing.
  std::optional<std::string> Find(std::string_view section, std::string_view key) const;
  std::string ReadString(std::string_view section, std::string_view key, std::string_view fallback) const;
  // ParseIniInteger of the value; a missing key or a value that is no integer gives the fallback.
  std::int32_t ReadInteger(std::string_view section, std::string_view key, std::int32_t fallback) const;
  // The key names of the first section named `section`, in file order (each spelling as written;
  // keys whose line is not valid text are left out). Empty when the section is missing.
  std::vector<std::string> KeyNames(std::string_view section) const;
  // ReadInteger != 0; a missing key or a value that is no integer gives the fallback.
  bool ReadBool(std::string_view section, std::string_view key, bool fallback) const;

  // Sets the value in memory. False, and nothing changes, when the name or value has no CP932 form
  // or holds a line break or a zero byte, or when the section or key name is empty or holds a
  // character that would break the line's structure ("]" in a section, "=" in a key).
  bool WriteString(std::string_view section, std::string_view key, std::string_view value);
  // Writes "1" or "0".
  bool WriteBool(std::string_view section, std::string_view key, bool value);

  // The names of the sections in file order, each once (its first spelling); sections whose
  // header is not valid text are left out.
  std::vector<std::string> SectionNames() const;
  // Removes every section named `section`, its header and every line up to the next section.
  void RemoveSection(std::string_view section);
  // Removes the lines of `key` in the first section named `section` (every spelling of it).
  void RemoveKey(std::string_view section, std::string_view key);
  // Gives every section named `from` the name `to` (its lines stay as they are). False, and
  // nothing changes, when `to` cannot name a section (see WriteString).
  bool RenameSection(std::string_view from, std::string_view to);
  // Appends a section named `to` holding a copy of the lines of the first section named `from`
  // (comments and keys of every kind), after removing every section named `to`. False, and
  // nothing changes, when there is no section `from` or `to` cannot name a section.
  bool CopySection(std::string_view from, std::string_view to);

  // Replaces the file on disk with the copy in memory (creating it when missing). False when the
  // temporary file cannot be created, written, flushed or renamed; the old file is then untouched.
  bool Save() const;

  // The bytes Save() writes.
  std::string Bytes() const;

  const std::filesystem::path& Path() const { return path_; }

 private:
  enum class Kind : std::uint8_t { Other, Section, Key };
  // One line, held compactly so that a file of millions of short lines costs little: its bytes are
  // a range of text_, its name (UTF-8, trimmed: a section's or a key's) a range of names_. Both
  // buffers only grow; a changed line gets new ranges.
  struct Line {
    std::uint32_t begin = 0, size = 0;          // the bytes without the line end, in text_
    std::uint32_t nameBegin = 0, nameSize = 0;  // in names_
    std::uint8_t eol = 0;                       // kNoEnd, kLf or kCrLf
    Kind kind = Kind::Other;
    bool opaque = false;  // the bytes are not valid text: matches nothing
  };
  static constexpr std::uint8_t kNoEnd = 0, kLf = 1, kCrLf = 2;
  // A section: its header and the lines up to the next header. The first block holds the lines
  // before the first header and has no header.
  struct Block {
    Line header;
    std::vector<Line> lines;
  };
  using NameIndex = IniNameIndex;
  using Index = IniIndex;

  Line ParseLine(std::string_view raw, std::uint8_t eol);
  std::string_view Raw(const Line& line) const { return std::string_view(text_).substr(line.begin, line.size); }
  std::string_view Name(const Line& line) const {
    return std::string_view(names_).substr(line.nameBegin, line.nameSize);
  }
  std::string_view Eol(const Line& line) const;
  std::optional<std::string> ValueOf(const Line& line) const;
  std::optional<std::string> Decode(std::string_view bytes) const;
  std::optional<std::string> Encode(std::string_view text) const;
  std::uint8_t LineEnd() const;
  // The first block named `section`; nullopt when there is none.
  std::optional<std::size_t> FindSection(std::string_view section) const;
  // The first line of block `block` that is the key `key`.
  std::optional<std::size_t> FindKey(std::size_t block, std::string_view key) const;
  bool IsSectionHeader(std::size_t block, std::string_view section) const;
  // The last line of the file, nullptr when it is empty.
  Line* LastLine();
  // Appends a block with the header `header`.
  void AppendBlock(Line header);
  void DropIndex() const { index_.reset(); }
  Index& BuiltIndex() const;
  // The place of the name equal to `name` that `index` holds; `nameAt` gives a place's name.
  template <typename NameAt>
  static std::optional<std::size_t> Lookup(const NameIndex& index, std::string_view name, const NameAt& nameAt);
  // Adds the name at `place` unless an equal name is held already (the first one counts).
  template <typename NameAt>
  static void Add(NameIndex& index, std::size_t place, const NameAt& nameAt);
  // The header line's bytes for a section named `section`; nullopt when it cannot name one.
  std::optional<std::string> SectionHeader(std::string_view section) const;

  std::filesystem::path path_;
  Encoding encoding_;
  std::string text_;
  std::string names_;
  std::vector<Block> blocks_;
  mutable std::optional<Index> index_;
};

}  // namespace kanaru
