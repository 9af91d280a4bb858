#include "handout/handout_pdf.h"

#include <QFileInfo>
#include <QPainter>
#include <QPdfWriter>
#include <QBuffer>

#include <cerrno>
#include <system_error>

#include "engine/forbidden_chars.h"
#include "engine/message_text.h"
#include "handout/handout_painter.h"
#include "settings/whole_file.h"

namespace kanaru {

namespace {

std::string Named(std::string_view message, const std::string& path) {
  std::string text(message);
  const std::size_t at = text.find("%s");
  if (at != std::string::npos) text.replace(at, 2, EscapedName(path));
  return text;
}

}  // namespace

std::string HandoutTitle(const HandoutDocument& document) {
  std::string title(handout_text::kTitle);
  if (!document.customer.empty()) title += " " + document.customer + std::string(handout_text::kHonorific);
  return title;
}

std::string WriteHandoutPdf(const std::string& path, const HandoutDocument& document) {
  const QString name = QString::fromStdString(path);
  const std::string fileName = QFileInfo(name).fileName().toStdString();
  if (const std::string_view c = FindForbiddenFileNameChar(fileName); !c.empty()) return ForbiddenFileNameMessage(c);
  if (!HandoutFontInstalled()) return std::string(handout_text::kFontMissing);

  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  if (!WriteHandoutPdf(buffer, document)) return Named(handout_text::kCannotWrite, path);
  try {
    WriteFileReplacing(path, std::string_view(buffer.data().constData(), static_cast<std::size_t>(buffer.data().size())));
  } catch (const std::system_error& failure) {
    switch (failure.code().value()) {
      case kNotRegularFileError:
        return Named(handout_text::kNotRegularFile, path);
      case EACCES:
      case EPERM:
      case EROFS:
      case ENOENT:
      case ENOTDIR:
      case EISDIR:
        return Named(handout_text::kCannotCreate, path);
      default:
        return Named(handout_text::kCannotWrite, path);
    }
  }
  return {};
}

bool WriteHandoutPdf(QIODevice& device, const HandoutDocument& document, std::vector<DrawnText>* drawn) {
  QPdfWriter writer(&device);
  writer.setPageLayout(HandoutPageLayout());
  writer.setResolution(kHandoutResolution);
  writer.setTitle(QString::fromStdString(HandoutTitle(document)));
  writer.setCreator(QStringLiteral("カナル"));
  QPainter painter;
  if (!painter.begin(&writer)) return false;
  PaintHandout(painter, writer, document, drawn);
  return painter.end();
}

}  // namespace kanaru
