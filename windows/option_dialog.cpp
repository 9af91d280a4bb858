#include "windows/option_dialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QStyle>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <array>
#include <string>

#include "engine/messages.h"
#include "engine/money.h"
#include "export/qt_text.h"
#include "windows/edit_limit.h"

namespace kanaru {
namespace {

// Captions, labels, units and hints of the dialog, as the user sees them. UTF-8.
constexpr std::string_view kCaption = "ｵﾌﾟｼｮﾝ設定";
constexpr std::string_view kOk = "OK";
constexpr std::string_view kCancel = "ｷｬﾝｾﾙ";
constexpr std::string_view kPercent = "%";
// The dialog's proportional gothic font, and the one that stands in for it where it is missing.
constexpr std::string_view kFont = "ＭＳ Ｐゴシック";
constexpr std::string_view kFontStandIn = "IPAPGothic";

struct PageText { std::string_view name, caption; };
constexpr std::array<PageText, 5> kPages = {{
    {"tsTreasuryRate", "公庫金利"},
    {"tsAnnuityRate", "年金金利"},
    {"tsOtherRate", "その他金利"},
    {"tsOtherPrice", "諸費用"},
    {"tsProperty", "その他"},
}};

// A group of rate boxes: the page caption it sits on, its caption, its two column headings ("" for
// none) and its boxes row by row, left column first ("" for no box).
struct RateGroupText { std::string_view page, caption, column1, column2; std::array<std::string_view, 4> boxes; };
constexpr std::array<RateGroupText, 8> kRateGroups = {{
    {"公庫金利", "基本融資額金利(55㎡以上175㎡以下)", "当初10年間", "11年目以降", {"edTreasuryRate", "edTreasuryRate2", "edNSTreasuryRate", "edNSTreasuryRate2"}},
    {"公庫金利", "特別融資額金利", "当初10年間", "11年目以降", {"edSpecialTreasuryRate", "edSpecialTreasuryRate2", "", ""}},
    {"公庫金利", "基本融資金利(175㎡以上280㎡以下)", "当初10年間", "11年目以降", {"ed280TreasuryRate", "ed280TreasuryRate2", "", ""}},
    {"年金金利", "年金段階金利(一般貸付)", "当初10年間", "11年目以降", {"edAnnuityRate", "edAnnuityRate2", "edAnnuityRateA", "edAnnuityRateA2"}},
    {"年金金利", "年金固定金利(一般貸付)", "25年以内", "30年以上", {"edAnnuity25Rate", "edAnnuity30Rate", "edAnnuity25RateA", "edAnnuity30RateA"}},
    {"年金金利", "年金段階金利(特別貸付)", "当初10年間", "11年目以降", {"edSpecialAnnuityRate", "edSpecialAnnuityRate2", "edSpecialAnnuityRateA", "edSpecialAnnuityRateA2"}},
    {"年金金利", "年金固定金利(特別貸付)", "25年以内", "30年以上", {"edSpecialAnnuity25Rate", "edSpecialAnnuity30Rate", "edSpecialAnnuity25RateA", "edSpecialAnnuity30RateA"}},
    {"その他金利", "提携ﾛｰﾝ金利", "", "", {"edBankLoanRate", "", "", ""}},
}};

// Each rate box: the label of its row ("" for none), its hint and its typing limit (0: none).
struct RateBoxText { std::string_view box, row_label, hint; int limit; };
constexpr std::array<RateBoxText, 25> kRateBoxTexts = {{
    {"edTreasuryRate", "基準金利適用:", "当初10年間の公庫の金利が変更できます。", 4},
    {"edSpecialTreasuryRate", "公庫特別金利:", "当初10年間の公庫特別の金利が変更できます。", 4},
    {"edTreasuryRate2", "基準金利適用:", "11年目以降の公庫の金利が変更できます。", 4},
    {"edSpecialTreasuryRate2", "公庫特別金利:", "11年目以降の公庫特別の金利が変更できます。", 4},
    {"edNSTreasuryRate", "基準金利適用外:", "当初10年間の公庫の金利が変更できます。", 4},
    {"edNSTreasuryRate2", "基準金利適用外:", "11年目以降の公庫の金利が変更できます。", 4},
    {"ed280TreasuryRate", "", "当初10年間の公庫の金利が変更できます。", 4},
    {"ed280TreasuryRate2", "", "11年目以降の公庫の金利が変更できます。", 4},
    {"edAnnuityRate", "70㎡～175㎡:", "当初10年間の年金一般の金利が変更できます。", 4},
    {"edAnnuityRate2", "70㎡～175㎡:", "11年目以降の年金一般の金利が変更できます。", 0},
    {"edSpecialAnnuityRate", "70㎡～175㎡:", "当初10年間の年金特別の金利が変更できます。", 4},
    {"edSpecialAnnuityRate2", "70㎡～175㎡:", "11年目以降の年金特別の金利が変更できます。", 0},
    {"edAnnuity25Rate", "70㎡～175㎡:", "返済期間が25年以内の固定金利の年金一般の金利が変更できます。", 4},
    {"edAnnuity30Rate", "70㎡～175㎡:", "返済期間が30年以上の固定金利の年金一般の金利が変更できます。", 0},
    {"edSpecialAnnuity25Rate", "70㎡～175㎡:", "返済期間が25年以内の固定金利の年金特別の金利が変更できます。", 4},
    {"edSpecialAnnuity30Rate", "70㎡～175㎡:", "返済期間が30年以上の固定金利の年金特別の金利が変更できます。", 0},
    {"edAnnuityRateA", "175㎡～280㎡:", "当初10年間の年金一般の金利が変更できます。", 4},
    {"edAnnuityRateA2", "175㎡～280㎡:", "11年目以降の年金一般の金利が変更できます。", 0},
    {"edSpecialAnnuityRateA", "175㎡～280㎡:", "当初10年間の年金特別の金利が変更できます。", 4},
    {"edSpecialAnnuityRateA2", "175㎡～280㎡:", "11年目以降の年金特別の金利が変更できます。", 0},
    {"edAnnuity25RateA", "175㎡～280㎡:", "返済期間が25年以内の固定金利の年金一般の金利が変更できます。", 4},
    {"edAnnuity30RateA", "175㎡～280㎡:", "返済期間が30年以上の固定金利の年金一般の金利が変更できます。", 0},
    {"edSpecialAnnuity25RateA", "175㎡～280㎡:", "返済期間が25年以内の固定金利の年金特別の金利が変更できます。", 4},
    {"edSpecialAnnuity30RateA", "175㎡～280㎡:", "返済期間が30年以上の固定金利の年金特別の金利が変更できます。", 0},
    {"edBankLoanRate", "提携ﾛｰﾝ金利:", "提携ﾛｰﾝの金利が変更できます。", 4},
}};

// Figures of the purchase costs: group, label, box, typing limit, unit label.
struct CostBoxText { std::string_view group, label, box; int limit; std::string_view unit; };
constexpr std::array<CostBoxText, 7> kCostBoxes = {{
    {"火災・地震保険", "火災保険基本利率：", "edFireInsuranceRate", 5, "円"},
    {"火災・地震保険", "火災保険長期係数：", "edFireLongTermCoefficient", 5, ""},
    {"火災・地震保険", "地震保険基本利率：", "edEarthquakeInsuranceRate", 5, "円"},
    {"火災・地震保険", "地震保険長期係数：", "edEarthquakeLongTermCoefficient", 5, ""},
    {"火災・地震保険", "建物平均単価：", "edInsuranceUnitPrice", 3, "万円"},
    {"表示登記・保存登記", "区分建物表示登記：", "edDispRegistration", 6, "円"},
    {"表示登記・保存登記", "所有権保存登記：", "edOwnRegistration", 6, "円"},
}};

// Controls of the page "その他": group, control, caption (the label before a text box), hint.
struct OptionControlText { std::string_view group, control, caption, hint; };
constexpr std::array<OptionControlText, 8> kOptionControls = {{
    {"借入額の計算時のｵﾌﾟｼｮﾝ", "cb80Check", "公的資金の借入額を物件価格の80%までとする。", "借入額のうちの公的資金を物件価格の80%までとする場合はチェックしてください。"},
    {"借入額の計算時のｵﾌﾟｼｮﾝ", "cbCheckIncome", "公庫の借入額の計算時に年収を考慮する。", "年収から公庫の借入限度額を自動計算します。"},
    {"設定ﾌｧｲﾙへの保存", "cbSaveHouseTerm", "物件条件の保存", "物件条件を保存する場合はチェックしてください。"},
    {"設定ﾌｧｲﾙへの保存", "cbSavePurchaser", "購入者条件の保存", "購入者条件を保存する場合はチェックしてください。"},
    {"ﾀﾃﾓ", "cbUseTatemo", "ﾀﾃﾓの使用", "ﾀﾃﾓのﾃﾞｰﾀを使用可能にします。"},
    {"ﾀﾃﾓ", "cbUseOnlyNew", "新築ﾏﾝｼｮﾝのﾃﾞｰﾀのみ使用", "ﾀﾃﾓのﾃﾞｰﾀのうち新築ﾏﾝｼｮﾝのﾃﾞｰﾀのみを使用します。"},
    {"ﾀﾃﾓ", "edTatemoDir", "ﾀﾃﾓのﾊﾟｽ:", "ﾀﾃﾓのﾃﾞｨﾚｸﾄﾘを入力してください。"},
    {"ﾀﾃﾓ", "bbSelectDir", "", "ﾀﾃﾓのﾃﾞｨﾚｸﾄﾘを選択するのに使用してください。"},
}};

// The identification boxes of the main window's property page, emptied when the property
// database is switched off.
constexpr std::array<std::string_view, 6> kTatemoBoxes = {"edTatemoName", "edRoomNo", "edFloor", "edType", "edLayout", "edRemark"};

const RateBoxText& RateText(std::string_view box) {
  return *std::find_if(kRateBoxTexts.begin(), kRateBoxTexts.end(), [&](const RateBoxText& t) { return t.box == box; });
}

// Client area and the places of the notebook, the buttons and the status bar, in pixels.
constexpr int kClientWidth = 523, kClientHeight = 282, kNotebookHeight = 225;
constexpr int kButtonWidth = 75, kButtonHeight = 25, kButtonTop = 232, kStatusHeight = 19;
constexpr int kRateBoxWidth = 44;


// Keeps one mouse press, and the release that follows it, from reaching any widget. A press that
// comes instead of the release (the release went to a message box) ends the swallowing and passes.
class ClickSwallower : public QObject {
 public:
  explicit ClickSwallower(QObject* parent) : QObject(parent) {}
  void Start() {
    state_ = State::Press;
    qApp->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    switch (event->type()) {
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonDblClick:
        if (state_ == State::Press) {
          state_ = State::Release;
          return true;
        }
        Stop();
        return false;
      case QEvent::MouseButtonRelease:
        Stop();
        return true;
      default:
        return false;
    }
  }

 private:
  void Stop() {
    state_ = State::Off;
    qApp->removeEventFilter(this);
  }
  enum class State { Off, Press, Release } state_ = State::Off;
};

}  // namespace

void ApplyTatemoOption(bool use_tatemo, Form& main) {
  main.SetPageVisible("tsTatemo", use_tatemo);
  if (use_tatemo) return;
  for (std::string_view box : kTatemoBoxes) main.SetText(box, "");
}

}  // namespace kanaru

using namespace kanaru;

TfmOption::TfmOption(QWidget* parent) : QDialog(parent) {
  setObjectName("fmOption");
  setWindowTitle(ToQt(kCaption));
  setWindowFlags(windowFlags() | Qt::MSWindowsFixedSizeDialogHint);
  setFixedSize(kClientWidth, kClientHeight);
  QFont font;
  font.setFamilies({ToQt(kFont), ToQt(kFontStandIn)});
  font.setPixelSize(12);
  setFont(font);

  pcOption_ = new QTabWidget(this);
  pcOption_->setObjectName("pcOption");
  pcOption_->setGeometry(0, 0, kClientWidth, kNotebookHeight);
  BuildRatePages();
  BuildCostPage();
  BuildPropertyPage();

  btOK_ = new QPushButton(ToQt(kOk), this);
  btOK_->setObjectName("btOK");
  btOK_->setGeometry(kClientWidth - 2 * (kButtonWidth + 8), kButtonTop, kButtonWidth, kButtonHeight);
  btOK_->setDefault(true);
  btCancel_ = new QPushButton(ToQt(kCancel), this);
  btCancel_->setObjectName("btCancel");
  btCancel_->setGeometry(kClientWidth - (kButtonWidth + 8), kButtonTop, kButtonWidth, kButtonHeight);
  connect(btOK_, &QPushButton::clicked, this, &TfmOption::btOKClick);
  connect(btCancel_, &QPushButton::clicked, this, &TfmOption::btCancelClick);

  sbOption_ = new QStatusBar(this);
  sbOption_->setObjectName("sbOption");
  sbOption_->setSizeGripEnabled(false);
  sbOption_->setGeometry(0, kClientHeight - kStatusHeight, kClientWidth, kStatusHeight);

  default_notifier_ = std::make_unique<MessageBoxNotifier>(this);
  notifier_ = default_notifier_.get();
  swallower_ = new ClickSwallower(this);
}

TfmOption::~TfmOption() = default;

void TfmOption::SetNotifier(Notifier* notifier) { notifier_ = notifier ? notifier : default_notifier_.get(); }

void TfmOption::BuildRatePages() {
  for (int p = 0; p < 3; ++p) {
    auto* page = new QWidget;
    page->setObjectName(ToQt(kPages[p].name));
    auto* grid = new QGridLayout(page);
    grid->setContentsMargins(8, 6, 8, 6);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(4);
    int placed = 0;
    for (const RateGroupText& g : kRateGroups) {
      if (g.page != kPages[p].caption) continue;
      auto* group = new QGroupBox(ToQt(g.caption), page);
      auto* table = new QGridLayout(group);
      table->setContentsMargins(8, 4, 8, 6);
      table->setHorizontalSpacing(4);
      table->setVerticalSpacing(3);
      int row = 0;
      if (!g.column1.empty()) {
        table->addWidget(new QLabel(ToQt(g.column1), group), 0, 1, 1, 2, Qt::AlignLeft);
        table->addWidget(new QLabel(ToQt(g.column2), group), 0, 3, 1, 2, Qt::AlignLeft);
        row = 1;
      }
      for (int r = 0; r < 2; ++r, ++row) {
        if (g.boxes[2 * r].empty()) break;
        table->addWidget(new QLabel(ToQt(RateText(g.boxes[2 * r]).row_label), group), row, 0);
        for (int c = 0; c < 2; ++c) {
          const std::string_view name = g.boxes[2 * r + c];
          if (name.empty()) continue;
          const RateBoxText& text = RateText(name);
          auto* box = new QLineEdit(group);
          box->setObjectName(ToQt(name));
          box->setFixedWidth(kRateBoxWidth);
          box->setAttribute(Qt::WA_InputMethodEnabled, false);
          box->setStatusTip(ToQt(text.hint));
          if (text.limit > 0) LimitTyping(box, text.limit);
          box->installEventFilter(this);
          rate_boxes_.push_back(box);
          table->addWidget(box, row, 1 + 2 * c);
          table->addWidget(new QLabel(ToQt(kPercent), group), row, 2 + 2 * c);
        }
      }
      table->setColumnStretch(5, 1);
      // Two groups to a column, the left column first.
      grid->addWidget(group, placed % 2, placed / 2, Qt::AlignTop);
      ++placed;
    }
    grid->setRowStretch(2, 1);
    grid->setColumnStretch(2, 1);
    pcOption_->addTab(page, ToQt(kPages[p].caption));
  }
}

void TfmOption::BuildCostPage() {
  auto* page = new QWidget;
  page->setObjectName(ToQt(kPages[3].name));
  auto* columns = new QHBoxLayout(page);
  columns->setContentsMargins(8, 6, 8, 6);
  columns->setSpacing(8);
  QGroupBox* group = nullptr;
  QGridLayout* table = nullptr;
  int row = 0;
  for (const CostBoxText& c : kCostBoxes) {
    if (!group || group->title() != ToQt(c.group)) {
      group = new QGroupBox(ToQt(c.group), page);
      table = new QGridLayout(group);
      table->setContentsMargins(8, 4, 8, 6);
      table->setHorizontalSpacing(4);
      table->setVerticalSpacing(3);
      table->setColumnStretch(3, 1);
      table->setRowStretch(8, 1);
      columns->addWidget(group, 0, Qt::AlignTop);
      row = 0;
    }
    auto* box = new QLineEdit(group);
    box->setObjectName(ToQt(c.box));
    box->setFixedWidth(64);
    LimitTyping(box, c.limit);
    // The input method is off in the insurance figures only.
    if (&c - kCostBoxes.data() < 5) box->setAttribute(Qt::WA_InputMethodEnabled, false);
    table->addWidget(new QLabel(ToQt(c.label), group), row, 0);
    table->addWidget(box, row, 1);
    if (!c.unit.empty()) table->addWidget(new QLabel(ToQt(c.unit), group), row, 2);
    ++row;
  }
  pcOption_->addTab(page, ToQt(kPages[3].caption));
}

void TfmOption::BuildPropertyPage() {
  auto* page = new QWidget;
  page->setObjectName(ToQt(kPages[4].name));
  auto* grid = new QGridLayout(page);
  grid->setContentsMargins(8, 6, 8, 6);
  grid->setHorizontalSpacing(8);
  grid->setVerticalSpacing(4);
  QGroupBox* group = nullptr;
  QVBoxLayout* list = nullptr;
  int placed = 0;
  for (const OptionControlText& c : kOptionControls) {
    if (!group || group->title() != ToQt(c.group)) {
      group = new QGroupBox(ToQt(c.group), page);
      list = new QVBoxLayout(group);
      list->setContentsMargins(8, 4, 8, 6);
      list->setSpacing(3);
      // The calculation options span the page; below them the saving and the property database.
      if (placed == 0) grid->addWidget(group, 0, 0, 1, 2);
      else grid->addWidget(group, 1, placed - 1, Qt::AlignTop);
      ++placed;
    }
    if (c.control.starts_with("cb")) {
      auto* check = new QCheckBox(ToQt(c.caption), group);
      check->setObjectName(ToQt(c.control));
      check->setStatusTip(ToQt(c.hint));
      list->addWidget(check);
    } else if (c.control.starts_with("ed")) {
      auto* line = new QHBoxLayout;
      line->setSpacing(4);
      line->addWidget(new QLabel(ToQt(c.caption), group));
      auto* edit = new QLineEdit(group);
      edit->setObjectName(ToQt(c.control));
      edit->setStatusTip(ToQt(c.hint));
      line->addWidget(edit, 1);
      list->addLayout(line);
    } else {
      auto* button = new QPushButton(group);
      button->setObjectName(ToQt(c.control));
      button->setStatusTip(ToQt(c.hint));
      button->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
      button->setFixedSize(24, 22);
      connect(button, &QPushButton::clicked, this, &TfmOption::bbSelectDirClick);
      list->itemAt(list->count() - 1)->layout()->addWidget(button);
    }
  }
  grid->setRowStretch(2, 1);
  grid->setColumnStretch(1, 1);
  pcOption_->addTab(page, ToQt(kPages[4].caption));
}

void TfmOption::FormCreate() {
  if (OnLoadSettings) OnLoadSettings();
  pcOption_->setCurrentIndex(0);
}

bool TfmOption::edRateCheck(QLineEdit* box) {
  const std::string text = box->text().toStdString();
  if (text.empty()) {
    box->setText(QStringLiteral("0"));
    return true;
  }
  const std::optional<long double> rate = TryStrToFloat(text);
  if (!rate || *rate > 100) {
    const bool was_checking = checking_;
    checking_ = true;
    notifier_->Warning(rate ? msg::kRateOver100 : msg::kRateInvalid);
    FocusBack(box);
    checking_ = was_checking;
    return false;
  }
  return true;
}

void TfmOption::FocusBack(QLineEdit* box) {
  QWidget* page = box;
  while (page && page->parentWidget() && pcOption_->indexOf(page) < 0) page = page->parentWidget();
  if (pcOption_->currentWidget() == page && box->isVisible()) {
    box->setFocus(Qt::OtherFocusReason);
    box->selectAll();
    return;
  }
  // The box's page is going out of view (the user changes pages): bring it back once that page
  // change has finished.
  QPointer<QLineEdit> target(box);
  QMetaObject::invokeMethod(
      this,
      [this, target, page] {
        if (!target) return;
        pcOption_->setCurrentWidget(page);
        target->setFocus(Qt::OtherFocusReason);
        target->selectAll();
      },
      Qt::QueuedConnection);
}

QLineEdit* TfmOption::FocusedRateBox() const {
  auto* focused = qobject_cast<QLineEdit*>(focusWidget());
  return std::find(rate_boxes_.begin(), rate_boxes_.end(), focused) != rate_boxes_.end() ? focused : nullptr;
}

bool TfmOption::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusOut && !checking_) {
    auto* box = qobject_cast<QLineEdit*>(watched);
    const auto reason = static_cast<QFocusEvent*>(event)->reason();
    // Leaving a box is a move of the focus inside the dialog, not the dialog losing activation.
    if (box && reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason &&
        std::find(rate_boxes_.begin(), rate_boxes_.end(), box) != rate_boxes_.end()) {
      if (!edRateCheck(box)) {
        if (reason == Qt::MouseFocusReason) static_cast<ClickSwallower*>(swallower_)->Start();
        // With the focus already back, the box must not see the stale focus-out.
        return box->hasFocus();
      }
    }
  }
  return QDialog::eventFilter(watched, event);
}

bool TfmOption::event(QEvent* event) {
  if (event->type() == QEvent::StatusTip) {
    sbOption_->showMessage(static_cast<QStatusTipEvent*>(event)->tip());
    return true;
  }
  return QDialog::event(event);
}

// Each showing opens on the first page. Activation coming back from the dialog's own message boxes
// leaves the page alone, so that a failed rate check can put the focus back into its box.
void TfmOption::showEvent(QShowEvent* event) {
  pcOption_->setCurrentIndex(0);
  if (QScreen* screen = this->screen(); screen && !event->spontaneous())
    move(screen->availableGeometry().center() - QPoint(width() / 2, height() / 2));
  QDialog::showEvent(event);
}

void TfmOption::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
    btCancel_->click();
    return;
  }
  QDialog::keyPressEvent(event);
}

void TfmOption::btOKClick() {
  // OK taken by the Enter key leaves the focus where it is: check the box being left all the same.
  if (QLineEdit* box = FocusedRateBox(); box && !edRateCheck(box)) return;
  if (main_form_) ApplyTatemoOption(findChild<QCheckBox*>("cbUseTatemo")->isChecked(), *main_form_);
  if (OnSaveSettings) OnSaveSettings();
  accept();
}

void TfmOption::btCancelClick() {
  if (OnLoadSettings) OnLoadSettings();
  reject();
}

void TfmOption::bbSelectDirClick() {
  const QString current = QDir::currentPath();
  auto* dir = findChild<QLineEdit*>("edTatemoDir");
  const QString chosen = OnChooseDirectory
                             ? OnChooseDirectory(dir->text())
                             : QFileDialog::getExistingDirectory(this, QString(), dir->text(), QFileDialog::ShowDirsOnly);
  if (!chosen.isEmpty()) dir->setText(QDir::toNativeSeparators(chosen));
  QDir::setCurrent(current);
}
