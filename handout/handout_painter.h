// Drawing the hand-out (calc/handout.h) with Qt's painter on any paged device: the PDF writer
// and, through the print module, a printer. A4 portrait, the margins our own (the device's page
// is used whole), every text in IPA P Gothic.
//
// No text leaves its box: a text wider than its box is drawn smaller, down to a smallest size,
// and only a text that is still too wide at that size (a name longer than the field takes when
// typed) is cut with "…". The payment table's figures fit whole up to the largest amount the table
// holds (-2,147,483,648).
#pragma once

#include <QPageLayout>
#include <QRectF>
#include <QString>
#include <vector>

#include "calc/handout.h"

class QPainter;
class QPagedPaintDevice;

namespace kanaru {

// The page the hand-out is laid out on: A4 portrait, no device margins.
QPageLayout HandoutPageLayout();

// The font families of the hand-out, the first found being used.
QStringList HandoutFontFamilies();
// True when one of them is installed.
bool HandoutFontInstalled();

// One text as drawn, in device units: the text given, the text shown (cut when it did not fit),
// the box it was given and the rectangle its glyphs take (advance width by ascent + descent).
struct DrawnText {
  int page = 0;  // 0-based
  QString text, shown;
  QRectF box, bounds;
};

// Draws every page of `document` with `painter`, which must be active on `device`; the device's
// page layout should be HandoutPageLayout(). Pages after the first are begun with
// device.newPage(). With `drawn`, every text drawn is recorded there as well.
void PaintHandout(QPainter& painter, QPagedPaintDevice& device, const HandoutDocument& document,
                  std::vector<DrawnText>* drawn = nullptr);

// The area inside the hand-out's margins, in device units of `dpi` dots per inch.
QRectF HandoutContentRect(int dpi);

}  // namespace kanaru
