#include "windows/option_dialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QStyle>
#include <QTabWidget>
#include <QVBoxLayout>
#include <array>
#include <string>

#include "engine/option_rules.h"
#include "windows/qt_text.h"
#include "windows/edit_limit.h"
#include "windows/exit_checks.h"
#include "windows/option_texts.h"

namespace {

void SelectAll(QWidget* box) {
  if (auto* edit = qobject_cast<QLineEdit*>(box)) edit->selectAll();
}

// Client area and the places of the notebook, the buttons and the status bar, in pixels.
constexpr int kClientWidth = 523, kClientHeight = 282, kNotebookHeight = 225;
constexpr int kButtonWidth = 75, kButtonHeight = 25, kButtonTop = 232, kStatusHeight = 19;
constexpr int kRateBoxWidth = 44;

}  // namespace

using namespace kanaru;
using namespace kanaru::texts::option;

TfmOption::TfmOption(QWidget* parent) : QDialog(parent), form_(this) {
  setObjectName("fmOption");
  setWindowTitle(ToQt(kCaption));
  setWindowFlags(windowFlags() | Qt::MSWindowsFixedSizeDialogHint);
  setFixedSize(kClientWidth, kClientHeight);

  pcOption_ = new QTabWidget(this);
  pcOption_->setObjectName("pcOption");
  pcOption_->setGeometry(0, 0, kClientWidth, kNotebookHeight);
  AddPages();
  BuildRatePages();
  BuildCostPage();
  BuildPropertyPage();
  BuildHandoutPage();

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
  exit_checks_ = new ExitChecks(this);
  exit_checks_->OnFailed = [this](QWidget* box) { FocusBack(box); };
  for (QLineEdit* box : rate_boxes_) {
    exit_checks_->Watch(box);
    exit_checks_->Set(FromQt(box->objectName()),
                      [this, name = FromQt(box->objectName())] {
                        return RunCheck(*notifier_, [&] { return CheckRateBox(form_, name, *notifier_); });
                      });
  }
}

TfmOption::~TfmOption() = default;

void TfmOption::SetNotifier(Notifier* notifier) { notifier_ = notifier ? notifier : default_notifier_.get(); }

// The pages join the notebook empty, before their fields: a page added with its fields would be
// polished and laid out at once (the first page is shown in the notebook, which measures every
// text on it) and moved into the notebook with all its children, although the dialog stays hidden.
// They join without captions, given once all are in: each page added makes the notebook measure
// the captions it holds, and, the dialog being hidden, in a font it does not show them in.
void TfmOption::AddPages() {
  for (std::size_t index = 0; index < kPages.size(); ++index) {
    auto* page = new QWidget;
    page->setObjectName(ToQt(kPages[index].name));
    pcOption_->addTab(page, QString());
  }
  for (std::size_t index = 0; index < kPages.size(); ++index)
    pcOption_->setTabText(static_cast<int>(index), ToQt(kPages[index].caption));
}

QWidget* TfmOption::Page(int index) const { return pcOption_->widget(index); }

void TfmOption::BuildRatePages() {
  for (int p = 0; p < 3; ++p) {
    QWidget* page = Page(p);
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
  }
}

void TfmOption::BuildCostPage() {
  QWidget* page = Page(3);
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
}

void TfmOption::BuildPropertyPage() {
  QWidget* page = Page(4);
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
}

void TfmOption::BuildHandoutPage() {
  QWidget* page = Page(5);
  auto* grid = new QGridLayout(page);
  grid->setContentsMargins(8, 6, 8, 6);
  grid->setHorizontalSpacing(8);
  grid->setVerticalSpacing(4);
  int row = 0;
  for (const HandoutFieldText& f : kHandoutFields) {
    auto* label = new QLabel(ToQt(f.label), page);
    QWidget* field = nullptr;
    if (f.field.starts_with("me")) {
      auto* memo = new QPlainTextEdit(page);
      memo->setTabChangesFocus(true);
      field = memo;
      grid->addWidget(label, row, 0, Qt::AlignTop);
      grid->addWidget(memo, row, 1);
      grid->setRowStretch(row, 1);
    } else {
      auto* edit = new QLineEdit(page);
      if (f.limit > 0) LimitTyping(edit, f.limit);
      field = edit;
      grid->addWidget(label, row, 0);
      grid->addWidget(edit, row, 1);
    }
    field->setObjectName(ToQt(f.field));
    field->setStatusTip(ToQt(f.hint));
    ++row;
  }
  grid->setColumnStretch(1, 1);
}

void TfmOption::FormCreate() {
  if (OnLoadSettings) OnLoadSettings();
  pcOption_->setCurrentIndex(0);
}

void TfmOption::FocusBack(QWidget* box) {
  QWidget* page = box;
  while (page && page->parentWidget() && pcOption_->indexOf(page) < 0) page = page->parentWidget();
  if (pcOption_->currentWidget() == page && box->isVisible()) {
    box->setFocus(Qt::OtherFocusReason);
    SelectAll(box);
    return;
  }
  // The box's page is going out of view (the user changes pages): bring it back once that page
  // change has finished.
  QPointer<QWidget> target(box);
  QMetaObject::invokeMethod(
      this,
      [this, target, page] {
        if (!target) return;
        pcOption_->setCurrentWidget(page);
        target->setFocus(Qt::OtherFocusReason);
        SelectAll(target);
      },
      Qt::QueuedConnection);
}

QLineEdit* TfmOption::FocusedRateBox() const {
  auto* focused = qobject_cast<QLineEdit*>(focusWidget());
  return std::find(rate_boxes_.begin(), rate_boxes_.end(), focused) != rate_boxes_.end() ? focused : nullptr;
}

bool TfmOption::event(QEvent* event) {
  if (event->type() == QEvent::StatusTip) {
    sbOption_->showMessage(static_cast<QStatusTipEvent*>(event)->tip());
    return true;
  }
  return QDialog::event(event);
}

// The dialog takes its font when it is first shown: it is built and loaded at start-up but seldom
// opened, and its font, where the named one is missing, costs a search for a stand-in and the
// face's tables. Until then its fields measure their texts with the main window's font, which is
// loaded already.
void TfmOption::setVisible(bool visible) {
  if (visible && !testAttribute(Qt::WA_SetFont)) {
    QFont font;
    font.setFamilies({ToQt(kFont), ToQt(kFontStandIn)});
    font.setPixelSize(12);
    setFont(font);
  }
  QDialog::setVisible(visible);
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
  if (QLineEdit* box = FocusedRateBox(); box && !exit_checks_->Run(box)) return;
  if (main_form_) ApplyTatemoOption(form_, *main_form_);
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
