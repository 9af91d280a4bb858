// The schedule window fmSchedule "返済予定表": the year-by-year schedule of the last successful
// repayment calculation in the grid sgSchedule, the totals edTotalRepayment and edTotalInterest,
// and two charts (the balance at each year's end and the yearly repayment, both stacked by source).
// It is modeless, so it can stay open beside the main window.
#pragma once

#include <QDialog>
#include <QPointer>
#include <memory>

#include "engine/repayment_plan.h"
#include "engine/schedule.h"

class QAction;
class QLineEdit;
class TXlsStringGrid;

namespace kanaru {
class PaymentGrid;
struct ChartFunctions;
}

class TfmSchedule : public QDialog {
  Q_OBJECT

 public:
  // An empty window with the font of `parent`.
  explicit TfmSchedule(QWidget* parent = nullptr);

  // Shows `schedule`, the schedule of `plan` (BuildSchedule).
  void ShowPlan(std::shared_ptr<const kanaru::RepaymentPlan> plan, const kanaru::RepaymentSchedule& schedule);
  const std::shared_ptr<const kanaru::RepaymentPlan>& Plan() const { return plan_; }

 private:
  std::shared_ptr<const kanaru::RepaymentPlan> plan_;
  TXlsStringGrid* sgSchedule_;
  QLineEdit* edTotalRepayment_;
  QLineEdit* edTotalInterest_;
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

// The schedule command: opens the window (or brings the open one forward) on the grid's results.
// The schedule is computed first: one that cannot be computed (BuildSchedule's ConversionError)
// opens no window, so that the failure is told once, to this command.
void OpenSchedule(QWidget* mainWindow, const PaymentGrid& grid, QPointer<TfmSchedule>& window);

}  // namespace kanaru
