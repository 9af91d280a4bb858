#include "windows/tatemo_dialog.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <string_view>
#include <utility>

#include "engine/errors.h"
#include "windows/qt_text.h"
#include "windows/drop_down.h"
#include "windows/qt_form.h"

namespace kanaru {

namespace {

// Captions of the dialog, as the user sees them. UTF-8.
constexpr std::string_view kCaption = "物件選択";
constexpr std::string_view kPropertyLabel = "物件名:";
constexpr std::string_view kRoomLabel = "部屋番号:";
constexpr std::string_view kOk = "OK";
constexpr std::string_view kCancel = "ｷｬﾝｾﾙ";

// Items in view when a list opens.
constexpr int kListRows = 8;

QFont DialogFont() {
  QFont font(QStringLiteral("IPAGothic"));
  font.setPixelSize(12);
  return font;
}

QComboBox* NewList(QWidget* parent, const char* name, const QRect& geometry) {
  auto* list = new QComboBox(parent);
  list->setObjectName(QLatin1String(name));
  kanaru::DropDownRows(list, kListRows);
  list->setGeometry(geometry);
  return list;
}

QLabel* NewLabel(QWidget* parent, const char* name, std::string_view text, const QRect& geometry) {
  auto* label = new QLabel(ToQt(text), parent);
  label->setObjectName(QLatin1String(name));
  label->setGeometry(geometry);
  return label;
}

QPushButton* NewButton(QWidget* parent, const char* name, std::string_view text, const QRect& geometry) {
  auto* button = new QPushButton(ToQt(text), parent);
  button->setObjectName(QLatin1String(name));
  button->setGeometry(geometry);
  return button;
}

}  // namespace

QComboBox* QtTatemoForm::List(std::string_view list) const {
  auto* combo = root_->findChild<QComboBox*>(ToQt(list));
  if (!combo) throw ProgrammingError("no list named " + std::string(list));
  return combo;
}

int QtTatemoForm::Index(std::string_view list) const { return List(list)->currentIndex(); }

std::string QtTatemoForm::Text(std::string_view list) const { return FromQt(List(list)->currentText()); }

void QtTatemoForm::AddItem(std::string_view list, std::string_view item) {
  // A combo box chooses its first item when it is filled from empty; these lists keep no choice.
  QComboBox* combo = List(list);
  const int kept = combo->currentIndex();
  combo->addItem(ToQt(item));
  if (combo->currentIndex() != kept) combo->setCurrentIndex(kept);
}

void QtTatemoForm::Clear(std::string_view list) { List(list)->clear(); }

}  // namespace kanaru

using kanaru::ToQt;

TfmTatemo::TfmTatemo(kanaru::Form& main, const kanaru::Form& options, kanaru::Notifier& notifier,
                     kanaru::TatemoFileReader read, QWidget* parent)
    : QDialog(parent), main_(main), notifier_(notifier), lists_(this), selection_(lists_, options, std::move(read)) {
  setObjectName(QStringLiteral("fmTatemo"));
  setWindowTitle(ToQt(kanaru::kCaption));
  setFont(kanaru::DialogFont());
  setFixedSize(330, 106);

  kanaru::NewLabel(this, "Label1", kanaru::kPropertyLabel, QRect(12, 14, 64, 16));
  QComboBox* coTatemo = kanaru::NewList(this, "coTatemo", QRect(80, 10, 238, 22));
  kanaru::NewLabel(this, "Label2", kanaru::kRoomLabel, QRect(12, 44, 64, 16));
  kanaru::NewList(this, "coDetails", QRect(80, 40, 120, 22));
  QPushButton* btOK = kanaru::NewButton(this, "btOK", kanaru::kOk, QRect(162, 72, 75, 25));
  btOK->setDefault(true);
  QPushButton* btCancel = kanaru::NewButton(this, "btCancel", kanaru::kCancel, QRect(243, 72, 75, 25));

  // The room list follows the user's choice of a property (activated), never a change made by the
  // program.
  connect(coTatemo, &QComboBox::activated, this, &TfmTatemo::coTatemoChange);
  connect(btOK, &QPushButton::clicked, this, &TfmTatemo::btOKClick);
  connect(btCancel, &QPushButton::clicked, this, &QDialog::reject);

  FormCreate();
}

void TfmTatemo::FormCreate() { kanaru::RunCommand(notifier_, [this] { selection_.FormCreate(); }); }

void TfmTatemo::coTatemoChange() { kanaru::RunCommand(notifier_, [this] { selection_.coTatemoChange(); }); }

void TfmTatemo::btOKClick() {
  kanaru::RunCommand(notifier_, [this] {
    if (selection_.btOKClick(main_, notifier_)) accept();
  });
}
