// The schedule window fmSchedule "返済予定表": the year-by-year schedule of the last successful
// repayment calculation in the grid sgSchedule, with the plan's what-if applied; the what-if's
// inputs in a panel above it (sgRateChanges, sgPrepayments, btApplyWhatIf); the totals
// edTotalRepayment, edTotalInterest, edSavedInterest and edPayoffYear; and two charts (the balance
// at each year's end and the yearly repayment with its prepayments, both stacked by source).
// It is modeless, so it can stay open beside the main window.
//
// The what-if belongs to the plan: the window edits the rows the main window keeps for it. "再計算"
// reads the two input grids against the calculated plan (ReadWhatIf); rows with a fault are
// refused with a warning naming the row and the column, the cell is made current and nothing else
// changes; otherwise the rows are kept in their plain form, shown so in the grids, and applied. A
// kept what-if that does not fit a new calculation (a shorter period, a source no longer borrowed
// from) is not applied: the window shows the plan's own schedule and says why below the inputs.
#pragma once

#include <QDialog>
#include <QPointer>
#include <functional>
#include <memory>

#include "engine/repayment_plan.h"
#include "engine/schedule.h"
#include "engine/what_if.h"

class QAction;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class TXlsStringGrid;

namespace kanaru {
class Notifier;
class PaymentGrid;
struct ChartFunctions;
}


class TfmSchedule : public QDialog {
  Q_OBJECT

 public:
  // An empty window with the font of `parent`, editing the what-if `whatIf` (which outlives it)
  // and reporting through the notifier `messages` gives at the time.
  TfmSchedule(QWidget* parent, kanaru::WhatIfRows& whatIf, std::function<kanaru::Notifier&()> messages);

  // Shows `shown`, the schedules of `plan` with the kept what-if (SchedulesToShow).
  void ShowPlan(std::shared_ptr<const kanaru::RepaymentPlan> plan, const kanaru::ShownSchedules& shown);
  const std::shared_ptr<const kanaru::RepaymentPlan>& Plan() const { return plan_; }
  const kanaru::WhatIfRows& KeptWhatIf() const { return whatIf_; }
  // The kept what-if was replaced (another plan, another case): the input grids show it and the
  // schedule applies it. A schedule that cannot be computed throws ConversionError.
  void WhatIfReplaced();

 public slots:
  void btApplyWhatIfClick();

 signals:
  // The kept what-if was replaced by the rows of the input grids.
  void WhatIfApplied();

 private:
  void FillInputs();
  kanaru::WhatIfRows InputRows() const;
  void ShowSchedule(const kanaru::ShownSchedules& shown);

  std::shared_ptr<const kanaru::RepaymentPlan> plan_;
  kanaru::WhatIfRows& whatIf_;
  std::function<kanaru::Notifier&()> messages_;
  QTableWidget* sgRateChanges_;
  QTableWidget* sgPrepayments_;
  QPushButton* btApplyWhatIf_;
  QLabel* laWhatIfNote_;
  TXlsStringGrid* sgSchedule_;
  QLineEdit* edTotalRepayment_;
  QLineEdit* edTotalInterest_;
  QLineEdit* edSavedInterest_;
  QLineEdit* edPayoffYear_;
  const kanaru::ChartFunctions* charts_;
  QWidget* balanceChart_;
  QWidget* repaymentChart_;
};

namespace kanaru {

// Keeps the menu item and the window in step with the grid's results: the item is enabled exactly
// while the grid holds the results of a successful calculation; an open window shows new results
// and closes when the results are gone, or, without a message, when their schedule cannot be
// computed (the user hears of that when asking for the schedule).
void FollowResults(const PaymentGrid& grid, QAction* miSchedule, QPointer<TfmSchedule>& window);

// The schedule command: opens the window (or brings the open one forward) on the grid's results,
// editing the plan's what-if `whatIf`. The schedule is computed first: one that cannot be computed
// (ConversionError) opens no window, so that the failure is told once, to this command.
void OpenSchedule(QWidget* mainWindow, const PaymentGrid& grid, QPointer<TfmSchedule>& window, WhatIfRows& whatIf,
                  std::function<Notifier&()> messages);

// The plan's what-if when it fits `plan`; nullopt when it does not or when it is empty.
std::optional<WhatIf> FittingWhatIf(const WhatIfRows& whatIf, const RepaymentPlan& plan);

}  // namespace kanaru
