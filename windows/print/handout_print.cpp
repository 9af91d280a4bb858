// The print module (libkanaru_print.so): the hand-out's print preview and printing, with Qt Print
// Support.
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>

#include "windows/handout_print.h"

namespace {

QString Text(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

QString Failure(const QPrinter& printer) {
  if (printer.outputFormat() == QPrinter::PdfFormat)
    return Text(kanaru::print_text::kFileFailed).arg(printer.outputFileName());
  return Text(kanaru::print_text::kPrinterFailed).arg(printer.printerName());
}

void Prepare(QPrinter& printer, const kanaru::PrintPages& pages) {
  printer.setFullPage(true);
  printer.setPageLayout(pages.layout);
  printer.setDocName(pages.title);
}

QString Print(QPrinter* printer, const kanaru::PrintPages& pages) {
  Prepare(*printer, pages);
  QPainter painter;
  if (!painter.begin(printer)) return Failure(*printer);
  pages.paint(pages.context, painter, *printer);
  if (!painter.end() || printer->printerState() == QPrinter::Error) return Failure(*printer);
  return {};
}

QString Preview(QWidget* parent, const kanaru::PrintPages& pages) {
  // Without a printer installed the printer writes a PDF file, which the print button asks for.
  QPrinter printer(QPrinter::HighResolution);
  Prepare(printer, pages);
  QPrintPreviewDialog dialog(&printer, parent);
  dialog.setObjectName(QStringLiteral("fmPrintPreview"));
  QString failure;
  QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                   [&](QPrinter* target) { failure = Print(target, pages); });
  dialog.exec();
  return failure;
}

constexpr kanaru::PrintFunctions kFunctions{Preview, Print};

}  // namespace

extern "C" Q_DECL_EXPORT const kanaru::PrintFunctions* KanaruPrintFunctions() { return &kFunctions; }
