// In-memory implementations of the form interfaces, for tests and for driving commands without a
// window. Fields spring into existence on first use: an unknown text is "", an unknown index -1,
// an unknown check box unchecked, an unknown control enabled.
#pragma once

#include <map>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "engine/form.h"

namespace kanaru {

class MemoryForm : public Form {
 public:
  std::string Text(std::string_view control) const override;
  void SetText(std::string_view control, std::string_view text) override;
  int Index(std::string_view control) const override;
  void SetIndex(std::string_view control, int index) override;
  bool Checked(std::string_view control) const override;
  void SetChecked(std::string_view control, bool checked) override;
  void SetMaximum(std::string_view control, int maximum) override;
  bool Enabled(std::string_view control) const override;
  void SetEnabled(std::string_view control, bool enabled) override;
  void Focus(std::string_view control) override;
  void ShowPage(std::string_view page) override;
  void SetPageVisible(std::string_view page, bool visible) override;
  bool PageVisible(std::string_view page) const override;

  int Maximum(std::string_view control) const;  // 0 when never set
  const std::string& Focused() const { return focused_; }
  const std::string& Page() const { return page_; }  // last page shown, "" when none

 private:
  std::map<std::string, std::string, std::less<>> texts_;
  std::map<std::string, int, std::less<>> indexes_;
  std::map<std::string, bool, std::less<>> checks_;
  std::map<std::string, int, std::less<>> maximums_;
  std::map<std::string, bool, std::less<>> enabled_;
  std::map<std::string, bool, std::less<>> pages_visible_;
  std::string focused_;
  std::string page_;
};

class MemoryGrid : public PaymentGrid {
 public:
  // The payment grid's size on the main window: 457 x 193 pixels, 8 rows, 6 columns.
  explicit MemoryGrid(int cols = 6, int rows = 8, int width = 457, int height = 193);
  int ColCount() const override { return cols_; }
  void SetColCount(int count) override;
  int RowCount() const override { return rows_; }
  std::string Cell(int col, int row) const override;
  void SetCell(int col, int row, std::string_view text) override;
  void SetColWidth(int col, int width) override;
  void SetRowHeight(int row, int height) override;
  int Width() const override { return width_; }
  int Height() const override { return height_; }

  int ColWidth(int col) const;
  int RowHeight(int row) const;

 private:
  int cols_, rows_, width_, height_;
  std::map<std::pair<int, int>, std::string> cells_;
  std::map<int, int> col_widths_;
  std::map<int, int> row_heights_;
};

struct Message {
  enum class Icon { Warning, Error } icon;
  std::string text;
  std::string detail = {};  // the error box's detailed text, "" for none
  bool operator==(const Message&) const = default;
};

// How a failed comparison prints a message.
inline void PrintTo(const Message& message, std::ostream* out) {
  *out << (message.icon == Message::Icon::Warning ? "[warning] " : "[error] ") << message.text;
  if (!message.detail.empty()) *out << " (" << message.detail << ")";
}

class RecordingNotifier : public Notifier {
 public:
  void Warning(std::string_view text) override { messages.push_back({Message::Icon::Warning, std::string(text)}); }
  void Error(std::string_view text) override { messages.push_back({Message::Icon::Error, std::string(text)}); }
  void ErrorWithDetail(std::string_view text, std::string_view detail) override {
    messages.push_back({Message::Icon::Error, std::string(text), std::string(detail)});
  }
  std::vector<Message> messages;
};

}  // namespace kanaru
