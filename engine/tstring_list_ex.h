// A string list with the CSV splitting of the export grid and of the property-database reader, and
// the trimming of their fields.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kanaru {

// Removes leading and trailing blanks and control characters (codes 0 to 32). Full-width blanks stay.
std::string TrimCell(std::string_view text);
// The same, in place.
void TrimCellInPlace(std::string& text);

class TStringListEx {
 public:
  // Replaces the items with the fields of a CSV text. Line breaks separate fields just as commas
  // do, so a text of several lines becomes one flat sequence of fields:
  //  - leading characters with codes 1 to 32 are skipped;
  //  - a field starting with a double quote runs to the closing double quote ("" stands for one
  //    double quote), or to the end of the text when there is none; text after the closing quote
  //    and before the next separator starts a new field;
  //  - any other field runs up to the next comma or control character (code below 32); blanks stay
  //    inside it and it may be empty;
  //  - after a field, control characters are skipped; after a comma, control characters are
  //    skipped too and every line feed among them adds an empty field;
  //  - consecutive line breaks without a comma yield no field.
  // The text is UTF-8 or CP932: every byte of a multi-byte character in either code is 0x40 or
  // above, so it never reads as a quote, comma or control character and is kept whole.
  // A NUL character ends the text.
  void SetCSVText(std::string_view text);

  const std::vector<std::string>& Strings() const { return strings_; }
  std::size_t Count() const { return strings_.size(); }
  const std::string& operator[](std::size_t index) const { return strings_[index]; }
  void Clear() { strings_.clear(); }
  void Add(std::string text) { strings_.push_back(std::move(text)); }
  // Hands the items over and leaves the list empty.
  std::vector<std::string> Release() { return std::exchange(strings_, {}); }

 private:
  std::vector<std::string> strings_;
};

}  // namespace kanaru
