#include "windows/about.h"

#include <QDesktopServices>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

#include "windows/qt_form.h"
#include "windows/qt_texts.h"

using kanaru::ToQt;

namespace kanaru::links {

QUrl WebAddress() { return QUrl(ToQt(kWebAddress)); }

}  // namespace kanaru::links

namespace {

QFont Font(const char* family, int pixels, bool bold = false) {
  QFont font{QString::fromLatin1(family)};
  font.setPixelSize(pixels);
  font.setBold(bold);
  return font;
}

void SetTextColour(QWidget* widget, Qt::GlobalColor colour) {
  QPalette palette = widget->palette();
  palette.setColor(QPalette::ButtonText, colour);
  palette.setColor(QPalette::WindowText, colour);
  widget->setPalette(palette);
}

// A link button captioned with its address; hidden while the address is empty.
QPushButton* LinkButton(QWidget* parent, const char* name, const QString& caption, const QString& hint) {
  auto* button = new QPushButton(parent);
  button->setVisible(!caption.isEmpty());
  button->setObjectName(QString::fromLatin1(name));
  button->setFlat(true);
  button->setFont(Font("Courier New", 12));
  button->setCursor(Qt::PointingHandCursor);
  button->setToolTip(hint);
  button->setText(button->fontMetrics().elidedText(caption, Qt::ElideMiddle, 262));
  return button;
}

}  // namespace

TfmAbout::TfmAbout(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("fmAbout"));
  kanaru::InitWindowResources();
  setWindowTitle(ToQt(kanaru::texts::kAboutCaption));
  setFont(Font("IPAGothic", 12));
  setFixedSize(314, 190);

  auto* panel = new QFrame(this);
  panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  panel->setGeometry(8, 8, 298, 140);

  auto* icon = new QLabel(panel);
  icon->setObjectName(QStringLiteral("ProgramIcon"));
  icon->setPixmap(QPixmap(QStringLiteral(":/kanaru/kanaru.png")));
  icon->setScaledContents(true);
  icon->setGeometry(12, 12, 48, 48);

  auto* product = new QLabel(ToQt(kanaru::texts::kAboutProduct), panel);
  product->setObjectName(QStringLiteral("Label1"));
  product->setFont(Font("IPAGothic", 15, true));
  product->setGeometry(76, 12, 200, 20);

  auto* description = new QLabel(ToQt(kanaru::texts::kAboutDescription), panel);
  description->setObjectName(QStringLiteral("ProductName"));
  description->setGeometry(76, 36, 210, 16);

  auto* ver = new QLabel(ToQt(kanaru::texts::kAboutVer), panel);
  ver->setObjectName(QStringLiteral("Label2"));
  ver->setGeometry(76, 56, 30, 16);
  Version_ = new QLabel(panel);
  Version_->setObjectName(QStringLiteral("Version"));
  Version_->setGeometry(106, 56, 150, 16);

  auto* licence = new QLabel(ToQt(kanaru::texts::kAboutLicence), panel);
  licence->setObjectName(QStringLiteral("laLicence"));
  licence->setGeometry(12, 76, 274, 16);

  MailTo_ = LinkButton(panel, "MailTo", ToQt(kanaru::links::kSupportMail), ToQt(kanaru::links::kMailHint));
  MailTo_->setGeometry(12, 94, 274, 22);
  WWW_ = LinkButton(panel, "WWW", ToQt(kanaru::links::kWebAddress), ToQt(kanaru::texts::kAboutWebHint));
  WWW_->setGeometry(12, 116, 274, 22);
  connect(MailTo_, &QPushButton::clicked, this, &TfmAbout::MailToClick);
  connect(WWW_, &QPushButton::clicked, this, &TfmAbout::WWWClick);

  auto* ok = new QPushButton(ToQt(kanaru::texts::kAboutOk), this);
  ok->setObjectName(QStringLiteral("OKButton"));
  ok->setDefault(true);
  ok->setGeometry(120, 156, 75, 25);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);

  FormCreate();
  if (const QScreen* screen = this->screen()) move(screen->availableGeometry().center() - rect().center());
}

QString TfmAbout::FileVersion() { return QStringLiteral(KANARU_VERSION); }

void TfmAbout::FormCreate() {
  Version_->setText(FileVersion());
  SetTextColour(MailTo_, Qt::blue);
  SetTextColour(WWW_, Qt::blue);
}

void TfmAbout::OpenLink(QPushButton* button, const QUrl& target) {
  SetTextColour(button, Qt::darkMagenta);
  QDesktopServices::openUrl(target);
}

void TfmAbout::MailToClick() {
  OpenLink(MailTo_, QUrl(QStringLiteral("mailto:") + ToQt(kanaru::links::kSupportMail)));
}

void TfmAbout::WWWClick() { OpenLink(WWW_, kanaru::links::WebAddress()); }
