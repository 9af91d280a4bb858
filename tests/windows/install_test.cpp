// The installed program: `cmake --install` of this build into a temporary prefix, its files, its
// desktop entry, its help found from the installed program's folder, and a start through the
// installed launcher (offscreen) in a fresh home.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QTest>
#include <dlfcn.h>

#include "windows/help_window.h"
#include "gui_test_support.h"

// The names of this test, apart from those of the others built with it.
namespace install_test {
namespace {

using kanaru::test::U;

namespace {

QByteArray ReadAll(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

// The value of `key` in the desktop entry's main group; "<missing>" when absent.
QString EntryValue(const QString& entry, const QString& key) {
  for (const QString& line : entry.split(QLatin1Char('\n')))
    if (line.startsWith(key + QLatin1Char('='))) return line.mid(key.size() + 1);
  return QStringLiteral("<missing>");
}

}  // namespace

class InstallTest : public QObject {
  Q_OBJECT

  QTemporaryDir tmp_;
  QString prefix_;

 private slots:
  void initTestCase() {
    QVERIFY(tmp_.isValid());
    // A prefix with a blank and a quote: the desktop entry must quote the launcher's path.
    prefix_ = tmp_.filePath(QStringLiteral("my 'apps'"));
    QProcess install;
    install.setProcessChannelMode(QProcess::MergedChannels);
    install.start(QStringLiteral(KANARU_CMAKE_COMMAND),
                  {QStringLiteral("--install"), QStringLiteral(KANARU_BUILD_DIR), QStringLiteral("--prefix"), prefix_});
    QVERIFY(install.waitForFinished(120000));
    QVERIFY2(install.exitCode() == 0, install.readAll().constData());
  }

  void init() { KANARU_FAIL_ON_PROGRAMMING_ERROR(); }

  // The files in their places: the program, its launcher, the help, the delivered settings file
  // and sample property database, the icon.
  void InstalledFiles() {
    const QDir prefix(prefix_);
    for (const char* program : {"bin/kanaru", "bin/kanaru-calc", "libexec/kanaru/kanaru"}) {
      const QFileInfo info(prefix.filePath(QString::fromLatin1(program)));
      QVERIFY2(info.isFile() && info.isExecutable(), program);
    }
    // The modules the program loads from beside itself when it first needs them: each loads, with
    // its entry point.
    for (auto [module, entry] : {std::pair{"libexec/kanaru/libkanaru_charts.so", "KanaruChartFunctions"},
                                 std::pair{"libexec/kanaru/libkanaru_xlsx.so", "KanaruXlsxWriter"},
                                 std::pair{"libexec/kanaru/libkanaru_print.so", "KanaruPrintFunctions"}}) {
      void* handle = dlopen(QFile::encodeName(prefix.filePath(QString::fromLatin1(module))).constData(), RTLD_NOW | RTLD_LOCAL);
      QVERIFY2(handle, dlerror());
      QVERIFY2(dlsym(handle, entry), entry);
    }
    // The installed program never names the build tree's module folder: it finds its modules beside
    // itself only.
    const QByteArray program = ReadAll(prefix.filePath(QStringLiteral("libexec/kanaru/kanaru")));
    QVERIFY(!program.isEmpty());
    QVERIFY(!program.contains(QByteArrayLiteral(KANARU_BUILD_DIR "/modules")));
    for (const char* page : {"index.html", "01-input.html", "02-commands.html", "03-results.html", "04-options.html"}) {
      QCOMPARE(ReadAll(prefix.filePath(QStringLiteral("share/kanaru/help/") + QString::fromLatin1(page))),
               ReadAll(QStringLiteral(KANARU_SOURCE_DIR "/resources/help/") + QString::fromLatin1(page)));
    }
    QCOMPARE(ReadAll(prefix.filePath(QStringLiteral("share/kanaru/Kanaru.INI"))), kanaru::test::DeliveredSettings());
    const QStringList database = QDir(QStringLiteral(KANARU_SOURCE_DIR "/resources/tatemo")).entryList(QDir::Files);
    QVERIFY(database.contains(QStringLiteral("TData.csv")));
    QCOMPARE(QDir(prefix.filePath(QStringLiteral("share/kanaru/tatemo"))).entryList(QDir::Files), database);
    // The installed calculator computes the installed sample case with the delivered settings,
    // exactly as the build's own calculator does.
    const auto calc = [&](const QString& program) {
      QProcess process;
      process.start(program, {QStringLiteral("--settings"), prefix.filePath(QStringLiteral("share/kanaru/Kanaru.INI")),
                              prefix.filePath(QStringLiteral("share/kanaru/samples/sample.kanaru"))});
      if (!process.waitForFinished(60000) || process.exitCode() != 0) return QByteArray();
      return process.readAllStandardOutput();
    };
    const QByteArray installed = calc(prefix.filePath(QStringLiteral("bin/kanaru-calc")));
    QVERIFY(installed.contains("\"totalRepayment\""));
    QCOMPARE(installed, calc(QStringLiteral(KANARU_BUILD_DIR "/calc/kanaru-calc")));
    QCOMPARE(ReadAll(prefix.filePath(QStringLiteral("share/icons/hicolor/64x64/apps/kanaru.png"))),
             ReadAll(QStringLiteral(KANARU_SOURCE_DIR "/resources/kanaru.png")));
  }

  // The desktop entry starts the launcher by its full path, quoted as the format asks.
  void DesktopEntry() {
    const QString path = QDir(prefix_).filePath(QStringLiteral("share/applications/kanaru.desktop"));
    const QString entry = QString::fromUtf8(ReadAll(path));
    QVERIFY(entry.startsWith(QStringLiteral("[Desktop Entry]\n")));
    QCOMPARE(EntryValue(entry, QStringLiteral("Type")), QStringLiteral("Application"));
    QCOMPARE(EntryValue(entry, QStringLiteral("Name")), U("カナル"));
    QCOMPARE(EntryValue(entry, QStringLiteral("Comment")), U("住宅ﾛｰﾝ返済額計算ﾂｰﾙ"));
    QCOMPARE(EntryValue(entry, QStringLiteral("Icon")), QStringLiteral("kanaru"));
    QCOMPARE(EntryValue(entry, QStringLiteral("Categories")), QStringLiteral("Office;Finance;"));
    QCOMPARE(EntryValue(entry, QStringLiteral("Exec")), QLatin1Char('"') + prefix_ + QStringLiteral("/bin/kanaru\" %f"));
    QCOMPARE(EntryValue(entry, QStringLiteral("MimeType")), QStringLiteral("application/x-kanaru-case;"));
    // scripts/setup installs the validator (desktop-file-utils).
    const QString validate = QStandardPaths::findExecutable(QStringLiteral("desktop-file-validate"));
    QVERIFY2(!validate.isEmpty(), "desktop-file-validate is not installed");
    QProcess check;
    check.setProcessChannelMode(QProcess::MergedChannels);
    check.start(validate, {path});
    QVERIFY(check.waitForFinished());
    const QByteArray said = check.readAll();
    QVERIFY2(check.exitCode() == 0 && said.trimmed().isEmpty(), said.constData());
  }

  // The case files' type: *.kanaru is application/x-kanaru-case, in the installed shared-mime-info
  // package and in the prefix's MIME database, which the install refreshed.
  void CaseFileType() {
    const QDir prefix(prefix_);
    const QString package = prefix.filePath(QStringLiteral("share/mime/packages/kanaru.xml"));
    QCOMPARE(ReadAll(package), ReadAll(QStringLiteral(KANARU_SOURCE_DIR "/app/kanaru-case.xml")));
    QXmlStreamReader xml(ReadAll(package));
    QStringList found;
    while (!xml.atEnd()) {
      xml.readNext();
      if (!xml.isStartElement()) continue;
      if (xml.name() == QLatin1String("mime-type")) found << xml.attributes().value(QLatin1String("type")).toString();
      if (xml.name() == QLatin1String("glob")) found << xml.attributes().value(QLatin1String("pattern")).toString();
    }
    QVERIFY2(!xml.hasError(), qPrintable(xml.errorString()));
    QCOMPARE(found, (QStringList{QStringLiteral("application/x-kanaru-case"), QStringLiteral("*.kanaru")}));
    // scripts/setup installs the tool (shared-mime-info).
    QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("update-mime-database")).isEmpty(),
             "update-mime-database is not installed");
    const QString globs = QString::fromUtf8(ReadAll(prefix.filePath(QStringLiteral("share/mime/globs2"))));
    QVERIFY2(globs.contains(QStringLiteral(":application/x-kanaru-case:*.kanaru")), qPrintable(globs));
  }

  // Started by the launcher on a case file named relative to where it was started (as a shell
  // does; the desktop gives the full path), the program opens that file: it heads the recent
  // files in the user's data folder.
  void LauncherOpensACaseFile() {
    QTemporaryDir user;
    QVERIFY(user.isValid());
    QVERIFY(QDir(user.path()).mkpath(QStringLiteral("home/顧客")));
    const QString caseFile = user.filePath(QStringLiteral("home/顧客/見本 案.kanaru"));
    QFile::copy(QStringLiteral(KANARU_SOURCE_DIR "/resources/samples/sample.kanaru"), caseFile);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), user.filePath(QStringLiteral("home")));
    env.insert(QStringLiteral("XDG_DATA_HOME"), user.filePath(QStringLiteral("data")));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    QProcess program;
    program.setProcessEnvironment(env);
    program.setWorkingDirectory(user.filePath(QStringLiteral("home/顧客")));
    program.setProcessChannelMode(QProcess::ForwardedChannels);
    program.start(QDir(prefix_).filePath(QStringLiteral("bin/kanaru")), {U("見本 案.kanaru")});
    QVERIFY(program.waitForStarted());
    const QString recent = user.filePath(QStringLiteral("data/kanaru/recent-files"));
    QTRY_COMPARE_WITH_TIMEOUT(QString::fromUtf8(ReadAll(recent)), caseFile + QLatin1Char('\n'), 20000);
    QVERIFY2(!program.waitForFinished(500), "the program ended at once");
    program.terminate();
    QVERIFY(program.waitForFinished(10000));
  }

  // The installed program finds its help in the installed data folder, not through the build.
  void HelpFromTheInstalledProgram() {
    QCOMPARE(kanaru::FindHelpFile(QDir(prefix_).filePath(QStringLiteral("libexec/kanaru"))),
             QFileInfo(QDir(prefix_).filePath(QStringLiteral("share/kanaru/help/index.html"))).canonicalFilePath());
    QCOMPARE(kanaru::FindHelpFile(tmp_.filePath(QStringLiteral("nowhere"))), QString());
  }

  // The launcher makes the user's data folder, copies the delivered settings file and the sample
  // database there once, and runs the installed program in it; later starts keep the user's files.
  void LauncherStartsTheProgramInTheDataFolder_data() {
    QTest::addColumn<QString>("xdgDataHome");
    QTest::addColumn<QString>("dataFolder");
    QTest::newRow("default data home") << QString() << QStringLiteral("home/.local/share/kanaru");
    QTest::newRow("XDG_DATA_HOME") << QStringLiteral("xdg") << QStringLiteral("xdg/kanaru");
    QTest::newRow("relative XDG_DATA_HOME is ignored") << QStringLiteral("!relative")
                                                       << QStringLiteral("home/.local/share/kanaru");
  }
  void LauncherStartsTheProgramInTheDataFolder() {
    QFETCH(QString, xdgDataHome);
    QFETCH(QString, dataFolder);
    QTemporaryDir user;
    QVERIFY(user.isValid());
    QVERIFY(QDir(user.path()).mkdir(QStringLiteral("home")));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), user.filePath(QStringLiteral("home")));
    env.remove(QStringLiteral("XDG_DATA_HOME"));
    if (xdgDataHome.startsWith(QLatin1Char('!'))) env.insert(QStringLiteral("XDG_DATA_HOME"), xdgDataHome.mid(1));
    else if (!xdgDataHome.isEmpty()) env.insert(QStringLiteral("XDG_DATA_HOME"), user.filePath(xdgDataHome));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    const QString data = user.filePath(dataFolder);
    const QString settings = data + QStringLiteral("/Kanaru.INI");

    for (int start = 1; start <= 2; ++start) {
      QProcess program;
      program.setProcessEnvironment(env);
      program.setWorkingDirectory(user.path());
      program.setProcessChannelMode(QProcess::ForwardedChannels);
      program.start(QDir(prefix_).filePath(QStringLiteral("bin/kanaru")), {});
      QVERIFY(program.waitForStarted());
      const QString proc = QStringLiteral("/proc/%1/").arg(program.processId());
      // The launcher replaces itself by the program, which keeps running in the data folder.
      QTRY_COMPARE_WITH_TIMEOUT(QFileInfo(proc + QStringLiteral("exe")).canonicalFilePath(),
                                QFileInfo(QDir(prefix_).filePath(QStringLiteral("libexec/kanaru/kanaru"))).canonicalFilePath(),
                                20000);
      QCOMPARE(QFileInfo(proc + QStringLiteral("cwd")).canonicalFilePath(), QFileInfo(data).canonicalFilePath());
      QVERIFY2(!program.waitForFinished(1500), "the program ended at once");
      program.terminate();
      QVERIFY(program.waitForFinished(10000));

      if (start == 1) {
        QCOMPARE(ReadAll(settings), kanaru::test::DeliveredSettings());
        QVERIFY(QFileInfo(data + QStringLiteral("/tatemo/TData.csv")).isFile());
        // The user's own files from here on.
        QFile file(settings);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("[x]\r\n");
        file.close();
        QVERIFY(QFile::remove(data + QStringLiteral("/tatemo/TData.csv")));
      } else {
        QCOMPARE(ReadAll(settings), QByteArray("[x]\r\n"));
        QVERIFY(!QFileInfo::exists(data + QStringLiteral("/tatemo/TData.csv")));
      }
    }
  }
};

KANARU_GUI_TEST_MAIN("install_test", InstallTest)
}  // namespace
}  // namespace install_test

#include "install_test.moc"
