// Printing the hand-out. Qt's printer, print preview and printer dialogs are in a module of their
// own (libkanaru_print.so, with Qt Print Support and, through its plug-in, the printing system's
// libraries), loaded when the hand-out is first printed, so that a start of the program pays
// nothing for them.
#pragma once

#include <QPageLayout>
#include <QString>
#include <string_view>

class QPainter;
class QPagedPaintDevice;
class QPrinter;
class QWidget;

namespace kanaru {

// Messages of printing; %1 is the printer's name or the file printed to.
namespace print_text {
inline constexpr std::string_view kPrinterFailed = "プリンタ「%1」で印刷できませんでした。";
inline constexpr std::string_view kFileFailed = "ファイル「%1」に印刷できませんでした。";
inline constexpr std::string_view kNoPrinting = "印刷の機能を読み込めないため、印刷できません。";
}  // namespace print_text

// The pages to print: `paint` draws them with the painter, active on the device, from `context`.
struct PrintPages {
  void (*paint)(const void* context, QPainter& painter, QPagedPaintDevice& device);
  const void* context;
  QPageLayout layout;  // the page the pages are drawn for, used whole (full page)
  QString title;       // the printed document's name
};

// What the print module offers.
struct PrintFunctions {
  // The print preview of `pages` over `parent`, modal, with the printer choice: printing draws the
  // pages again on the printer chosen. Returns "" or the message of a failed print.
  QString (*preview)(QWidget* parent, const PrintPages& pages);
  // Draws `pages` on `printer` (its page layout set first); "" or the message of a failed print.
  QString (*print)(QPrinter* printer, const PrintPages& pages);
};

// The print module's functions, loaded on the first call; nullptr when the module cannot be
// loaded (logged).
const PrintFunctions* HandoutPrinting();

}  // namespace kanaru

// The module's one entry point.
extern "C" const kanaru::PrintFunctions* KanaruPrintFunctions();
