"""Prints what LibreOffice Writer reads of a document, one line for each shape, lengths in points:

    box X Y WIDTH HEIGHT SIZE BOLD TEXT     (SIZE in points, BOLD 1 or 0; paragraphs joined by "|")
    line X1 Y1 X2 Y2

The document is given as a flat ODF text that LibreOffice converted it to."""

import re
import sys
import xml.etree.ElementTree as ET

NS = {
    "office": "urn:oasis:names:tc:opendocument:xmlns:office:1.0",
    "style": "urn:oasis:names:tc:opendocument:xmlns:style:1.0",
    "text": "urn:oasis:names:tc:opendocument:xmlns:text:1.0",
    "draw": "urn:oasis:names:tc:opendocument:xmlns:drawing:1.0",
    "fo": "urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0",
    "svg": "urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0",
}
UNITS = {"in": 72.0, "cm": 72.0 / 2.54, "mm": 72.0 / 25.4, "pt": 1.0}


def points(length):
    number, unit = re.fullmatch(r"(-?[\d.]+)(in|cm|mm|pt)", length).groups()
    return float(number) * UNITS[unit]


def attribute(element, name):
    prefix, local = name.split(":")
    return element.get("{%s}%s" % (NS[prefix], local))


def main(path):
    root = ET.parse(path).getroot()
    fonts = {}
    for style in root.iter("{%s}style" % NS["style"]):
        properties = style.find("style:text-properties", NS)
        if properties is not None:
            fonts[attribute(style, "style:name")] = properties
    for element in root.iter():
        if element.tag in ("{%s}custom-shape" % NS["draw"], "{%s}frame" % NS["draw"]):
            size, bold, paragraphs = "0", "0", []
            for paragraph in element.iter("{%s}p" % NS["text"]):
                paragraphs.append("".join(paragraph.itertext()))
                for span in paragraph.iter("{%s}span" % NS["text"]):
                    properties = fonts.get(attribute(span, "text:style-name"))
                    if properties is not None and span.text:
                        size = attribute(properties, "fo:font-size") or size
                        bold = "1" if attribute(properties, "fo:font-weight") == "bold" else "0"
            text = "|".join(paragraphs)
            box = [points(attribute(element, "svg:" + n)) for n in ("x", "y", "width", "height")]
            print("box %.3f %.3f %.3f %.3f %s %s %s" % (*box, size.rstrip("pt") or "0", bold, text or "-"))
        elif element.tag == "{%s}line" % NS["draw"]:
            ends = [points(attribute(element, "svg:" + n)) for n in ("x1", "y1", "x2", "y2")]
            print("line %.3f %.3f %.3f %.3f" % tuple(ends))


main(sys.argv[1])
