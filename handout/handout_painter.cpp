#include "handout/handout_painter.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPageSize>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QTextLayout>
#include <algorithm>
#include <array>
#include <cmath>
#include <numeric>

#include "engine/money.h"

namespace kanaru {

namespace {

namespace t = handout_text;

// Page and margins in millimetres.
constexpr qreal kLeft = 15, kTop = 12, kWidth = 180, kBottom = 285;
// Text sizes in points.
constexpr qreal kTitlePt = 20, kCustomerPt = 14, kHeadingPt = 10, kBodyPt = 9, kTablePt = 8, kSmallPt = 7;
constexpr qreal kNotePt = 7.5;
// No text is drawn smaller than this.
constexpr qreal kMinPt = 5;
// Space between a text and its box's sides, mm.
constexpr qreal kPad = 1.0;
// Heights in mm: a row of figures, a section heading.
constexpr qreal kRow = 6.0, kHeading = 6.0;
// The note's box: at most this tall, its foot above the page number.
constexpr qreal kNoteHeight = 26, kNoteBottom = 277;
// The least height of the balance chart when a what-if shares its column, mm.
constexpr qreal kMinChartHeight = 40;

const QColor kNavy(31, 56, 100);
const QColor kLabelFill(232, 237, 245);
const QColor kHeadFill(214, 223, 236);
const QColor kRule(128, 144, 168);
const QColor kGridLine(216, 220, 228);
const QColor kNoticeColour(160, 0, 0);
// The chart's segments, by source in the grid's order.
const std::array<QColor, 5> kSourceColours = {QColor(31, 78, 121), QColor(91, 155, 213), QColor(237, 125, 49),
                                              QColor(112, 173, 71), QColor(150, 150, 150)};

QString Q(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// A figure with its unit, as the page shows it: "3500万円"; an empty figure shows nothing.
QString WithUnit(const HandoutItem& item) {
  return item.value.empty() ? QString() : Q(item.value) + Q(item.unit);
}

// The drawing surface of one document: millimetres in, device units out.
class Sheet {
 public:
  Sheet(QPainter& painter, QPagedPaintDevice& device, std::vector<DrawnText>* drawn)
      : painter_(painter), device_(device), drawn_(drawn), unit_(device.logicalDpiX() / 25.4) {}

  void NewPage() {
    device_.newPage();
    ++page_;
  }

  QRectF Device(const QRectF& mm) const {
    return QRectF(mm.x() * unit_, mm.y() * unit_, mm.width() * unit_, mm.height() * unit_);
  }
  QPointF Device(const QPointF& mm) const { return mm * unit_; }

  static QFont Font(qreal pt, bool bold) {
    QFont font;
    font.setFamilies(HandoutFontFamilies());
    font.setPointSizeF(pt);
    font.setBold(bold);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setKerning(false);
    return font;
  }
  QFontMetricsF Metrics(const QFont& font) const { return QFontMetricsF(font, &device_); }

  // The largest size from `pt` down to kMinPt (in steps of 0.1 pt) at which `text` fits a box of
  // `width` by `height` mm, padding included.
  qreal FitSize(const QString& text, qreal width, qreal height, qreal pt, bool bold = false) const {
    const qreal room = (width - 2 * kPad) * unit_;
    const qreal tall = height * unit_;
    const auto fits = [&](qreal size) {
      const QFontMetricsF fm = Metrics(Font(size, bold));
      return fm.horizontalAdvance(text) <= room && fm.ascent() + fm.descent() <= tall;
    };
    if (text.isEmpty() || fits(pt)) return pt;
    const QFontMetricsF fm = Metrics(Font(pt, bold));
    const qreal byWidth = pt * room / std::max<qreal>(fm.horizontalAdvance(text), 1);
    const qreal byHeight = pt * tall / std::max<qreal>(fm.ascent() + fm.descent(), 1);
    qreal size = std::floor(std::min({pt, byWidth, byHeight}) * 10) / 10;
    while (size > kMinPt && !fits(size)) size -= 0.1;
    return std::max(size, kMinPt);
  }

  // The width `text` takes at `pt` in one line, padding included, mm.
  qreal TextWidth(const QString& text, qreal pt, bool bold = false) const {
    return Metrics(Font(pt, bold)).horizontalAdvance(text) / unit_ + 2 * kPad;
  }

  // One line of text in `box` (mm), at `pt` or smaller, centred vertically.
  void Line(const QRectF& box, const QString& text, qreal pt, Qt::Alignment align, bool bold = false,
            const QColor& colour = Qt::black) {
    if (text.isEmpty()) return;
    const qreal size = FitSize(text, box.width(), box.height(), pt, bold);
    const QFont font = Font(size, bold);
    const QFontMetricsF fm = Metrics(font);
    const QRectF area = Device(box);
    const qreal room = area.width() - 2 * kPad * unit_;
    QString shown = text;
    if (fm.horizontalAdvance(shown) > room) shown = fm.elidedText(text, Qt::ElideRight, room);
    const qreal advance = fm.horizontalAdvance(shown);
    qreal x = area.left() + kPad * unit_;
    if (align & Qt::AlignRight) x = area.right() - kPad * unit_ - advance;
    if (align & Qt::AlignHCenter) x = area.center().x() - advance / 2;
    const qreal baseline = area.center().y() + (fm.ascent() - fm.descent()) / 2;
    painter_.setFont(font);
    painter_.setPen(colour);
    painter_.drawText(QPointF(x, baseline), shown);
    Record(text, shown, area, QRectF(x, baseline - fm.ascent(), advance, fm.ascent() + fm.descent()));
  }

  // The height in mm that `text` takes wrapped to `width` mm, padding included.
  qreal ParagraphHeight(const QString& text, qreal width, qreal pt) const {
    const QString flowing = Flowing(text);
    const auto lines = WrapLines(flowing, Font(pt, false), (width - 2 * kPad) * unit_);
    return (static_cast<qreal>(lines.size()) * Metrics(Font(pt, false)).lineSpacing()) / unit_ + 2 * kPad;
  }

  // Text wrapped to the width of `box` (mm), as many lines as the box holds; when the text goes
  // on beyond them, the last line ends in "…". Line breaks in the text are kept.
  void Paragraph(const QRectF& box, const QString& text, qreal pt, const QColor& colour = Qt::black) {
    if (text.isEmpty()) return;
    const QFont font = Font(pt, false);
    const QFontMetricsF fm = Metrics(font);
    const QRectF area = Device(box);
    const qreal room = area.width() - 2 * kPad * unit_;
    const qreal lineHeight = fm.lineSpacing();
    // A small allowance: a box sized by ParagraphHeight holds its lines.
    const int maxLines = std::max(0, static_cast<int>((area.height() - 2 * kPad * unit_) / lineHeight + 0.01));
    const QString flowing = Flowing(text);
    const std::vector<std::pair<int, int>> lines = WrapLines(flowing, font, room);
    painter_.setFont(font);
    painter_.setPen(colour);
    const int count = std::min(static_cast<int>(lines.size()), maxLines);
    for (int i = 0; i < count; ++i) {
      QString piece = flowing.mid(lines[i].first, lines[i].second);
      while (!piece.isEmpty() && (piece.back() == QChar::LineSeparator || piece.back().isSpace())) piece.chop(1);
      const QString line = piece;
      if (i == count - 1 && count < static_cast<int>(lines.size())) {
        QString rest = flowing.mid(lines[i].first);
        rest.replace(QChar::LineSeparator, QLatin1Char(' '));
        piece = fm.elidedText(rest + QStringLiteral(" …"), Qt::ElideRight, room);
        if (fm.horizontalAdvance(piece) > room) piece = fm.elidedText(piece, Qt::ElideRight, room);
      }
      const qreal x = area.left() + kPad * unit_;
      const qreal top = area.top() + kPad * unit_ + i * lineHeight;
      painter_.drawText(QPointF(x, top + fm.ascent()), piece);
      Record(line, piece, area,
             QRectF(x, top, fm.horizontalAdvance(piece), fm.ascent() + fm.descent()));
    }
  }

  // Line breaks as the text layout takes them.
  static QString Flowing(const QString& text) {
    QString flowing = text;
    flowing.replace(QLatin1String("\r\n"), QString(QChar::LineSeparator));
    flowing.replace(QLatin1Char('\n'), QChar::LineSeparator);
    flowing.replace(QLatin1Char('\r'), QChar::LineSeparator);
    return flowing;
  }

  // The lines of `flowing` wrapped to `room` device units: start and length of each.
  std::vector<std::pair<int, int>> WrapLines(const QString& flowing, const QFont& font, qreal room) const {
    QTextLayout layout(flowing, font, &device_);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    std::vector<std::pair<int, int>> lines;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
      line.setLineWidth(room);
      lines.emplace_back(line.textStart(), line.textLength());
    }
    layout.endLayout();
    return lines;
  }

  void Fill(const QRectF& box, const QColor& fill) { painter_.fillRect(Device(box), fill); }

  void Frame(const QRectF& box, const QColor& colour = kRule, qreal width = 0.2) {
    painter_.setPen(QPen(colour, width * unit_));
    painter_.setBrush(Qt::NoBrush);
    painter_.drawRect(Device(box));
  }

  void Rule(QPointF from, QPointF to, const QColor& colour, qreal width) {
    painter_.setPen(QPen(colour, width * unit_, Qt::SolidLine, Qt::FlatCap));
    painter_.drawLine(Device(from), Device(to));
  }

 private:
  void Record(const QString& text, const QString& shown, const QRectF& box, const QRectF& bounds) {
    if (drawn_) drawn_->push_back({page_, text, shown, box, bounds});
  }

  QPainter& painter_;
  QPagedPaintDevice& device_;
  std::vector<DrawnText>* drawn_;
  qreal unit_;  // device units per millimetre
  int page_ = 0;
};

// A section heading across `width` mm: the caption in navy over a rule.
void Heading(Sheet& sheet, qreal x, qreal y, qreal width, std::string_view caption, std::string_view aside = {}) {
  sheet.Line(QRectF(x, y, width * 0.6, kHeading - 0.5), Q(caption), kHeadingPt, Qt::AlignLeft, true, kNavy);
  if (!aside.empty()) sheet.Line(QRectF(x + width * 0.6, y, width * 0.4, kHeading - 0.5), Q(aside), kSmallPt, Qt::AlignRight);
  sheet.Rule(QPointF(x, y + kHeading - 0.5), QPointF(x + width, y + kHeading - 0.5), kNavy, 0.4);
}

// A row of label and figure cells: each pair takes `labelWidth` and the given value width.
struct Pair {
  const HandoutItem* item;
  qreal labelWidth, valueWidth;
};
void Pairs(Sheet& sheet, qreal x, qreal y, const std::vector<Pair>& pairs, Qt::Alignment valueAlign = Qt::AlignRight) {
  for (const Pair& p : pairs) {
    const QRectF label(x, y, p.labelWidth, kRow);
    const QRectF value(x + p.labelWidth, y, p.valueWidth, kRow);
    sheet.Fill(label, kLabelFill);
    sheet.Frame(label);
    sheet.Frame(value);
    sheet.Line(label, Q(p.item->label), kBodyPt, Qt::AlignLeft);
    sheet.Line(value, WithUnit(*p.item), kBodyPt, valueAlign);
    x += p.labelWidth + p.valueWidth;
  }
}

// A column of label and figure rows.
qreal ItemColumn(Sheet& sheet, qreal x, qreal y, qreal labelWidth, qreal valueWidth, const std::vector<HandoutItem>& items,
                 std::size_t boldFrom = SIZE_MAX) {
  for (std::size_t i = 0; i < items.size(); ++i) {
    const QRectF label(x, y, labelWidth, kRow);
    const QRectF value(x + labelWidth, y, valueWidth, kRow);
    sheet.Fill(label, kLabelFill);
    sheet.Frame(label);
    sheet.Frame(value);
    const bool bold = i >= boldFrom;
    sheet.Line(label, Q(items[i].label), kBodyPt, Qt::AlignLeft, bold);
    sheet.Line(value, WithUnit(items[i]), kBodyPt, Qt::AlignRight, bold);
    y += kRow;
  }
  return y;
}

// A heading cell: one line, or two split before "(" when one does not fit.
QStringList HeadingLines(const Sheet& sheet, const QString& text, qreal width, qreal height, qreal pt) {
  const int open = text.indexOf(QLatin1Char('('));
  if (open <= 0 || sheet.FitSize(text, width, height, pt) >= pt) return {text};
  return {text.left(open), text.mid(open)};
}

// How a table's cells are drawn: in bold (the rows listed, and the cells the table marks), and
// on several lines (the rows the table lets wrap).
struct TableStyle {
  const HandoutTable& table;
  std::vector<std::size_t> boldRows;

  bool Bold(std::size_t row, std::size_t col) const {
    if (std::find(boldRows.begin(), boldRows.end(), row) != boldRows.end()) return true;
    return row < table.bold.size() && col < table.bold[row].size() && table.bold[row][col];
  }
  bool Wraps(std::size_t row) const {
    return std::find(table.wrapRows.begin(), table.wrapRows.end(), row) != table.wrapRows.end();
  }
};

// At most this many lines in a cell of a row that wraps.
constexpr int kMaxCellLines = 3;

// The widths of a table's columns across `total` mm: the first `first` mm and the others alike,
// unless a column's texts need more at `pt`; then each column gets what it needs and the rest is
// shared alike, or, when the needs exceed `total`, each its share of `total` in proportion. Rows
// that wrap need no more than their column has.
std::vector<qreal> ColumnWidths(const Sheet& sheet, const TableStyle& style, qreal total, qreal first, qreal pt) {
  const HandoutTable& table = style.table;
  const std::size_t columns = std::max<std::size_t>(table.headings.size(), 2);
  std::vector<qreal> needs(columns, 0);
  for (std::size_t c = 0; c < table.headings.size(); ++c) {
    const QString heading = Q(table.headings[c]);
    const int open = heading.indexOf(QLatin1Char('('));
    needs[c] = open > 0 ? std::max(sheet.TextWidth(heading.left(open), pt), sheet.TextWidth(heading.mid(open), pt))
                        : sheet.TextWidth(heading, pt);
  }
  for (std::size_t r = 0; r < table.rows.size(); ++r) {
    if (style.Wraps(r)) continue;
    for (std::size_t c = 0; c < table.rows[r].size() && c < columns; ++c)
      needs[c] = std::max(needs[c], sheet.TextWidth(Q(table.rows[r][c]), pt, style.Bold(r, c)));
  }
  std::vector<qreal> widths(columns, (total - first) / static_cast<qreal>(columns - 1));
  widths[0] = first;
  bool fits = true;
  for (std::size_t c = 0; c < columns; ++c) fits = fits && needs[c] <= widths[c];
  if (fits) return widths;
  const qreal sum = std::accumulate(needs.begin(), needs.end(), qreal(0));
  for (std::size_t c = 0; c < columns; ++c)
    widths[c] = sum <= total ? needs[c] + (total - sum) / static_cast<qreal>(columns) : needs[c] * total / sum;
  return widths;
}

// A table of headings and rows: the first column holds labels (left-aligned), the rest figures
// (right-aligned). The body is drawn in one size, the largest up to `pt` at which every cell of
// the rows that do not wrap fits; so are the headings. A row that wraps is as tall as its
// longest cell's lines need (at most kMaxCellLines).
qreal Table(Sheet& sheet, qreal x, qreal y, const std::vector<qreal>& widths, const TableStyle& style, qreal headHeight,
            qreal pt) {
  const HandoutTable& table = style.table;
  qreal headSize = pt, bodySize = pt;
  std::vector<QStringList> heads;
  for (std::size_t c = 0; c < table.headings.size() && c < widths.size(); ++c) {
    QStringList lines = HeadingLines(sheet, Q(table.headings[c]), widths[c], headHeight, pt);
    for (const QString& line : lines)
      headSize = std::min(headSize, sheet.FitSize(line, widths[c], headHeight / lines.size(), pt));
    heads.push_back(std::move(lines));
  }
  for (std::size_t r = 0; r < table.rows.size(); ++r) {
    if (style.Wraps(r)) continue;
    for (std::size_t c = 0; c < table.rows[r].size() && c < widths.size(); ++c)
      bodySize = std::min(bodySize, sheet.FitSize(Q(table.rows[r][c]), widths[c], kRow, pt, style.Bold(r, c)));
  }
  qreal cx = x;
  for (std::size_t c = 0; c < heads.size(); ++c) {
    const QRectF cell(cx, y, widths[c], headHeight);
    sheet.Fill(cell, kHeadFill);
    sheet.Frame(cell);
    const qreal lineHeight = headHeight / heads[c].size();
    for (int i = 0; i < heads[c].size(); ++i)
      sheet.Line(QRectF(cx, y + i * lineHeight, widths[c], lineHeight), heads[c][i], headSize, Qt::AlignHCenter);
    cx += widths[c];
  }
  y += headHeight;
  const qreal mostLines = sheet.ParagraphHeight(QString(kMaxCellLines - 1, QChar::LineSeparator), 100, bodySize);
  for (std::size_t r = 0; r < table.rows.size(); ++r) {
    const bool wraps = style.Wraps(r);
    qreal height = kRow;
    if (wraps) {
      for (std::size_t c = 0; c < table.rows[r].size() && c < widths.size(); ++c)
        height = std::max(height, std::min(mostLines, sheet.ParagraphHeight(Q(table.rows[r][c]), widths[c], bodySize)));
    }
    cx = x;
    for (std::size_t c = 0; c < widths.size(); ++c) {
      const QRectF cell(cx, y, widths[c], height);
      if (c == 0) sheet.Fill(cell, kLabelFill);
      sheet.Frame(cell);
      if (c < table.rows[r].size()) {
        const QString text = Q(table.rows[r][c]);
        if (wraps && c > 0)
          sheet.Paragraph(cell, text, bodySize);
        else
          sheet.Line(QRectF(cx, y, widths[c], kRow), text, bodySize, c == 0 ? Qt::AlignLeft : Qt::AlignRight,
                     style.Bold(r, c));
      }
      cx += widths[c];
    }
    y += height;
  }
  return y;
}

// The heading of every page: title, date, the customer, the consultant, and the plan's name.
void PageHeader(Sheet& sheet, const HandoutDocument& document, const QString& subtitle) {
  sheet.Line(QRectF(kLeft, kTop, 100, 10), Q(t::kTitle), kTitlePt, Qt::AlignLeft, true, kNavy);
  sheet.Line(QRectF(kLeft + kWidth - 60, kTop, 60, 5), Q(document.date), kBodyPt, Qt::AlignRight);
  if (!document.customer.empty()) {
    sheet.Line(QRectF(kLeft, kTop + 12, 100, 8), Q(document.customer) + Q(t::kHonorific), kCustomerPt, Qt::AlignLeft, true);
    sheet.Rule(QPointF(kLeft, kTop + 20.5), QPointF(kLeft + 100, kTop + 20.5), Qt::black, 0.3);
  }
  const HandoutSettings& s = document.settings;
  qreal y = kTop + 7;
  const qreal x = kLeft + kWidth - 75;
  if (!s.company.empty()) {
    sheet.Line(QRectF(x, y, 75, 5.5), Q(s.company), kHeadingPt, Qt::AlignRight, true);
    y += 5.5;
  }
  if (!s.consultant.empty()) {
    sheet.Line(QRectF(x, y, 75, 4.5), Q(t::kConsultant) + Q(s.consultant), kBodyPt, Qt::AlignRight);
    y += 4.5;
  }
  if (!s.contact.empty()) sheet.Line(QRectF(x, y, 75, 4.5), Q(s.contact), kBodyPt, Qt::AlignRight);
  if (!subtitle.isEmpty()) sheet.Line(QRectF(kLeft, kTop + 23, 100, 6), subtitle, kHeadingPt, Qt::AlignLeft, true);
  sheet.Rule(QPointF(kLeft, kTop + 30), QPointF(kLeft + kWidth, kTop + 30), kNavy, 0.6);
}

// The foot of every page: the note and "n / m".
void PageFooter(Sheet& sheet, const HandoutDocument& document, int page) {
  if (!document.settings.note.empty()) {
    const QString note = Q(document.settings.note);
    const qreal height = std::min(kNoteHeight, sheet.ParagraphHeight(note, kWidth, kNotePt));
    const QRectF box(kLeft, kNoteBottom - height, kWidth, height);
    sheet.Frame(box, kRule, 0.2);
    sheet.Paragraph(box, note, kNotePt);
  }
  sheet.Line(QRectF(kLeft, kBottom - 5, kWidth, 5),
             QString::number(page + 1) + Q(t::kPageOf) + QString::number(document.PageCount()), kBodyPt, Qt::AlignHCenter);
}

// A step from {1, 2, 5} x 10^k such that `top` takes at most five of them.
qreal NiceStep(qreal top) {
  if (top <= 0) return 1;
  const qreal raw = top / 5;
  const qreal magnitude = std::pow(10.0, std::floor(std::log10(raw)));
  for (qreal f : {1.0, 2.0, 5.0, 10.0})
    if (f * magnitude >= raw) return f * magnitude;
  return 10 * magnitude;
}

// The balance at each year's end, stacked by source, in 万円.
void BalanceChart(Sheet& sheet, const QRectF& area, const HandoutPlan& plan) {
  if (plan.years <= 0 || plan.balances.empty()) return;
  // Legend.
  const qreal entry = area.width() / 5;
  for (std::size_t i = 0; i < plan.balances.size(); ++i) {
    const qreal ex = area.left() + (i % 5) * entry;
    const qreal ey = area.top() + 0.5 + (i / 5) * 5;
    sheet.Fill(QRectF(ex, ey + 1, 3, 3), kSourceColours[i % kSourceColours.size()]);
    sheet.Line(QRectF(ex + 3.2, ey, entry - 3.2, 5), Q(plan.balances[i].label), kSmallPt, Qt::AlignLeft);
  }
  const qreal axisWidth = 16, axisHeight = 9;
  const QRectF plot(area.left() + axisWidth, area.top() + 11, area.width() - axisWidth - 1, area.height() - 11 - axisHeight);
  std::vector<qreal> sums(static_cast<std::size_t>(plan.years), 0);
  for (const BalanceSeries& s : plan.balances)
    for (std::size_t y = 0; y < sums.size() && y < s.yen.size(); ++y) sums[y] += static_cast<qreal>(s.yen[y]) / 10000;
  qreal highest = *std::max_element(sums.begin(), sums.end());
  // Axis labels of at most five digits: 万円, or 億円 or 兆円 for the largest balances.
  std::string_view unit = t::kChartUnit;
  qreal scale = 1;
  for (std::string_view larger : {t::kChartUnit100M, t::kChartUnit1T}) {
    if (highest / scale < 100000) break;
    scale *= 10000;
    unit = larger;
  }
  highest /= scale;
  for (qreal& sum : sums) sum /= scale;
  const qreal step = NiceStep(highest);
  const qreal top = std::max<qreal>(step, std::ceil(highest / step) * step);
  const auto yOf = [&](qreal manYen) { return plot.bottom() - plot.height() * manYen / top; };
  // Value axis: grid lines and labels.
  sheet.Line(QRectF(area.left(), plot.top() - 5.5, axisWidth + 10, 4.5), Q(unit), kSmallPt, Qt::AlignLeft);
  for (qreal v = 0; v <= top + step / 2; v += step) {
    const qreal y = yOf(v);
    sheet.Rule(QPointF(plot.left(), y), QPointF(plot.right(), y), kGridLine, 0.15);
    sheet.Line(QRectF(area.left(), y - 2, axisWidth - 0.5, 4), Q(FormatMoney(static_cast<std::int64_t>(std::llround(v)))),
               kSmallPt - 0.5, Qt::AlignRight);
  }
  // Bars.
  const qreal band = plot.width() / plan.years;
  for (int year = 0; year < plan.years; ++year) {
    qreal base = 0;
    const qreal x = plot.left() + band * year + band * 0.15;
    for (std::size_t i = 0; i < plan.balances.size(); ++i) {
      const auto& yen = plan.balances[i].yen;
      const qreal value =
          year < static_cast<int>(yen.size()) ? static_cast<qreal>(yen[static_cast<std::size_t>(year)]) / 10000 / scale : 0;
      if (value <= 0) continue;
      sheet.Fill(QRectF(x, yOf(base + value), band * 0.7, yOf(base) - yOf(base + value)), kSourceColours[i % kSourceColours.size()]);
      base += value;
    }
    const int label = year + 1;
    if (label == 1 || label % 5 == 0)
      sheet.Line(QRectF(x + band * 0.35 - 4, plot.bottom() + 0.5, 8, 4), QString::number(label), kSmallPt - 0.5,
                 Qt::AlignHCenter);
  }
  sheet.Rule(QPointF(plot.left(), plot.bottom()), QPointF(plot.right(), plot.bottom()), Qt::black, 0.2);
  sheet.Rule(QPointF(plot.left(), plot.top()), QPointF(plot.left(), plot.bottom()), Qt::black, 0.2);
  sheet.Line(QRectF(plot.right() - 12, plot.bottom() + 4.5, 12, 4), Q(t::kYearAxis), kSmallPt - 0.5, Qt::AlignRight);
}

void PlanPage(Sheet& sheet, const HandoutDocument& document, const HandoutPlan& plan, int page) {
  const QString subtitle = document.plans.size() > 1 ? Q(t::kPlan) + Q(plan.name) : QString();
  PageHeader(sheet, document, subtitle);

  qreal y = kTop + 32;
  Heading(sheet, kLeft, y, kWidth, t::kProperty);
  y += kHeading + 1;
  const auto& p = plan.property;
  Pairs(sheet, kLeft, y, {{&p[0], 20, 90}, {&p[1], 20, 50}}, Qt::AlignLeft);
  y += kRow;
  Pairs(sheet, kLeft, y, {{&p[2], 20, 40}, {&p[3], 20, 40}, {&p[4], 20, 40}});
  y += kRow + 2;

  Heading(sheet, kLeft, y, kWidth, t::kPurchaser);
  y += kHeading + 1;
  const auto& b = plan.purchaser;
  Pairs(sheet, kLeft, y, {{&b[0], 20, 25}, {&b[1], 20, 25}, {&b[2], 20, 25}, {&b[3], 20, 25}});
  y += kRow + 2;

  Heading(sheet, kLeft, y, kWidth, t::kLoans, plan.loans.rows.empty() ? std::string_view() : t::kInstalmentUnit);
  y += kHeading + 1;
  if (!plan.loans.rows.empty()) {
    const TableStyle style{plan.loans, {plan.loans.rows.size() - 1}};
    y = Table(sheet, kLeft, y, ColumnWidths(sheet, style, kWidth, 16, kTablePt), style, 9, kTablePt);
    y += 2;
    Heading(sheet, kLeft, y, kWidth, t::kRepayment);
    y += kHeading + 1;
    const auto& r = plan.repayment;
    Pairs(sheet, kLeft, y, {{&r[0], 20, 25}, {&r[1], 20, 25}, {&r[2], 20, 25}, {&r[3], 20, 25}});
    y += kRow + 2;
  } else {
    const QRectF box(kLeft, y, kWidth, 6 * kRow);
    sheet.Frame(box);
    QString text;
    for (const std::string& notice : plan.notices) text += (text.isEmpty() ? QString() : QStringLiteral("\n")) + Q(notice);
    sheet.Paragraph(box.adjusted(1, 1, -1, -1), text, kBodyPt, kNoticeColour);
    y += 6 * kRow + 2;
  }

  // Running and purchase costs on the left, the chart on the right.
  const qreal half = (kWidth - 6) / 2;
  qreal left = y;
  Heading(sheet, kLeft, left, half, t::kRunningCosts);
  left += kHeading + 1;
  left = ItemColumn(sheet, kLeft, left, 40, half - 40, plan.running) + 2;
  Heading(sheet, kLeft, left, half, t::kPurchaseCosts);
  left += kHeading + 1;
  left = ItemColumn(sheet, kLeft, left, 40, half - 40, plan.costs, plan.costs.size() - 1);

  // The chart above the what-if, when the plan has one: its results, then its events.
  const qreal right = kLeft + half + 6;
  const qreal bottom = std::max<qreal>(left, y + 70);
  qreal chartBottom = bottom;
  if (!plan.whatIf.empty()) {
    QString events;
    for (const std::string& line : plan.whatIfEvents) events += (events.isEmpty() ? QString() : QStringLiteral("\n")) + Q(line);
    const qreal eventsHeight = sheet.ParagraphHeight(events, half, kSmallPt);
    const qreal whatIfHeight = kHeading + 1 + kRow * static_cast<qreal>(plan.whatIf.size()) + eventsHeight;
    chartBottom = std::max<qreal>(y + kHeading + 1 + kMinChartHeight, bottom - whatIfHeight - 2);
    qreal at = chartBottom + 2;
    Heading(sheet, right, at, half, what_if_text::kPanel);
    at += kHeading + 1;
    at = ItemColumn(sheet, right, at, 40, half - 40, plan.whatIf);
    // Never over the note, which may take kNoteHeight above its bottom.
    sheet.Paragraph(QRectF(right, at, half, std::min<qreal>(eventsHeight, kNoteBottom - kNoteHeight - at)), events,
                    kSmallPt);
  }
  if (!plan.balances.empty()) Heading(sheet, right, y, half, t::kBalanceChart);
  BalanceChart(sheet, QRectF(right, y + kHeading + 1, half, chartBottom - y - kHeading - 1), plan);

  PageFooter(sheet, document, page);
}

void ComparisonPage(Sheet& sheet, const HandoutDocument& document) {
  PageHeader(sheet, document, QString());
  qreal y = kTop + 32;
  Heading(sheet, kLeft, y, kWidth, t::kComparison);
  y += kHeading + 1;
  const TableStyle style{document.comparison, {}};
  Table(sheet, kLeft, y, ColumnWidths(sheet, style, kWidth, 30, kTablePt), style, kRow, kTablePt);
  PageFooter(sheet, document, 0);
}

}  // namespace

QPageLayout HandoutPageLayout() {
  return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
}

QStringList HandoutFontFamilies() { return {QStringLiteral("IPAPGothic"), QStringLiteral("IPAGothic")}; }

// fontconfig lists a family under the name of the locale's language first ("IPAゴシック" in a
// Japanese locale) and its other names as aliases: hasFamily resolves an alias, families() does not.
bool HandoutFontInstalled() {
  const QStringList wanted = HandoutFontFamilies();
  return std::any_of(wanted.begin(), wanted.end(), [](const QString& family) { return QFontDatabase::hasFamily(family); });
}

QRectF HandoutContentRect(int dpi) {
  const qreal unit = dpi / 25.4;
  return QRectF(kLeft * unit, kTop * unit, kWidth * unit, (kBottom - kTop) * unit);
}

void PaintHandout(QPainter& painter, QPagedPaintDevice& device, const HandoutDocument& document,
                  std::vector<DrawnText>* drawn) {
  Sheet sheet(painter, device, drawn);
  painter.setRenderHint(QPainter::Antialiasing);
  int page = 0;
  if (!document.comparison.rows.empty()) {
    ComparisonPage(sheet, document);
    ++page;
  }
  for (const HandoutPlan& plan : document.plans) {
    if (page > 0) sheet.NewPage();
    PlanPage(sheet, document, plan, page);
    ++page;
  }
}

}  // namespace kanaru
