// The engine's view of the windows. Every command reads and writes window fields through these
// interfaces, by control name (edHousePrice, coLoanPeriod, cbTreasuryStep, ...), in the order the
// command defines. windows/ implements them over real widgets found by objectName; tests use
// MemoryForm, MemoryGrid and RecordingNotifier (tests/support/memory_form.h).
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>

namespace kanaru {

struct RepaymentPlan;

// One window's fields. Texts are UTF-8.
class Form {
 public:
  virtual ~Form() = default;

  // Text field, spin field (its text) or read-only box.
  virtual std::string Text(std::string_view control) const = 0;
  // Sets the text whole (never cut by the field's typing limit); triggers no check or reaction.
  virtual void SetText(std::string_view control, std::string_view text) = 0;

  // Drop-down list or radio group: item index, -1 for no choice.
  virtual int Index(std::string_view control) const = 0;
  // Triggers no list rule; a radio group reacts as to a click when the index changes.
  virtual void SetIndex(std::string_view control, int index) = 0;

  // Check box or radio button.
  virtual bool Checked(std::string_view control) const = 0;
  // Reacts as to the user's click whenever the state changes.
  virtual void SetChecked(std::string_view control, bool checked) = 0;

  // Spin field's upper bound; 0 leaves the spin buttons unlimited.
  virtual void SetMaximum(std::string_view control, int maximum) = 0;

  virtual bool Enabled(std::string_view control) const = 0;
  virtual void SetEnabled(std::string_view control, bool enabled) = 0;

  // Gives the control the focus, first making the notebook page that holds it current.
  virtual void Focus(std::string_view control) = 0;
  // Makes a notebook page (tsHouseTerm, tsLoanPlan, ...) the current page of its notebook.
  virtual void ShowPage(std::string_view page) = 0;
  // Shows or hides a notebook page's tab.
  virtual void SetPageVisible(std::string_view page, bool visible) = 0;
  virtual bool PageVisible(std::string_view page) const = 0;
};

// Modal message boxes with a single OK button.
class Notifier {
 public:
  virtual ~Notifier() = default;
  virtual void Warning(std::string_view text) = 0;
  virtual void Error(std::string_view text) = 0;
  // An error box whose message `text` is followed, on demand, by `detail`: the cause behind it (a
  // folder that cannot be written, another program's own error), for the user to act on. An empty
  // detail is the plain error box. Notifiers that show no details show the message alone.
  virtual void ErrorWithDetail(std::string_view text, std::string_view detail) {
    (void)detail;
    Error(text);
  }
};

// Shows nothing: for fields in memory whose reactions' messages nobody is to see.
class QuietNotifier : public Notifier {
 public:
  void Warning(std::string_view) override {}
  void Error(std::string_view) override {}
};

// The payment grid: cell texts by (column, row), column count, sizes.
class PaymentGrid {
 public:
  virtual ~PaymentGrid() = default;
  virtual int ColCount() const = 0;
  virtual void SetColCount(int count) = 0;
  virtual int RowCount() const = 0;
  virtual std::string Cell(int col, int row) const = 0;
  virtual void SetCell(int col, int row, std::string_view text) = 0;
  // Width -1 hides the column.
  virtual void SetColWidth(int col, int width) = 0;
  virtual void SetRowHeight(int row, int height) = 0;
  // The grid's own size in pixels.
  virtual int Width() const = 0;
  virtual int Height() const = 0;

  // The plan behind the results the grid shows: set at the end of a successful repayment
  // calculation, dropped by ClearResults; nullptr while the grid holds no such results.
  const std::shared_ptr<const RepaymentPlan>& Results() const { return results_; }
  void SetResults(std::shared_ptr<const RepaymentPlan> plan) { results_ = std::move(plan); }

 private:
  std::shared_ptr<const RepaymentPlan> results_;
};

}  // namespace kanaru
