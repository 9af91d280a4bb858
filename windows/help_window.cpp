#include "windows/help_window.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QShortcut>
#include <QSplitter>
#include <QTabWidget>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "engine/form.h"
#include "windows/ordinary_window.h"
#include "windows/qt_form.h"

namespace kanaru {

namespace {

// The help window's own texts.
constexpr std::string_view kHelpTitle = "ｶﾅﾙ ﾍﾙﾌﾟ";
constexpr std::string_view kContentsTab = "目次";
constexpr std::string_view kSearchTab = "検索";
constexpr std::string_view kSearchButton = "検索(&S)";
constexpr std::string_view kSearchPrompt = "探す言葉を入力してください:";
// A search that finds no page: the words searched for follow kNoPageBefore.
constexpr std::string_view kNoPageBefore = "「";
constexpr std::string_view kNoPageAfter = "」を含むページは見つかりませんでした。";
constexpr std::string_view kNoHelpFile = "ヘルプファイルが見つかりません。";
constexpr std::string_view kStartPage = "index.html";

QString& CurrentHelpFile() {
  static QString file;
  return file;
}

// A text as the search compares it: half-width katakana as full-width (ﾌﾟﾗﾝ is プラン), full-width
// letters and digits as ASCII.
QString SearchForm(const QString& text) { return text.normalized(QString::NormalizationForm_KC); }

QString Title(const QString& html, const QString& fallback) {
  static const QRegularExpression title(QStringLiteral("<title>(.*)</title>"),
                                        QRegularExpression::CaseInsensitiveOption);
  const auto match = title.match(html);
  return match.hasMatch() ? match.captured(1).trimmed() : fallback;
}

}  // namespace

QString FindHelpFile(const QString& programDir) {
  const QStringList folders = {programDir + QStringLiteral("/help"),
                               programDir + QStringLiteral("/" KANARU_DATA_FROM_PROGRAM "/help")};
  for (const QString& folder : folders) {
    const QFileInfo start(folder + QLatin1Char('/') + ToQt(kStartPage));
    if (start.isFile()) return start.canonicalFilePath();
  }
  return {};
}

QString FindHelpFile() { return FindHelpFile(QCoreApplication::applicationDirPath()); }

void SetHelpFile(const QString& startPage) { CurrentHelpFile() = startPage; }

QString HelpFile() { return CurrentHelpFile(); }

void ShowHelpContents(QWidget* owner, Notifier& notifier) {
  static QPointer<HelpWindow> window;
  if (HelpFile().isEmpty() || !QFileInfo(HelpFile()).isFile()) {
    notifier.Error(kNoHelpFile);
    return;
  }
  if (!window) {
    window = new HelpWindow(HelpFile(), owner);
    window->setAttribute(Qt::WA_DeleteOnClose);
  }
  window->show();
  window->raise();
  window->activateWindow();
}

HelpWindow::HelpWindow(const QString& startPage, QWidget* parent) : QWidget(parent, Qt::Window) {
  setObjectName(QStringLiteral("fmHelp"));
  setWindowTitle(ToQt(kHelpTitle));
  QFont font(QStringLiteral("IPAGothic"));
  font.setPixelSize(13);
  setFont(font);
  resize(820, 560);

  // The pages: the start page first, then the others by file name.
  const QFileInfo start(startPage);
  QDir folder = start.absoluteDir();
  QStringList files = folder.entryList({QStringLiteral("*.html")}, QDir::Files, QDir::Name);
  files.removeAll(start.fileName());
  files.prepend(start.fileName());
  for (const QString& name : files) {
    QFile file(folder.filePath(name));
    if (!file.open(QIODevice::ReadOnly)) continue;
    const QString html = QString::fromUtf8(file.readAll());
    QTextDocument document;
    document.setHtml(html);
    pages_.append({folder.filePath(name), Title(html, name), SearchForm(document.toPlainText())});
  }

  auto* splitter = new QSplitter(this);
  auto* tabs = new QTabWidget(splitter);
  contents_ = new QTreeWidget;
  contents_->setObjectName(QStringLiteral("tvContents"));
  contents_->setHeaderHidden(true);
  contents_->setRootIsDecorated(false);
  for (const Page& page : pages_) {
    auto* item = new QTreeWidgetItem(contents_, {page.title});
    item->setData(0, Qt::UserRole, page.file);
  }
  tabs->addTab(contents_, ToQt(kContentsTab));

  auto* search_page = new QWidget;
  auto* search_layout = new QVBoxLayout(search_page);
  search_layout->addWidget(new QLabel(ToQt(kSearchPrompt)));
  auto* search_row = new QHBoxLayout;
  search_words_ = new QLineEdit;
  search_words_->setObjectName(QStringLiteral("edSearch"));
  auto* search_button = new QPushButton(ToQt(kSearchButton));
  search_row->addWidget(search_words_);
  search_row->addWidget(search_button);
  search_layout->addLayout(search_row);
  search_status_ = new QLabel;
  search_status_->setObjectName(QStringLiteral("laSearchStatus"));
  search_status_->setWordWrap(true);
  search_status_->hide();
  search_layout->addWidget(search_status_);
  results_ = new QListWidget;
  results_->setObjectName(QStringLiteral("lbResults"));
  search_layout->addWidget(results_);
  tabs->addTab(search_page, ToQt(kSearchTab));

  browser_ = new QTextBrowser(splitter);
  browser_->setObjectName(QStringLiteral("tbPage"));
  browser_->setOpenExternalLinks(true);
  splitter->setStretchFactor(1, 1);
  splitter->setSizes({220, 600});
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(4, 4, 4, 4);
  layout->addWidget(splitter);

  connect(contents_, &QTreeWidget::itemActivated, this,
          [this](QTreeWidgetItem* item) { OpenPage(item->data(0, Qt::UserRole).toString()); });
  connect(contents_, &QTreeWidget::itemClicked, this,
          [this](QTreeWidgetItem* item) { OpenPage(item->data(0, Qt::UserRole).toString()); });
  connect(search_words_, &QLineEdit::returnPressed, this, &HelpWindow::RunSearch);
  connect(search_button, &QPushButton::clicked, this, &HelpWindow::RunSearch);
  connect(results_, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
    OpenPage(item->data(Qt::UserRole).toString(), search_words_->text().simplified().section(QLatin1Char(' '), 0, 0));
  });
  connect(results_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
    OpenPage(item->data(Qt::UserRole).toString(), search_words_->text().simplified().section(QLatin1Char(' '), 0, 0));
  });

  auto* close = new QShortcut(QKeySequence(Qt::Key_Escape), this);
  connect(close, &QShortcut::activated, this, &QWidget::close);
  MakeOrdinaryWindow(this);

  if (!pages_.isEmpty()) OpenPage(pages_.front().file);
}

QStringList HelpWindow::Search(const QString& words) const {
  const QStringList terms = SearchForm(words).simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
  QStringList found;
  if (terms.isEmpty()) return found;
  for (const Page& page : pages_) {
    bool all = true;
    for (const QString& term : terms) all = all && page.text.contains(term, Qt::CaseInsensitive);
    if (all) found.append(page.title);
  }
  return found;
}

void HelpWindow::RunSearch() {
  results_->clear();
  const QString words = search_words_->text().simplified();
  const QStringList titles = Search(words);
  for (const Page& page : pages_) {
    if (!titles.contains(page.title)) continue;
    auto* item = new QListWidgetItem(page.title, results_);
    item->setData(Qt::UserRole, page.file);
  }
  search_status_->setText(ToQt(kNoPageBefore) + words + ToQt(kNoPageAfter));
  search_status_->setVisible(titles.isEmpty() && !words.isEmpty());
}

QString HelpWindow::SearchStatus() const { return search_status_->isHidden() ? QString() : search_status_->text(); }

void HelpWindow::OpenPage(const QString& file, const QString& highlight) {
  browser_->setSource(QUrl::fromLocalFile(file));
  if (!highlight.isEmpty()) browser_->find(highlight);
}

}  // namespace kanaru
