// Pictures: an OBJ record that anchors one to the cells, and an IMDATA record with its pixels.

#include "sheetwright/workbook/bitmap.h"
#include "sheetwright/workbook/worksheet.h"

namespace sheetwright {
namespace {

constexpr int bitmap_format = 9;

/// A picture's first and last pixel along one axis: a row or column, and how far into it.
struct Extent {
    Index first;
    int first_offset;
    Index last;
    int last_offset;
};

/// Measures `length` pixels from `offset` pixels into the line `first`. The file's offsets are in parts of a
/// line, of which `parts` make a whole one. Nothing when there is no such place among the `line_count` lines.
std::optional<Extent> measure(Index first, int offset, int length, Index line_count, int parts,
                              auto pixels_of) {
    if (first < 0 || first >= line_count || pixels_of(first) == 0) return std::nullopt;
    if (length < 1 || length > largest_picture_side) return std::nullopt;
    if (offset < 0 || offset >= pixels_of(first)) offset = 0;

    int rest = offset + length - 1;
    for (Index last = first; last < line_count; ++last) {
        const int pixels = pixels_of(last);
        if (rest < pixels)
            return Extent{first, offset * parts / pixels_of(first), last, rest * parts / pixels};
        rest -= pixels;
    }
    return std::nullopt;
}

/// 0 when the result cannot be a picture's side.
int scaled(int pixels, double scale) {
    const double size = pixels * scale;
    return size >= 1 && size < largest_picture_side + 1 ? static_cast<int>(size) : 0;
}

/// Both versions get BIFF5's layout, and every picture is object 1 of 1.
Record obj_record(const Extent& across, const Extent& down) {
    constexpr int object_count = 1, picture = 8, object_id = 1, options = 0x0614;
    Record obj{RecordId::obj};
    obj.u32(object_count).u16(picture, object_id, options);
    obj.u16(across.first, across.first_offset, down.first, down.first_offset);
    obj.u16(across.last, across.last_offset, down.last, down.last_offset);
    obj.u16(0).u32(0).u16(0);                       // no macro
    obj.u8(9, 9, 0, 0);                             // white, without a pattern
    obj.u8(8, 0xFF, 1, 0).u16(0);                   // black, without a line or frame
    obj.u32(bitmap_format).u16(0, 0, 0, 1).u32(0);  // no formula; sized by hand
    return obj;
}

Record imdata_record(const Bitmap& bitmap) {
    constexpr int environment = 1, core_header_size = 12, planes = 1, bits_per_pixel = 24;
    Record imdata{RecordId::imdata};
    imdata.u16(bitmap_format, environment).u32(core_header_size + bitmap.pixels.size());
    imdata.u32(core_header_size).u16(bitmap.width, bitmap.height, planes, bits_per_pixel).raw(bitmap.pixels);
    return imdata;
}

}  // namespace

int n_xls_worksheet::of_insert_bitmap(Index row, Index column, const rt::Text& path, int x, int y,
                                      double scale_width, double scale_height) {
    const std::optional<Bitmap> bitmap = of_process_bitmap(path);
    if (!bitmap) return -1;
    const int width = scaled(bitmap->width, scale_width), height = scaled(bitmap->height, scale_height);
    if (of_position_image(column, row, x, y, width, height) != 1) return -1;
    invo_data.of_append(imdata_record(*bitmap));
    return 1;
}

int n_xls_worksheet::of_position_image(Index column, Index row, int x, int y, int width, int height) {
    const auto across =
        measure(column, x, width, sheet_columns, 1024, [this](Index i) { return of_size_col(i); });
    const auto down = measure(row, y, height, sheet_rows, 256, [this](Index i) { return of_size_row(i); });
    if (!across || !down) return -1;
    invo_data.of_append(obj_record(*across, *down));
    return 1;
}

}  // namespace sheetwright
