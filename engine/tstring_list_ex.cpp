#include "engine/tstring_list_ex.h"

namespace kanaru {

namespace {

// The part of `text` left by the trimming, as [begin, end).
std::pair<std::size_t, std::size_t> TrimmedRange(std::string_view text) {
  auto blank = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
  std::size_t begin = 0, end = text.size();
  while (begin < end && blank(text[begin])) ++begin;
  while (end > begin && blank(text[end - 1])) --end;
  return {begin, end};
}

}  // namespace

std::string TrimCell(std::string_view text) {
  const auto [begin, end] = TrimmedRange(text);
  return std::string(text.substr(begin, end - begin));
}

void TrimCellInPlace(std::string& text) {
  const auto [begin, end] = TrimmedRange(text);
  text.erase(end);
  text.erase(0, begin);
}


namespace {

constexpr char kQuote = '"';
constexpr char kComma = ',';

// Codes below 32; NUL is the end of the text and never counts here.
bool IsControlCode(unsigned char c) { return c >= 1 && c < 32; }

}  // namespace

void TStringListEx::SetCSVText(std::string_view text) {
  strings_.clear();
  if (const auto nul = text.find('\0'); nul != std::string_view::npos) text = text.substr(0, nul);

  const std::size_t n = text.size();
  auto at = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  std::size_t p = 0;
  while (p < n && at(p) >= 1 && at(p) <= ' ') ++p;

  while (p < n) {
    std::string field;
    if (text[p] == kQuote) {
      ++p;
      while (p < n) {
        if (text[p] == kQuote) {
          if (p + 1 < n && text[p + 1] == kQuote) {
            field.push_back(kQuote);
            p += 2;
            continue;
          }
          ++p;  // the closing quote
          break;
        }
        field.push_back(text[p]);
        ++p;
      }
    } else {
      const std::size_t start = p;
      while (p < n && at(p) >= 32 && text[p] != kComma) ++p;
      field.assign(text.substr(start, p - start));
    }
    strings_.push_back(std::move(field));

    while (p < n && IsControlCode(at(p))) ++p;
    if (p < n && text[p] == kComma) {
      ++p;
      while (p < n && IsControlCode(at(p))) {
        if (text[p] == '\n') strings_.emplace_back();
        ++p;
      }
    }
  }
}

}  // namespace kanaru
