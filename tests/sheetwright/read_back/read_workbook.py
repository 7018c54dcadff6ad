"""Prints what xlrd finds in a workbook, one fact a line, for read_back.cpp. Arguments: the file, the first row."""
import sys

import xlrd


def quoted(text):
    return '"' + text.replace("\\", "\\\\").replace('"', '\\"') + '"'


def rgb(index):
    color = book.colour_map.get(index)
    return color[0] << 16 | color[1] << 8 | color[2] if color else -1


class LongSheet(xlrd.sheet.Sheet):
    """xlrd stops at the 16,384 rows that BIFF5 was made for; our sheets have 65,536 in both versions."""

    def __init__(self, *arguments):
        super().__init__(*arguments)
        self.utter_max_rows = 65536


xlrd.sheet.Sheet = LongSheet
sys.stdout.reconfigure(encoding="utf-8", newline="")
book = xlrd.open_workbook(sys.argv[1], formatting_info=True, logfile=sys.stderr)
for xf in book.xf_list:
    font, fill = book.font_list[xf.font_index], xf.background
    print("format", quoted(book.format_map[xf.format_key].format_str or ""), quoted(font.name), font.height // 20,
          int(font.weight == 700), font.italic, font.underline_type, rgb(font.colour_index),
          rgb(fill.pattern_colour_index) if fill.fill_pattern else -1, xf.alignment.hor_align,
          xf.alignment.vert_align, xf.alignment.text_wrapped, xf.border.left_line_style)
for sheet in book.sheets():
    print("sheet", quoted(sheet.name), sheet.nrows, sheet.ncols)
    for first_row, row_bound, first_column, column_bound in sheet.merged_cells:
        print("merged", first_row, first_column, row_bound - 1, column_bound - 1)
    for column, info in sheet.colinfo_map.items():
        print("width", column, info.width)
    for row, *_ in sheet.horizontal_page_breaks:
        print("break", row)
    for row in range(int(sys.argv[2]), sheet.nrows):
        if row in sheet.rowinfo_map:
            print("height", row, sheet.rowinfo_map[row].height)
        for column, cell in enumerate(sheet.row(row)):
            if cell.ctype == xlrd.XL_CELL_TEXT:
                print("text", row, column, cell.xf_index, quoted(cell.value))
            elif cell.ctype == xlrd.XL_CELL_BLANK:
                print("blank", row, column, cell.xf_index)
            elif cell.ctype != xlrd.XL_CELL_EMPTY:
                print("number", row, column, cell.xf_index, repr(cell.value))
