#include "windows/desktop_spreadsheet.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QClipboard>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QProcess>
#include <QThread>
#include <cstring>
#include <thread>

#include "engine/message_text.h"
#include "engine/messages.h"
#include "windows/module_loader.h"
#include "windows/qt_text.h"

extern char** environ;

namespace kanaru {

namespace {

constexpr const char* kXlsxMimeType = "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet";

SpreadsheetProgram* g_program = nullptr;

}  // namespace

std::string SystemClipboard::Text() const { return FromQt(QGuiApplication::clipboard()->text()); }

void SystemClipboard::SetText(std::string_view text) { QGuiApplication::clipboard()->setText(ToQt(text)); }

bool DesktopOpener::CanOpenWorkbooks() {
  QProcess query;
  query.start(QStringLiteral("xdg-mime"),
              {QStringLiteral("query"), QStringLiteral("default"), QString::fromLatin1(kXlsxMimeType)});
  if (!query.waitForFinished(10000)) {
    query.kill();
    query.waitForFinished();
    return false;
  }
  return query.exitStatus() == QProcess::NormalExit && query.exitCode() == 0 &&
         !query.readAllStandardOutput().trimmed().isEmpty();
}

namespace {

// At most this much of the opener's error output goes into a message's detail: its end, where the
// reason stands.
constexpr std::size_t kOpenerErrorBytes = 1000;

// The end of what the descriptor holds (an anonymous file written from its start), as text.
std::string ErrorOutput(int fd) {
  std::string bytes;
  char buffer[4096];
  ::lseek(fd, 0, SEEK_SET);
  for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;) {
    bytes.append(buffer, static_cast<std::size_t>(n));
    if (bytes.size() > 4 * kOpenerErrorBytes) bytes.erase(0, bytes.size() - kOpenerErrorBytes);
  }
  if (bytes.size() > kOpenerErrorBytes) bytes.erase(0, bytes.size() - kOpenerErrorBytes);
  const QString text = QString::fromLocal8Bit(bytes.data(), static_cast<qsizetype>(bytes.size())).trimmed();
  return FromQt(text);
}

}  // namespace

bool DesktopOpener::Open(const std::filesystem::path& file, std::string& error) {
  constexpr const char* kOpener = "xdg-open";
  const int output = ::memfd_create("kanaru-opener", MFD_CLOEXEC);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  if (output >= 0) posix_spawn_file_actions_adddup2(&actions, output, STDERR_FILENO);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  // A session of its own: the program it starts outlives this one and its terminal.
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID);
  std::string path = file.string();
  char* argv[] = {const_cast<char*>(kOpener), path.data(), nullptr};
  pid_t pid = 0;
  const int started = ::posix_spawnp(&pid, kOpener, &actions, &attributes, argv, environ);
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  if (started != 0) {
    if (output >= 0) ::close(output);
    error = FillIn(msg::kOpenerNotStarted, {kOpener, std::strerror(started)});
    return false;
  }

  int status = 0;
  pid_t ended = 0;
  QElapsedTimer waited;
  waited.start();
  while ((ended = ::waitpid(pid, &status, WNOHANG)) == 0 && waited.elapsed() < kOpenerWaitMs) QThread::msleep(10);
  if (ended == 0) {
    // Still running: the program it started is open. Reaped whenever it ends.
    std::thread([pid] { ::waitpid(pid, nullptr, 0); }).detach();
    if (output >= 0) ::close(output);
    return true;
  }
  const bool opened = ended == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
  if (!opened) {
    error = output >= 0 ? ErrorOutput(output) : std::string();
    if (!error.empty()) error += "\n";
    if (ended == pid && WIFEXITED(status))
      error += FillIn(msg::kOpenerExitStatus, {kOpener, std::to_string(WEXITSTATUS(status))});
    else if (ended == pid && WIFSIGNALED(status))
      error += FillIn(msg::kOpenerSignal, {kOpener, std::to_string(WTERMSIG(status))});
  }
  if (output >= 0) ::close(output);
  return opened;
}

Clipboard& DesktopClipboard() {
  static SystemClipboard clipboard;
  return clipboard;
}

SpreadsheetProgram& DesktopSpreadsheet() {
  if (g_program) return *g_program;
  // The writer's module is loaded with the first export.
  static DesktopOpener opener;
  static const KanaruXlsxFunctions* const writer =
      ModuleFunctions<KanaruXlsxFunctions>("libkanaru_xlsx.so", "KanaruXlsxWriter");
  static SpreadsheetProgram program(opener, writer ? writer->write : nullptr);
  return program;
}

void SetDesktopSpreadsheet(SpreadsheetProgram* program) { g_program = program; }

}  // namespace kanaru
