#include "handout/handout_pdf.h"

#include <QFileInfo>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

#include "engine/forbidden_chars.h"
#include "handout/handout_painter.h"

namespace kanaru {

namespace {

std::string Named(std::string_view message, const std::string& path) {
  std::string text(message);
  const std::size_t at = text.find("%s");
  if (at != std::string::npos) text.replace(at, 2, path);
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

  QSaveFile file(name);
  if (!file.open(QIODevice::WriteOnly)) return Named(handout_text::kCannotCreate, path);
  if (!WriteHandoutPdf(file, document)) {
    file.cancelWriting();
    return Named(handout_text::kCannotWrite, path);
  }
  if (!file.commit()) return Named(handout_text::kCannotWrite, path);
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
