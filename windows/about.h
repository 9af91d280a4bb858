// The version dialog: program icon, product name, description, the file version and the two link
// buttons. Created for each use, shown modally and destroyed.
#pragma once

#include <QDialog>
#include <QUrl>
#include <string_view>

class QLabel;
class QPushButton;

namespace kanaru::links {

// The support mail address; while it is empty the mail button stays hidden.
inline constexpr std::string_view kSupportMail = "";
// The hint of the mail button.
inline constexpr std::string_view kMailHint = "ｶﾅﾙの作者にﾒｰﾙを送る。";

// Target of the web button: the start page of the program's help.
QUrl WebAddress();

}  // namespace kanaru::links

class TfmAbout : public QDialog {
  Q_OBJECT

 public:
  explicit TfmAbout(QWidget* parent = nullptr);

  // The version text the dialog shows: the program's file version, four dotted numbers.
  static QString FileVersion();

 public slots:
  void MailToClick();
  void WWWClick();

 private:
  void FormCreate();
  // Marks the link as used and opens its target through the desktop.
  static void OpenLink(QPushButton* button, const QUrl& target);

  QLabel* Version_;
  QPushButton* MailTo_;
  QPushButton* WWW_;
};
