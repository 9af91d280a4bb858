// The plan comparison window fmCompare "ﾌﾟﾗﾝ比較": the plans of the case side by side in the grid
// sgCompare, one column per plan after the column of row labels, each plan computed without a
// window from its own fields. The lowest figure of each payment and cost row is bold. It is
// modeless, so it can stay open beside the main window, which gives it the plans again after
// every change.
#pragma once

#include <QDialog>

#include "calc/case_calc.h"
#include "settings/case_file.h"

class QPushButton;
class QTableWidget;

class TfmCompare : public QDialog {
  Q_OBJECT

 public:
  // An empty window with the font of `parent`.
  explicit TfmCompare(QWidget* parent = nullptr);

  // Computes and shows every plan of `file`. The current column stays on the same plan while
  // there is one.
  void ShowPlans(const kanaru::CaseFile& file, const kanaru::CalcSettings& settings);
  // The plan of the current column, 0 while no plan column is current.
  int CurrentPlan() const;
  // The grid as tab-separated text, one line a row.
  QString TableText() const;

 signals:
  // btShowPlan: the plan of the current column goes into the main window.
  void ShowPlanRequested(int plan);

 private:
  void UpdateButtons();

  QTableWidget* sgCompare_;
  QPushButton* btShowPlan_;
  QPushButton* btCopyCompare_;
  QPushButton* btCloseCompare_;
};
