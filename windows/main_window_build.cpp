// Building the main window: its pages and fields, the bonus spin fields, the notebooks' tabs, the
// payment grid, the summary boxes, the buttons and the menus. Every control gets its control name
// as objectName, its caption and its hint from the window's text table.
#include <QAction>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPalette>
#include <QProxyStyle>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSpinBox>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <algorithm>
#include <array>
#include <vector>

#include "engine/case_state.h"
#include "engine/main_controls.h"
#include "engine/payment_table.h"
#include "windows/txls_string_grid.h"
#include "windows/access_keys.h"
#include "windows/drop_down.h"
#include "windows/edit_limit.h"
#include "windows/main_window.h"
#include "windows/schedule_window.h"
#include "windows/qt_texts.h"

using kanaru::ToQt;
using kanaru::texts::MainText;

namespace {

// Window geometry in pixels: the client area below the menu bar, the notebooks, the grid.
constexpr int kClientWidth = 635;
constexpr int kClientHeight = 473;
constexpr int kStatusHeight = 24;
constexpr int kFieldHeight = 20;
constexpr QRect kTermNotebook{0, 22, 343, 233};
constexpr QRect kLoanPlanNotebook{349, 22, 286, 233};
constexpr QRect kGrid{0, 256, 457, 193};
// Items in view when a drop-down list opens.
constexpr int kListRows = 8;


QLabel* Label(QWidget* parent, std::string_view text) { return new QLabel(ToQt(text), parent); }

// Notebook tabs as narrow as the platform's: the caption with 6 pixels on either side, so that all
// six pages of the conditions notebook fit its width.
class NarrowTabs : public QProxyStyle {
 public:
  int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override {
    if (metric == PM_TabBarTabHSpace) return 12;
    return QProxyStyle::pixelMetric(metric, option, widget);
  }
};

// A bonus field. Up to four characters of a whole number can be typed whatever the upper bound; a
// number outside 0 to the bound stays as typed until the field is left (its exit check sees it),
// and is then replaced by the nearer end of that range.
class BonusSpin : public QSpinBox {
 public:
  using QSpinBox::QSpinBox;

  // An optional sign and digits 0-9, none needed: all that may stand in the field while typing.
  static bool SignAndDigits(const QString& text) {
    const qsizetype start = text.startsWith(QLatin1Char('+')) || text.startsWith(QLatin1Char('-')) ? 1 : 0;
    return std::all_of(text.begin() + start, text.end(),
                       [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); });
  }

 protected:
  QValidator::State validate(QString& text, int& pos) const override {
    if (text.size() > 4 || !SignAndDigits(text)) return QValidator::Invalid;
    const QValidator::State state = QSpinBox::validate(text, pos);
    return state == QValidator::Invalid ? QValidator::Intermediate : state;
  }

  void fixup(QString& text) const override {
    bool ok = false;
    const int value = text.toInt(&ok);
    if (ok)
      text = QString::number(std::clamp(value, minimum(), maximum()));
    else
      QSpinBox::fixup(text);
  }
};

void UseNarrowTabs(QTabWidget* notebook) {
  auto* bar = notebook->findChild<QTabBar*>(QString(), Qt::FindDirectChildrenOnly);
  auto* style = new NarrowTabs;
  style->setParent(bar);
  bar->setStyle(style);
}

// A notebook places its page stack only when it is shown; until then the stack has no size, and
// showing it would first size it to fit every page, measuring the texts of the pages not in view.
// A size given now skips that; the notebook still places the stack when it is shown.
void SizePageStack(QTabWidget* notebook) {
  if (auto* stack = notebook->findChild<QStackedWidget*>(QString(), Qt::FindDirectChildrenOnly))
    stack->resize(notebook->size());
}

// Builds one notebook page as rows of label, field, unit and an optional extra control.
class PageBuilder {
 public:
  PageBuilder(QTabWidget* notebook, std::string_view name) : page_(new QWidget) {
    page_->setObjectName(ToQt(name));
    grid_ = new QGridLayout(page_);
    grid_->setContentsMargins(8, 5, 6, 4);
    grid_->setHorizontalSpacing(4);
    grid_->setVerticalSpacing(3);
    notebook->addTab(page_, ToQt(MainText(name).caption));
  }

  QWidget* Page() const { return page_; }

  // A field with its label in column 0; the unit label and an extra control follow the field.
  template <class T>
  T* Field(std::string_view name, int width, QWidget* extra = nullptr) {
    const auto text = MainText(name);
    auto* line = new QWidget(page_);
    auto* row = new QHBoxLayout(line);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    auto* field = new T(line);
    Name(field, name);
    field->setFixedSize(width, kFieldHeight);
    row->addWidget(field);
    if (!text.unit.empty()) row->addWidget(Label(line, text.unit));
    if (extra) {
      extra->setParent(line);
      row->addSpacing(8);
      row->addWidget(extra);
    }
    row->addStretch(1);
    if (!text.caption.empty()) grid_->addWidget(Label(page_, text.caption), row_, 0);
    grid_->addWidget(line, row_, 1, 1, 4);
    ++row_;
    return field;
  }

  // A text field; maxChars < 0 leaves typing unlimited.
  QLineEdit* Text(std::string_view name, int width, int maxChars, bool input_method, QWidget* extra = nullptr) {
    auto* edit = Field<QLineEdit>(name, width, extra);
    if (maxChars >= 0) kanaru::LimitTyping(edit, maxChars);
    edit->setAttribute(Qt::WA_InputMethodEnabled, input_method);
    return edit;
  }

  template <std::size_t N>
  QComboBox* List(std::string_view name, int width, const std::array<std::string_view, N>& items) {
    auto* list = Field<QComboBox>(name, width);
    for (auto item : items) list->addItem(ToQt(item));
    list->setCurrentIndex(-1);
    kanaru::DropDownRows(list, kListRows);
    return list;
  }

  // A control across the whole row.
  template <class T>
  T* Whole(T* widget, int columns = 4) {
    grid_->addWidget(widget, row_++, 0, 1, columns, Qt::AlignLeft);
    return widget;
  }

  template <class T>
  T* Button(std::string_view name) {
    auto* button = new T(ToQt(MainText(name).caption), page_);
    Name(button, name);
    return button;
  }

  void Finish() {
    grid_->setRowStretch(row_, 1);
    grid_->setColumnStretch(4, 1);
  }

  static void Name(QWidget* widget, std::string_view name) {
    widget->setObjectName(ToQt(name));
    const auto hint = MainText(name).hint;
    if (!hint.empty()) widget->setToolTip(ToQt(hint));
  }

  QGridLayout* Grid() const { return grid_; }
  int& Row() { return row_; }

 private:
  QWidget* page_;
  QGridLayout* grid_;
  int row_ = 0;
};

// Width of a text field that takes `chars` half-width characters.
int FieldWidth(int chars) { return 14 + 7 * chars; }

}  // namespace

TXlsStringGrid* TfmMain::CreatePaymentGrid() {
  setFont(kanaru::MainWindowFont());
  return new TXlsStringGrid(this);
}

QFont kanaru::MainWindowFont() {
  QFont font(QStringLiteral("IPAGothic"));
  font.setPixelSize(12);
  font.setStyleHint(QFont::Monospace);
  return font;
}

void TfmMain::BuildWindow() {
  setWindowTitle(ToQt(kanaru::texts::kMainCaption));
  setWindowIcon(QIcon(QStringLiteral(":/kanaru/kanaru.png")));

  auto* panel = new QWidget(this);
  panel->setObjectName(QStringLiteral("pnMain"));
  setCentralWidget(panel);

  QFont heading_font = font();
  heading_font.setBold(true);
  for (auto [text, x] : {std::pair{kanaru::texts::kTermHeading, 4}, std::pair{kanaru::texts::kLoanPlanHeading, 353}}) {
    QLabel* heading = Label(panel, text);
    heading->setFont(heading_font);
    QPalette navy = heading->palette();
    navy.setColor(QPalette::WindowText, QColor(0, 0, 128));
    heading->setPalette(navy);
    heading->setGeometry(x, 3, 120, 17);
  }
  auto* divider = new QFrame(panel);
  divider->setFrameShape(QFrame::VLine);
  divider->setFrameShadow(QFrame::Sunken);
  divider->setGeometry(344, 2, 4, 252);

  // Conditions notebook.
  auto* pcTerm = new QTabWidget(panel);
  pcTerm->setObjectName(QStringLiteral("pcTerm"));
  pcTerm->setGeometry(kTermNotebook);
  pcTerm->setUsesScrollButtons(true);
  UseNarrowTabs(pcTerm);
  {
    PageBuilder p(pcTerm, "tsTatemo");
    p.Whole(p.Button<QPushButton>("btSelectTatemo"));
    connect(p.Page()->findChild<QPushButton*>(QStringLiteral("btSelectTatemo")), &QPushButton::clicked, this,
            &TfmMain::btSelectTatemoClick);
    p.Text("edTatemoName", 220, 30, true);
    p.Text("edRoomNo", 100, -1, true);
    p.Text("edFloor", 100, -1, true);
    p.Text("edType", 100, -1, true);
    p.Text("edLayout", 100, -1, true);
    p.Text("edRemark", 220, -1, true);
    p.Finish();
  }
  {
    PageBuilder p(pcTerm, "tsHouseTerm");
    // The property page is hidden until the options say otherwise. Hidden now, while the page
    // that becomes current in its place is still empty, the switch costs nothing; later it would
    // lay out that page's fields, although the window is not shown yet.
    pcTerm->setTabVisible(pcTerm->indexOf(pcTerm->findChild<QWidget*>(QStringLiteral("tsTatemo"))), false);
    p.Text("edHousePrice", FieldWidth(4), 4, false);
    auto* auto_cost = new QCheckBox(ToQt(MainText("cbOtherPriceAuto").caption), p.Page());
    PageBuilder::Name(auto_cost, "cbOtherPriceAuto");
    p.Text("edOtherPrice", FieldWidth(4), 4, false, auto_cost);
    p.List("coFloorSpace", 150, kanaru::texts::kFloorSpaceItems);
    p.List("coLocale", 175, kanaru::texts::kLocaleItems);
    p.Text("edParkPrice", FieldWidth(5), 5, false);
    p.Text("edManagePrice", FieldWidth(5), 5, false);
    p.Text("edRepairPrice", FieldWidth(5), 5, false);
    p.Whole(p.Button<QCheckBox>("cbSixFloor"));
    p.Finish();
  }
  {
    PageBuilder p(pcTerm, "tsHouseTerm2");
    auto* group = new QGroupBox(p.Page());
    group->setObjectName(QStringLiteral("gbTreasury"));
    auto* grid = new QGridLayout(group);
    grid->setContentsMargins(8, 4, 8, 4);
    grid->setHorizontalSpacing(4);
    grid->setVerticalSpacing(3);
    int row = 0;
    for (std::string_view name : {"rbNoTreasury", "rbUseTreasury", "rbAddTreasury"}) {
      auto* radio = new QRadioButton(ToQt(MainText(name).caption), group);
      PageBuilder::Name(radio, name);
      grid->addWidget(radio, row++, 0, 1, 4);
    }
    for (std::string_view name : {"edAddTreasury", "edAddSpecialTreasury"}) {
      const auto text = MainText(name);
      auto* edit = new QLineEdit(group);
      PageBuilder::Name(edit, name);
      edit->setFixedSize(FieldWidth(4), kFieldHeight);
      kanaru::LimitTyping(edit, 4);
      edit->setAttribute(Qt::WA_InputMethodEnabled, false);
      edit->setEnabled(false);
      grid->addWidget(Label(group, text.caption), row, 1);
      grid->addWidget(edit, row, 2);
      grid->addWidget(Label(group, text.unit), row++, 3);
    }
    grid->setColumnMinimumWidth(0, 14);
    grid->setColumnStretch(4, 1);
    group->findChild<QRadioButton*>(QStringLiteral("rbUseTreasury"))->setChecked(true);
    p.Grid()->addWidget(group, p.Row()++, 0, 1, 5);
    p.Whole(p.Button<QCheckBox>("cbStandardRate"));
    p.Whole(p.Button<QCheckBox>("cbPremiumAnnuity"));
    p.Finish();
  }
  {
    PageBuilder p(pcTerm, "tsPurchaser");
    auto* first = p.Button<QCheckBox>("cbFirstLoan");
    auto* household = p.Button<QCheckBox>("cbHousehold");
    household->setFocusPolicy(Qt::ClickFocus);
    auto* boxes = new QWidget(p.Page());
    auto* row = new QHBoxLayout(boxes);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(16);
    first->setParent(boxes);
    household->setParent(boxes);
    row->addWidget(first);
    row->addWidget(household);
    p.Whole(boxes);
    p.List("coLenOfService", 130, kanaru::texts::kLenOfServiceItems);
    p.Text("edYearlyIncome", FieldWidth(4), 4, false);
    p.Text("edSelfFund", FieldWidth(4), 4, false);
    p.Text("edOfficeFinance", FieldWidth(4), 4, false);
    p.Text("edAge", FieldWidth(2), 2, false);
    auto* annuity = new QGroupBox(p.Page());
    PageBuilder::Name(annuity, "rgAnnuity");
    auto* group = new QButtonGroup(annuity);
    auto* columns = new QHBoxLayout(annuity);
    columns->setContentsMargins(6, 2, 6, 2);
    for (std::size_t i = 0; i < kanaru::texts::kAnnuityItems.size(); ++i) {
      auto* radio = new QRadioButton(ToQt(kanaru::texts::kAnnuityItems[i]), annuity);
      group->addButton(radio, static_cast<int>(i));
      columns->addWidget(radio);
    }
    group->button(0)->setChecked(true);
    p.Grid()->addWidget(annuity, p.Row()++, 0, 1, 5);
    p.Whole(p.Button<QCheckBox>("cbTreasuryTogether"));
    p.Finish();
  }
  {
    PageBuilder p(pcTerm, "tsLoan");
    p.Whole(p.Button<QCheckBox>("cbTreasuryStep"));
    p.Whole(p.Button<QCheckBox>("cbAnnuityStep"));
    p.Whole(p.Button<QCheckBox>("cbAnnuity2Phase"));
    auto* period = p.Field<QComboBox>("coLoanPeriod", 70);
    for (int index = 0; index <= kanaru::kLastPeriodIndex; ++index)
      period->addItem(QString::number(kanaru::PeriodYears(index)) + ToQt(kanaru::texts::kYearUnit));
    period->setCurrentIndex(-1);
    kanaru::DropDownRows(period, 6);
    for (std::string_view name : {"coFirstUse", "coSecondUse", "coThirdUse", "coFourthUse"})
      p.List(name, 100, kanaru::texts::kPriorityItems);
    p.Finish();
  }
  {
    PageBuilder p(pcTerm, "tsOther");
    p.Whole(p.Button<QCheckBox>("cbTreasuryLifeInsurance"));
    p.Text("edFireInsurance", FieldWidth(4), 4, true);
    p.Whole(p.Button<QCheckBox>("cbEarthquake"));
    p.Text("edBasisRepairPrice", FieldWidth(7), 7, true);
    p.Finish();
  }

  // Loan-plan notebook.
  auto* pcLoanPlan = new QTabWidget(panel);
  pcLoanPlan->setObjectName(QStringLiteral("pcLoanPlan"));
  pcLoanPlan->setGeometry(kLoanPlanNotebook);
  UseNarrowTabs(pcLoanPlan);
  {
    PageBuilder p(pcLoanPlan, "tsLoanPlan");
    p.Grid()->addWidget(Label(p.Page(), kanaru::texts::kTotalColumn), p.Row(), 1);
    p.Grid()->addWidget(Label(p.Page(), kanaru::texts::kBonusColumn), p.Row()++, 2, 1, 2);
    constexpr std::array kBonusSteps = {50, 50, 50, 50, 10};
    auto total_row = [&](std::string_view name, int maxChars) {
      const auto text = MainText(name);
      auto* edit = new QLineEdit(p.Page());
      PageBuilder::Name(edit, name);
      edit->setFixedSize(FieldWidth(4), kFieldHeight);
      kanaru::LimitTyping(edit, maxChars);
      edit->setAttribute(Qt::WA_InputMethodEnabled, false);
      p.Grid()->addWidget(Label(p.Page(), text.caption), p.Row(), 0);
      auto* line = new QWidget(p.Page());
      auto* row = new QHBoxLayout(line);
      row->setContentsMargins(0, 0, 0, 0);
      row->setSpacing(4);
      edit->setParent(line);
      row->addWidget(edit);
      row->addWidget(Label(line, text.unit));
      p.Grid()->addWidget(line, p.Row(), 1);
    };
    total_row("edLoan", 4);
    ++p.Row();
    for (int s = 0; s < kanaru::kLoanSourceCount; ++s) {
      const bool short_box = kanaru::kLoanBoxes[s] == "edAnnuity" || kanaru::kLoanBoxes[s] == "edSpecialAnnuity";
      total_row(kanaru::kLoanBoxes[s], short_box ? 3 : 4);
      auto* bonus = new BonusSpin(p.Page());
      PageBuilder::Name(bonus, kanaru::kBonusBoxes[s]);
      bonus->setRange(0, 9999);
      bonus->setSingleStep(kBonusSteps[s]);
      bonus->setFixedSize(62, kFieldHeight);
      bonus->setAttribute(Qt::WA_InputMethodEnabled, false);
      bonus->findChild<QLineEdit*>()->setAttribute(Qt::WA_InputMethodEnabled, false);
      p.Grid()->addWidget(bonus, p.Row(), 2);
      p.Grid()->addWidget(Label(p.Page(), MainText(kanaru::kBonusBoxes[s]).unit), p.Row()++, 3);
    }
    p.Finish();
  }
  {
    PageBuilder p(pcLoanPlan, "tsOtherPrice");
    for (std::string_view name : kanaru::kPurchaseCostBoxes) p.Text(name, FieldWidth(7), 6, true);
    p.Grid()->setVerticalSpacing(1);
    p.Finish();
  }

  SizePageStack(pcTerm);
  SizePageStack(pcLoanPlan);

  // Payment grid.
  sgPayment_->setParent(panel);
  sgPayment_->setObjectName(QStringLiteral("sgPayment"));
  sgPayment_->LoadPaymentGridProperties();
  sgPayment_->setGeometry(kGrid);
  sgPayment_->SetColCount(kanaru::kNormalColCount);
  sgPayment_->SetRowCount(8);
  sgPayment_->setFocusPolicy(Qt::ClickFocus);
  sgPayment_->setTabKeyNavigation(false);
  sgPayment_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  sgPayment_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);

  // Summary boxes.
  constexpr int kSummaryX = 461;
  int y = 262;
  for (auto [name, width] : {std::pair{"edYearlyPayment", 65}, std::pair{"edPaymentRate", 41},
                             std::pair{"edSumOtherPrice", 65}}) {
    const auto text = MainText(name);
    QLabel* label = Label(panel, text.caption);
    label->setGeometry(kSummaryX, y, 68, 18);
    auto* box = new QLineEdit(panel);
    PageBuilder::Name(box, name);
    box->setReadOnly(true);
    box->setFrame(false);
    box->setFocusPolicy(Qt::ClickFocus);
    box->setAlignment(Qt::AlignRight);
    box->setGeometry(kSummaryX + 69, y, width, 18);
    QLabel* unit = Label(panel, text.unit);
    unit->setGeometry(kSummaryX + 69 + width + 3, y, 16, 18);
    y += 23;
  }

  // Buttons.
  y = 336;
  for (auto [name, slot] : {std::pair{"btCalcLoan", &TfmMain::btCalcLoanClick}, std::pair{"btCalc", &TfmMain::btCalcClick},
                            std::pair{"btExcel", &TfmMain::btExcelClick}, std::pair{"btExit", &TfmMain::btExitClick}}) {
    auto* button = new QPushButton(ToQt(MainText(name).caption), panel);
    PageBuilder::Name(button, name);
    button->setGeometry(478, y, 140, 25);
    connect(button, &QPushButton::clicked, this, slot);
    y += 28;
  }

  auto* sbMain = new QStatusBar(this);
  sbMain->setObjectName(QStringLiteral("sbMain"));
  sbMain->setSizeGripEnabled(false);
  sbMain->setFixedHeight(kStatusHeight);
  laStaleResults_ = new QLabel(ToQt(kanaru::texts::kStaleResults), sbMain);
  laStaleResults_->setObjectName(QStringLiteral("laStaleResults"));
  laStaleResults_->setStyleSheet(QStringLiteral("color: #c00000;"));
  laStaleResults_->hide();
  sbMain->addPermanentWidget(laStaleResults_);
  setStatusBar(sbMain);
}

void TfmMain::BuildMenus() {
  QMenuBar* bar = menuBar();
  bar->setObjectName(QStringLiteral("mmMain"));
  using Slot = void (TfmMain::*)();
  struct Item {
    const char* name;  // nullptr: separator
    Slot slot;         // nullptr: a submenu
    QKeySequence shortcut = {};
  };
  const std::vector<std::vector<Item>> menus = {
      {{"miNew", &TfmMain::miNewClick, QKeySequence(Qt::CTRL | Qt::Key_N)},
       {"miOpen", &TfmMain::miOpenClick, QKeySequence(Qt::CTRL | Qt::Key_O)},
       {"miSave", &TfmMain::miSaveClick, QKeySequence(Qt::CTRL | Qt::Key_S)},
       {"miSaveAs", &TfmMain::miSaveAsClick},
       {"miCaseDetails", &TfmMain::miCaseDetailsClick},
       {"miRecent", nullptr},
       {nullptr, nullptr},
       {"miExcel", &TfmMain::miExcelClick},
       {"miPrintHandout", &TfmMain::miPrintHandoutClick, QKeySequence(Qt::CTRL | Qt::Key_P)},
       {"miSaveHandout", &TfmMain::miSaveHandoutClick},
       {nullptr, nullptr},
       {"miExit", &TfmMain::miExitClick}},
      {{"miLoan", &TfmMain::miLoanClick},
       {"miRecalcLoan", &TfmMain::miRecalcLoanClick},
       {"miPayment", &TfmMain::miPaymentClick},
       {"miSchedule", &TfmMain::miScheduleClick}},
      {{"miClearHouseTerm", &TfmMain::miClearHouseTermClick},
       {"miClearPurchaser", &TfmMain::miClearPurchaserClick},
       {"miClearLoan", &TfmMain::miClearLoanClick},
       {nullptr, nullptr},
       {"miClearLoanPlan", &TfmMain::miClearLoanPlanClick},
       {"miClearBonusPlan", &TfmMain::miClearBonusPlanClick},
       {"miClearOtherPrice", &TfmMain::miClearOtherPriceClick},
       {nullptr, nullptr},
       {"miClearResult", &TfmMain::miClearResultClick},
       {nullptr, nullptr},
       {"miCopyClipboard", &TfmMain::miCopyClipboardClick}},
      // One item per plan follows the last separator.
      {{"miAddPlan", &TfmMain::miAddPlanClick},
       {"miRenamePlan", &TfmMain::miRenamePlanClick},
       {"miDeletePlan", &TfmMain::miDeletePlanClick},
       {"miComparePlans", &TfmMain::miComparePlansClick},
       {"miFindPlans", &TfmMain::miFindPlansClick},
       {nullptr, nullptr}},
      {{"miOption", &TfmMain::miOptionClick}},
      {{"miContent", &TfmMain::miContentClick}, {"miAbout", &TfmMain::miAboutClick}},
  };
  for (std::size_t m = 0; m < menus.size(); ++m) {
    QMenu* menu = bar->addMenu(ToQt(kanaru::texts::kMenus[m]));
    menu->setFont(font());
    menu->setToolTipsVisible(false);
    for (const Item& item : menus[m]) {
      if (!item.name) {
        menu->addSeparator();
        continue;
      }
      const auto text = MainText(item.name);
      QAction* action = nullptr;
      if (item.slot) {
        action = menu->addAction(ToQt(text.caption));
        connect(action, &QAction::triggered, this, item.slot);
      } else {
        QMenu* submenu = menu->addMenu(ToQt(text.caption));
        submenu->setObjectName(ToQt(item.name) + QStringLiteral("Menu"));
        submenu->setFont(font());
        recent_menu_ = submenu;
        action = submenu->menuAction();
      }
      action->setObjectName(ToQt(item.name));
      action->setStatusTip(ToQt(text.hint));
      action->setShortcut(item.shortcut);
    }
  }
  plan_menu_ = qobject_cast<QMenu*>(findChild<QAction*>(QStringLiteral("miAddPlan"))->parent());
  UpdateRecentMenu();
  UpdatePlanMenu();
  FollowResults();
  kanaru::GiveButtonsTheirAccessKeys(this);
  // The client area keeps its size below the menu bar.
  setFixedSize(kClientWidth, kClientHeight + bar->sizeHint().height());
  if (const QScreen* screen = this->screen()) move(screen->availableGeometry().center() - rect().center());
}

