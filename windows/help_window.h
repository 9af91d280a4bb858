// The program's help: Japanese HTML pages in a folder "help" whose start page is index.html,
// shown in a help window with its contents and a full-text search. The folder is looked up beside
// the program (the build tree), then in the installed data folder (share/kanaru/help of the prefix
// whose libexec/kanaru holds the program).
#pragma once

#include <QString>
#include <QWidget>

class QLabel;
class QLineEdit;
class QListWidget;
class QTextBrowser;
class QTreeWidget;

namespace kanaru {

class Notifier;

// The start page of the help found by the lookup above for a program in `programDir`; "" when
// there is none. Without an argument, for the running program.
QString FindHelpFile(const QString& programDir);
QString FindHelpFile();
// The application's help file, set once at start-up.
void SetHelpFile(const QString& startPage);
QString HelpFile();

// The help command: shows the help window with its contents (one help window per run, raised when
// it exists). Without a help file, the error "ヘルプファイルが見つかりません。" goes to `notifier`.
void ShowHelpContents(QWidget* owner, Notifier& notifier);

// The help window: contents and search on the left, the page on the right; Esc closes it. A window
// of its own beside the main window.
class HelpWindow : public QWidget {
  Q_OBJECT

 public:
  explicit HelpWindow(const QString& startPage, QWidget* parent = nullptr);

  // Titles of the pages whose text contains `words` (all of them, blank-separated, case ignored),
  // in contents order.
  // Half-width and full-width forms of a character count as one (ﾌﾟﾗﾝ is found as プラン).
  QStringList Search(const QString& words) const;
  // What the search page says of the last search run from it: "" while it found pages.
  QString SearchStatus() const;
  QTextBrowser* Browser() const { return browser_; }

 private:
  struct Page {
    QString file, title, text;
  };
  void RunSearch();
  void OpenPage(const QString& file, const QString& highlight = {});

  QList<Page> pages_;
  QTreeWidget* contents_;
  QLineEdit* search_words_;
  QLabel* search_status_;
  QListWidget* results_;
  QTextBrowser* browser_;
};

}  // namespace kanaru
