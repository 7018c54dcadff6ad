"""Prints what LibreOffice Writer reads of a document, one line for each shape, lengths in points:

    box X Y WIDTH HEIGHT SIZE BOLD FILL LINE TEXT
        (SIZE in points, BOLD 1 or 0, FILL and LINE a colour #rrggbb or "none"; paragraphs joined by "|",
        a manual line break as the character 11)
    line X1 Y1 X2 Y2

A frame that holds a table is no box itself: each cell of the table is one, where the frame's corner and the
widths of the columns and heights of the rows before it put it. The document is given as a flat ODF text that
LibreOffice converted it to."""

import re
import sys
import xml.etree.ElementTree as ET

NS = {
    "office": "urn:oasis:names:tc:opendocument:xmlns:office:1.0",
    "style": "urn:oasis:names:tc:opendocument:xmlns:style:1.0",
    "text": "urn:oasis:names:tc:opendocument:xmlns:text:1.0",
    "draw": "urn:oasis:names:tc:opendocument:xmlns:drawing:1.0",
    "fo": "urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0",
    "table": "urn:oasis:names:tc:opendocument:xmlns:table:1.0",
    "svg": "urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0",
}
UNITS = {"in": 72.0, "cm": 72.0 / 2.54, "mm": 72.0 / 25.4, "pt": 1.0}


def points(length):
    number, unit = re.fullmatch(r"(-?[\d.]+)(in|cm|mm|pt)", length).groups()
    return float(number) * UNITS[unit]


def attribute(element, name):
    if element is None:
        return None
    prefix, local = name.split(":")
    return element.get("{%s}%s" % (NS[prefix], local))


def tag(prefix, local):
    return "{%s}%s" % (NS[prefix], local)


def colour(value):
    return value if value and value.startswith("#") else "none"


def cell_look(properties):
    """The fill and the colour of the lines of a cell."""
    border = attribute(properties, "fo:border") or attribute(properties, "fo:border-top")
    return colour(attribute(properties, "fo:background-color")), colour((border or "none").split()[-1])


def shape_look(properties):
    fill = attribute(properties, "draw:fill-color") if attribute(properties, "draw:fill") != "none" else None
    line = attribute(properties, "svg:stroke-color") if attribute(properties, "draw:stroke") != "none" else None
    return colour(fill), colour(line)


def text_of(element):
    """The text of a paragraph or a span: a manual line break as the character that types it, a run of
    blanks as its blanks."""
    text = element.text or ""
    for child in element:
        if child.tag == tag("text", "line-break"):
            text += "\v"
        elif child.tag == tag("text", "s"):
            text += " " * int(attribute(child, "text:c") or 1)
        else:
            text += text_of(child)
        text += child.tail or ""
    return text


def print_box(element, box, look, fonts):
    size, bold, paragraphs = "0", "0", []
    for paragraph in element.iter(tag("text", "p")):
        paragraphs.append(text_of(paragraph))
        for span in paragraph.iter(tag("text", "span")):
            properties = fonts.get(attribute(span, "text:style-name"))
            if properties is not None and span.text:
                size = attribute(properties, "fo:font-size") or size
                bold = "1" if attribute(properties, "fo:font-weight") == "bold" else "0"
    text = "|".join(paragraphs)
    print("box %.3f %.3f %.3f %.3f %s %s %s %s %s" % (*box, size.rstrip("pt") or "0", bold, *look, text or "-"))


def print_cells(table, x, y, styles):
    def properties(style_name, family):
        return styles[style_name].find("style:%s-properties" % family, NS)

    def length(style_name, family, name, *fallbacks):
        properties_ = properties(style_name, family)
        for each in (name, *fallbacks):
            value = attribute(properties_, each)
            if value:
                return points(value)
        return 0.0

    widths = []
    for column in table.iter(tag("table", "table-column")):
        repeated = int(attribute(column, "table:number-columns-repeated") or 1)
        widths += [length(attribute(column, "table:style-name"), "table-column", "style:column-width")] * repeated
    rows = list(table.iter(tag("table", "table-row")))
    heights = [length(attribute(row, "table:style-name"), "table-row", "style:row-height", "style:min-row-height")
               for row in rows]
    for r, row in enumerate(rows):
        # Every column has a cell in every row: those that a merged cell spans are covered ones.
        cells = [cell for cell in row if cell.tag in (tag("table", "table-cell"), tag("table", "covered-table-cell"))]
        for c, cell in enumerate(cells):
            if cell.tag == tag("table", "table-cell"):
                across = int(attribute(cell, "table:number-columns-spanned") or 1)
                down = int(attribute(cell, "table:number-rows-spanned") or 1)
                box = (x + sum(widths[:c]), y + sum(heights[:r]), sum(widths[c:c + across]),
                       sum(heights[r:r + down]))
                look = cell_look(properties(attribute(cell, "table:style-name"), "table-cell"))
                print_box(cell, box, look, styles["text"])


def main(path):
    root = ET.parse(path).getroot()
    styles = {"text": {}}
    for style in root.iter(tag("style", "style")):
        styles[attribute(style, "style:name")] = style
        properties = style.find("style:text-properties", NS)
        if properties is not None:
            styles["text"][attribute(style, "style:name")] = properties
    for element in root.iter():
        if element.tag in (tag("draw", "custom-shape"), tag("draw", "frame")):
            corner = [points(attribute(element, "svg:" + n)) for n in ("x", "y")]
            tables = list(element.iter(tag("table", "table")))
            if tables:
                for table in tables:
                    print_cells(table, *corner, styles)
                continue
            size = [points(attribute(element, "svg:" + n)) for n in ("width", "height")]
            style = styles.get(attribute(element, "draw:style-name"))
            look = shape_look(style.find("style:graphic-properties", NS) if style is not None else None)
            print_box(element, (*corner, *size), look, styles["text"])
        elif element.tag == tag("draw", "line"):
            ends = [points(attribute(element, "svg:" + n)) for n in ("x1", "y1", "x2", "y2")]
            print("line %.3f %.3f %.3f %.3f" % tuple(ends))


main(sys.argv[1])
