"""Compares two workbooks fact by fact, or prints one workbook's facts.

    compare_xlsx.py BOOK.xlsx                 prints every fact, one a line
    compare_xlsx.py EXPECTED.xlsx ACTUAL.xlsx prints the facts that differ; exit status 1 when any do

A fact is every cell of every sheet that holds a value or a style (its type, value, cached formula
value, number format, font, fill and four borders), every column's width and style, every row's
height, the merged ranges, the page set-up (paper, orientation, fitting, header and footer, print
titles), the selection, the sheets' names and order, the active sheet, the default font and the
charts as read_xlsx.py describes them.
"""
import contextlib
import io
import os
import sys

import openpyxl

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import read_xlsx  # noqa: E402


def color(c):
    if c is None:
        return "-"
    if isinstance(c.rgb, str):
        return c.rgb
    return f"theme{c.theme}" if c.theme is not None else f"indexed{c.indexed}"


def font_text(f):
    return (f"{f.name}|{f.sz:g}|{color(f.color)}|b{int(bool(f.b))}|i{int(bool(f.i))}|u{f.u or '-'}|"
            f"s{int(bool(f.strike))}")


def side(s):
    return f"{s.style}:{color(s.color)}"


def facts(path):
    lines = []
    book = openpyxl.load_workbook(path)
    values = openpyxl.load_workbook(path, data_only=True)
    lines.append("sheets=" + "|".join(book.sheetnames))
    lines.append(f"active={book.active.title}")
    for sheet in book.worksheets:
        p = f"[{sheet.title}] "
        setup = sheet.page_setup
        fit = sheet.sheet_properties.pageSetUpPr
        lines.append(p + f"page={setup.orientation}|paper={setup.paperSize}|scale={setup.scale}|"
                     f"fit={bool(fit is not None and fit.fitToPage)}|{setup.fitToWidth}x{setup.fitToHeight}")
        lines.append(p + f"header={sheet.oddHeader.left.text}|{sheet.oddHeader.center.text}|{sheet.oddHeader.right.text}")
        lines.append(p + f"footer={sheet.oddFooter.left.text}|{sheet.oddFooter.center.text}|{sheet.oddFooter.right.text}")
        lines.append(p + f"titles={sheet.print_title_rows}|{sheet.print_title_cols}")
        lines.append(p + f"selection={sheet.sheet_view.selection[0].activeCell}|{sheet.sheet_view.selection[0].sqref}")
        lines.append(p + f"merged={sorted(str(r) for r in sheet.merged_cells.ranges)}")
        for letter, dim in sorted(sheet.column_dimensions.items()):
            lines.append(p + f"column {letter}:{dim.max and openpyxl.utils.get_column_letter(dim.max)}="
                         f"{dim.width:g}|custom{int(bool(dim.customWidth))}|{font_text(dim.font)}")
        for number, dim in sorted(sheet.row_dimensions.items()):
            if dim.ht is not None:
                lines.append(p + f"row {number}={dim.ht:g}")
        cached = values[sheet.title]
        for row in sheet.iter_rows():
            for cell in row:
                if cell.value is None and not cell.has_style:
                    continue
                fill = f"{cell.fill.fill_type}:{color(cell.fill.fgColor)}" if cell.fill.fill_type else "-"
                b = cell.border
                lines.append(p + f"cell {cell.coordinate}={cell.data_type}|{cell.value!r}|"
                             f"{cached[cell.coordinate].value!r}|{cell.number_format}|{font_text(cell.font)}|{fill}|"
                             + ",".join(side(s) for s in (b.left, b.right, b.top, b.bottom)))
    out = io.StringIO()
    with contextlib.redirect_stdout(out):
        read_xlsx.main(path)
    lines += [line for line in out.getvalue().splitlines()
              if line.startswith(("chart", "default font"))]
    return lines


def main(args):
    if len(args) == 1:
        print("\n".join(facts(args[0])))
        return 0
    expected, actual = facts(args[0]), facts(args[1])
    gone = [line for line in expected if line not in set(actual)]
    new = [line for line in actual if line not in set(expected)]
    for line in gone:
        print("- " + line)
    for line in new:
        print("+ " + line)
    return 1 if gone or new else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
