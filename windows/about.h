// The version dialog: program icon, product name, description, the file version and the two link
// buttons. Created for each use, shown modally and destroyed.
#pragma once

#include <QDialog>
#include <QUrl>
#include <string_view>

class QLabel;
class QPushButton;

namespace kanaru::links {

// The two addresses of the version dialog. A link button stays hidden while its address is empty.
// The support mail address.
inline constexpr std::string_view kSupportMail = "";
// The public web address of the program (http or https).
inline constexpr std::string_view kWebAddress = "";
// The hint of the mail button.
inline constexpr std::string_view kMailHint = "ｶﾅﾙの作者にﾒｰﾙを送る。";

// Target of the web button.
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
