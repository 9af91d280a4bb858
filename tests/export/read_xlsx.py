"""Prints what a written workbook holds, one fact a line, for the tests to compare.

    sheet=<title>             orientation=<portrait|landscape>   paper=<size>   header=<center text>
    selection=<cell>          width <column>=<width>             font <cell>=<name>|<size>|<rgb>
    cell <ref>=<type>|<value>|<number format>|<fill rgb or ->|<border styles l,r,t,b>|<border rgb>
    cached <ref>=<value>      (formula cells: the value stored with the formula)
"""
import sys

import openpyxl


def rgb(color):
    return color.rgb if color is not None and isinstance(color.rgb, str) else "-"


def main(path):
    book = openpyxl.load_workbook(path)
    values = openpyxl.load_workbook(path, data_only=True)
    for sheet in book.worksheets:
        print(f"sheet={sheet.title}")
        print(f"orientation={sheet.page_setup.orientation}")
        print(f"paper={sheet.page_setup.paperSize}")
        print(f"header={sheet.oddHeader.center.text or ''}")
        print(f"selection={sheet.sheet_view.selection[0].activeCell}")
        for letter, dim in sorted(sheet.column_dimensions.items()):
            if dim.customWidth:
                print(f"width {letter}={dim.width:g}")
        cached = values[sheet.title]
        for row in sheet.iter_rows():
            for cell in row:
                if cell.value is None and cell.fill.fill_type is None and cell.border.left.style is None:
                    continue
                fill = rgb(cell.fill.fgColor) if cell.fill.fill_type == "solid" else "-"
                b = cell.border
                styles = ",".join(str(s.style) for s in (b.left, b.right, b.top, b.bottom))
                print(f"cell {cell.coordinate}={cell.data_type}|{cell.value}|{cell.number_format}|{fill}|{styles}|"
                      f"{rgb(b.left.color)}")
                print(f"font {cell.coordinate}={cell.font.name}|{cell.font.sz:g}|{rgb(cell.font.color)}")
                if cell.data_type == "f":
                    print(f"cached {cell.coordinate}={cached[cell.coordinate].value}")


if __name__ == "__main__":
    main(sys.argv[1])
