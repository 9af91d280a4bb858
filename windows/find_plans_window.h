// The search window fmFindPlans "最適ﾌﾟﾗﾝの検索": the buyer's limits (edMaxMonthly, edMaxBonus,
// edMaxRatio, edMaxAge) and the objective (coObjective); btFindPlans searches the case the main
// window holds (engine/plan_search.h) on a thread of its own while a progress bar and btCancelFind
// show; the best plans, or with cbShowFront the plans no other beats in both total repayment and
// highest monthly payment, fill sgFoundPlans; btAddFoundPlans adds the chosen rows to the case as
// plans. The window is modal and stays responsive while the search runs; a cancelled search
// changes nothing.
#pragma once

#include <QDialog>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/case_form.h"
#include "engine/plan_search.h"

class QCheckBox;
class QComboBox;
class QEvent;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QThread;
class QTimer;
class TXlsStringGrid;

class TfmFindPlans : public QDialog {
  Q_OBJECT

 public:
  // Adds found plans to the case: each is given as the main window's fields as the plan puts them
  // there (its period, options, priorities, amounts and bonus parts after 借入額計算). False when
  // the case cannot take them; it has then said why.
  using AddPlans = std::function<bool(const std::vector<const kanaru::Form*>& plans)>;

  // The window over the main window's fields `main`, the options `options` and `tables`, which
  // outlive it; messages go to `notifier`; `add` takes the plans added.
  TfmFindPlans(const kanaru::Form& main, const kanaru::Form& options, const kanaru::ParameterTables& tables,
               kanaru::Notifier& notifier, AddPlans add, QWidget* parent = nullptr);
  ~TfmFindPlans() override;

  bool Searching() const { return worker_ != nullptr; }
  // The plans of sgFoundPlans' rows, in its row order: each split's best plan, followed by the plans
  // of the same split that differ only in their bonus parts (their rows hidden until the split is
  // expanded).
  const std::vector<kanaru::FoundPlan>& ShownPlans() const { return rows_; }
  // Shows or hides the rows of the split of row `row` (1 = the first plan) below its best plan.
  void ExpandSplit(int row, bool expand);
  bool SplitExpanded(int row) const;

 signals:
  // A search ended: with its plans shown, or cancelled with nothing changed.
  void SearchEnded();

 public slots:
  void btFindPlansClick();
  void btCancelFindClick();
  void btAddFoundPlansClick();
  void cbShowFrontClick();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void reject() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct Job;
  void SearchDone();
  void SetSearching(bool searching);
  void ShowPlans();
  // Each column of sgFoundPlans as wide as its heading and its texts.
  void FitColumns();
  // The rank cell of a split's first row, with its mark.
  void ShowRank(int row);
  // Stops a running search and waits for its thread.
  void StopSearch();

  const kanaru::Form& main_;
  const kanaru::Form& options_;
  const kanaru::ParameterTables& tables_;
  kanaru::Notifier& notifier_;
  AddPlans add_;

  QLineEdit* edMaxMonthly_;
  QLineEdit* edMaxBonus_;
  QLineEdit* edMaxRatio_;
  QLineEdit* edMaxAge_;
  QComboBox* coObjective_;
  QPushButton* btFindPlans_;
  QPushButton* btCancelFind_;
  QProgressBar* pbFindPlans_;
  QLabel* laCandidates_;
  QCheckBox* cbShowFront_;
  TXlsStringGrid* sgFoundPlans_;
  QPushButton* btAddFoundPlans_;
  QPushButton* btCloseFindPlans_;

  std::shared_ptr<Job> job_;
  QThread* worker_ = nullptr;
  QTimer* progressTimer_;
  // The last search that ended, and the fields of the case it searched (their reactions' messages
  // go to quiet_, which outlives them).
  std::optional<kanaru::SearchResult> result_;
  // The rows shown: their plans, and for each its split's first row (0-based) and its place in it.
  std::vector<kanaru::FoundPlan> rows_;
  struct RowPlace {
    int head = 0, variant = 0, count = 1, rank = 1;
    bool expanded = false;  // of a head row
  };
  std::vector<RowPlace> places_;
  std::unique_ptr<kanaru::Notifier> quiet_;
  std::unique_ptr<kanaru::CaseForm> searched_;
};
