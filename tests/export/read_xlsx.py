"""Prints what a written workbook holds, one fact a line, for the tests to compare.

    sheet=<title>             orientation=<portrait|landscape>   paper=<size>   header=<center text>
    fit=<pages across>x<pages down, 0 for as many as needed>, or - when the page is not fitted
    titles=<print title rows or ->|<print title columns or ->
    breaks=<the rows that start a printed page after a manual page break, comma-separated, or ->
    selection=<cell>          width <column>=<width>             font <cell>=<name>|<size>|<rgb>
    cell <ref>=<type>|<value>|<number format>|<fill rgb or ->|<border styles l,r,t,b>|<border rgb>
    cached <ref>=<value>      (formula cells: the value stored with the formula)

The lines of the first sheet stand as above; those of each later sheet k start with "sheet<k> ".
Then the workbook's own facts:

    sheets=<count>            active=<title of the sheet the workbook opens on>
    default font=<name>|<size> (the workbook's first font, that of its Normal style)
    chart<n> sheet=<title of the sheet that holds it>      chart<n> anchor=<top-left cell>
    chart<n> kind=<plot element>|<grouping>                chart<n> title=<text>
    chart<n> series<i>=<name>|<categories formula>|<values formula>
    chart<n> values<i>=<the cached values, comma-separated>
    chart<n> axis <cat|val>=<title>|<number format>        chart<n> legend=<position>
"""
import posixpath
import sys
import zipfile
import xml.etree.ElementTree as ET

import openpyxl

NS = {
    "c": "http://schemas.openxmlformats.org/drawingml/2006/chart",
    "a": "http://schemas.openxmlformats.org/drawingml/2006/main",
    "xdr": "http://schemas.openxmlformats.org/drawingml/2006/spreadsheetDrawing",
    "r": "http://schemas.openxmlformats.org/officeDocument/2006/relationships",
    "s": "http://schemas.openxmlformats.org/spreadsheetml/2006/main",
    "rel": "http://schemas.openxmlformats.org/package/2006/relationships",
}


def rgb(color):
    return color.rgb if color is not None and isinstance(color.rgb, str) else "-"


def print_sheet(sheet, cached, prefix):
    def say(line):
        print(prefix + line)

    say(f"sheet={sheet.title}")
    say(f"orientation={sheet.page_setup.orientation}")
    say(f"paper={sheet.page_setup.paperSize}")
    say(f"header={sheet.oddHeader.center.text or ''}")
    setup = sheet.sheet_properties.pageSetUpPr
    if setup is not None and setup.fitToPage:
        say(f"fit={sheet.page_setup.fitToWidth if sheet.page_setup.fitToWidth is not None else 1}x"
            f"{sheet.page_setup.fitToHeight if sheet.page_setup.fitToHeight is not None else 1}")
    else:
        say("fit=-")
    say(f"titles={sheet.print_title_rows or '-'}|{sheet.print_title_cols or '-'}")
    say(f"breaks={','.join(str(b.id + 1) for b in sheet.row_breaks.brk) or '-'}")
    say(f"selection={sheet.sheet_view.selection[0].activeCell}")
    for letter, dim in sorted(sheet.column_dimensions.items()):
        if dim.customWidth:
            say(f"width {letter}={dim.width:g}")
    for row in sheet.iter_rows():
        for cell in row:
            if cell.value is None and cell.fill.fill_type is None and cell.border.left.style is None:
                continue
            fill = rgb(cell.fill.fgColor) if cell.fill.fill_type == "solid" else "-"
            b = cell.border
            styles = ",".join(str(s.style) for s in (b.left, b.right, b.top, b.bottom))
            say(f"cell {cell.coordinate}={cell.data_type}|{cell.value}|{cell.number_format}|{fill}|{styles}|"
                f"{rgb(b.left.color)}")
            say(f"font {cell.coordinate}={cell.font.name}|{cell.font.sz:g}|{rgb(cell.font.color)}")
            if cell.data_type == "f":
                say(f"cached {cell.coordinate}={cached[cell.coordinate].value}")


def relations(archive, part):
    """The targets of a part's relationships by id, as paths inside the archive."""
    rels = posixpath.join(posixpath.dirname(part), "_rels", posixpath.basename(part) + ".rels")
    if rels not in archive.namelist():
        return {}
    root = ET.fromstring(archive.read(rels))
    return {r.get("Id"): posixpath.normpath(posixpath.join(posixpath.dirname(part), r.get("Target")))
            for r in root.findall("rel:Relationship", NS)}


def text_of(element):
    return "".join(t.text or "" for t in element.iter(f"{{{NS['a']}}}t")) if element is not None else ""


def print_charts(archive, titles):
    book = ET.fromstring(archive.read("xl/workbook.xml"))
    book_rels = relations(archive, "xl/workbook.xml")
    holder, anchor = {}, {}
    for sheet in book.findall("s:sheets/s:sheet", NS):
        part = book_rels[sheet.get(f"{{{NS['r']}}}id")]
        sheet_rels = relations(archive, part)
        for drawing in ET.fromstring(archive.read(part)).findall("s:drawing", NS):
            drawing_part = sheet_rels[drawing.get(f"{{{NS['r']}}}id")]
            drawing_rels = relations(archive, drawing_part)
            for placed in ET.fromstring(archive.read(drawing_part)).findall("xdr:twoCellAnchor", NS):
                chart = placed.find(".//c:chart", NS)
                if chart is None:
                    continue
                target = drawing_rels[chart.get(f"{{{NS['r']}}}id")]
                holder[target] = sheet.get("name")
                col = int(placed.find("xdr:from/xdr:col", NS).text)
                row = int(placed.find("xdr:from/xdr:row", NS).text)
                anchor[target] = openpyxl.utils.get_column_letter(col + 1) + str(row + 1)
    charts = sorted((n for n in archive.namelist() if n.startswith("xl/charts/chart") and n.endswith(".xml")),
                    key=lambda n: int(n[len("xl/charts/chart"):-4]))
    for name in charts:
        key = "chart" + name[len("xl/charts/chart"):-4]
        root = ET.fromstring(archive.read(name))
        print(f"{key} sheet={holder.get(name, '-')}")
        print(f"{key} anchor={anchor.get(name, '-')}")
        plot = root.find("c:chart/c:plotArea", NS)
        kind = next(e for e in plot if e.tag.endswith("Chart"))
        grouping = kind.find("c:grouping", NS)
        print(f"{key} kind={kind.tag.split('}')[1]}|{grouping.get('val') if grouping is not None else '-'}")
        print(f"{key} title={text_of(root.find('c:chart/c:title', NS))}")
        for i, series in enumerate(kind.findall("c:ser", NS), 1):
            label = series.find("c:tx", NS)
            label = "".join(v.text or "" for v in label.iter(f"{{{NS['c']}}}v")) if label is not None else ""
            cat = series.find("c:cat//c:f", NS)
            val = series.find("c:val//c:f", NS)
            cat = cat.text if cat is not None else "-"
            val = val.text if val is not None else "-"
            print(f"{key} series{i}={label}|{cat}|{val}")
            points = series.findall("c:val//c:numCache/c:pt", NS)
            print(f"{key} values{i}={','.join(p.find('c:v', NS).text for p in points)}")
        for axis, tag in (("cat", "c:catAx"), ("val", "c:valAx")):
            element = plot.find(tag, NS)
            if element is None:
                continue
            fmt = element.find("c:numFmt", NS)
            print(f"{key} axis {axis}={text_of(element.find('c:title', NS))}|"
                  f"{fmt.get('formatCode') if fmt is not None else '-'}")
        legend = root.find("c:chart/c:legend/c:legendPos", NS)
        print(f"{key} legend={legend.get('val') if legend is not None else '-'}")


def main(path):
    book = openpyxl.load_workbook(path)
    values = openpyxl.load_workbook(path, data_only=True)
    for k, sheet in enumerate(book.worksheets, 1):
        print_sheet(sheet, values[sheet.title], "" if k == 1 else f"sheet{k} ")
    print(f"sheets={len(book.worksheets)}")
    print(f"active={book.active.title}")
    with zipfile.ZipFile(path) as archive:
        font = ET.fromstring(archive.read("xl/styles.xml")).find("s:fonts/s:font", NS)
        print(f"default font={font.find('s:name', NS).get('val')}|{font.find('s:sz', NS).get('val')}")
        print_charts(archive, [s.title for s in book.worksheets])


if __name__ == "__main__":
    main(sys.argv[1])
