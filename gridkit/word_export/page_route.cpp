/*
 * Walks the report object by object: each object goes through its pages or rows before the next
 * one starts. The constructor gathers the objects and fixes the band heights, `take_margins`
 * settles the offsets, and `draw_all` then passes each object through `draw`, `place` and
 * `height_of` to a `WordDrawing`. Positions start in report units, become pixels, where margins
 * are added, and end in the document's unit through `gd_bfb`. Word's selection decides the page
 * that receives a shape, so it has to be moved before the drawing call; the exporter's
 * `ii_nowpage`, `ii_end` and `is_band` are shared for this.
 */
#include "gridkit/word_export/page_route.h"

#include <algorithm>
#include <ranges>

#include "gridkit/word_export/cell_values.h"
#include "gridkit/word_export/progress_bar.h"
#include "gridkit/word_export/units.h"

namespace gridkit {

using namespace rt;

namespace {

const TextBoxLook page_look{.font_factor = Decimal::from_units(8, 1) + Decimal::from_units(1, 1)};

}  // namespace

// Objects of these bands are visited once per row by `draw_all`; those of other bands once per
// page, or once on the last page for the summary.
bool repeats_per_row(const std::string& band) {
    return band == "detail" || is_group_band(band);
}

PageRoute::PageRoute(nvo_dwtoword& exporter, Grid& grid, DataStore& child, const Setting& setting)
    : exporter_(exporter), grid_(grid), child_(child), setting_(setting) {
    // The order matters: measuring the detail band goes through the list that `list_objects`
    // fills.
    list_objects();
    measure_detail_band();
}

void PageRoute::list_objects() {
    for (const std::string& name : split_at_tabs(ask(grid_, "DataWindow.Objects"))) {
        const Text band = ask(grid_, name + ".band");
        // The background and foreground are let in by name whatever height is reported for them,
        // and an autosizing band may be declared with height 0 and still print.
        const bool shown = ask_long(grid_, "DataWindow." + band.str() + ".height").or_zero() > 0 ||
                           band == "background" || band == "foreground" ||
                           ask(grid_, "DataWindow." + band.str() + ".Height.AutoSize") == "yes";
        if (!shown) continue;
        objects_.push_back(name);
        // Counted apart because such an object takes one progress step per row, as
        // `advance_progress` reckons.
        if (band == "detail" || is_group_band(band.str())) ++repeating_objects_;
    }
}

// For a detail band that grows, replaces the height that `uf_bandsheight` gave by the lowest
// bottom edge among its visible objects. Objects ending at 68 and 104 give 104. Row 1 stands for
// all rows here, so one height serves the whole band.
void PageRoute::measure_detail_band() {
    const bool grows = lowered(ask(grid_, "DataWindow.Detail.Height.AutoSize")) == "yes";
    exporter_.uf_bandsheight(grid_);
    if (!grows || exporter_.is_band.detail == 0) return;
    Long& height = exporter_.is_band.detail_height();
    height = 0;
    for (const std::string& name : objects_) {
        const Text visible = ask(grid_, name + ".Visible");
        const bool hidden = uf_getvisible(grid_, 1, visible) == "0" || visible == "0";
        if (hidden || lowered(ask(grid_, name + ".Band")) != "detail") continue;
        Long bottom;
        if (lowered(ask(grid_, name + ".Height.AutoSize")) == "yes") {
            // A text object has the same content for every row, so it is measured with row 0;
            // other objects need a real row.
            const long row = lowered(ask(grid_, name + ".type")) == "text" ? 0 : 1;
            bottom = whole(Decimal{ask_long(grid_, name + ".Y")} +
                           exporter_.uf_get_columnheight(grid_, row, name, setting_.units));
        } else {
            bottom = ask_long(grid_, name + ".Y") + ask_long(grid_, name + ".height");
        }
        if (height < bottom) height = bottom;
    }
}

// Gives the row whose values a page's computed field shows. `first_rows_[p - 1]` holds the first
// row on page p, or 0 where no row starts, and is built on first use. With {1, 0, 9}, page 3 gives
// row 9 and page 0, while page 2 gives row 8 together with its own number, since the row alone
// would point to another page.
PageRoute::ShownRow PageRoute::row_shown_on(long page) {
    if (first_rows_.empty()) {
        for (long row = 1, rows = grid_.row_count(); row <= rows; ++row) {
            const auto on = static_cast<std::size_t>(page_of(grid_, row));
            // Rows for which `page_of` gives 0 are left out; the subtraction below would otherwise
            // wrap around.
            if (on == 0) continue;
            if (first_rows_.size() < on) first_rows_.resize(on, 0);
            if (first_rows_[on - 1] == 0) first_rows_[on - 1] = row;
        }
    }
    const long index = std::max(page, 1L) - 1;
    if (index < std::ssize(first_rows_) && first_rows_[index] > 0) return {first_rows_[index], 0};
    // The row before the next one to begin a page; the last row for the pages after them all.
    const auto later = first_rows_ | std::views::drop(index);
    const auto next = std::ranges::find_if(later, [](long row) { return row > 0; });
    return {next == later.end() ? grid_.row_count() : *next - 1, page};
}

// The margins are in pixels. They enter every position worked out afterwards, `right_edge`
// included, so they must be set before anything is measured against the page or drawn.
void PageRoute::take_margins(long top_margin, long left_margin, long bottom_margin) {
    setting_.top = top_margin;
    setting_.left = left_margin;
    setting_.bottom = bottom_margin;
}

// The rightmost edge of the objects in the document's unit, left margin included. Without objects
// it is the margin itself. Only a fixed "0" counts as invisible: an object hidden by a condition
// may still show for some row and needs its room.
Decimal PageRoute::right_edge() const {
    Decimal edge = left_of(0);
    for (const std::string& object : objects_) {
        if (ask(grid_, object + ".Visible") == "0") continue;
        Decimal right;
        if (lowered(trim(ask(grid_, object + ".Type"))) == "line") {
            // A line may be drawn from right to left, so the farther of its two ends counts.
            right =
                std::max(left_of(ask_long(grid_, object + ".X1")), left_of(ask_long(grid_, object + ".X2")));
        } else {
            right = left_of(ask_long(grid_, object + ".X")) + width_of(object);
        }
        edge = std::max(edge, right);
    }
    return edge;
}

void PageRoute::draw_all() {
    const auto page_count = [&] { return ask_long(grid_, "evaluate('pagecount()',1)").or_zero(); };
    for (const std::string& object : objects_) {
        const std::string band = lowered(ask(grid_, object + ".Band"));
        long first_page = 1, last_page = page_count();
        exporter_.ii_end = 1;
        if (repeats_per_row(band)) {
            exporter_.ii_end = grid_.row_count();
            // One pass is enough, because the rows themselves lead to their pages:
            // `uf_frontbandheight` brings the selection to the row's page during `place`.
            last_page = 1;
        } else if (band == "summary") {
            first_page = last_page = page_count();
        }
        for (long page = first_page; page <= last_page; ++page) {
            if (page != exporter_.ii_nowpage) exporter_.go_to_page(page);
            for (long row = 1; row <= exporter_.ii_end; ++row) {
                // An object that appears on several pages counts as one step, which keeps the
                // count in line with the total.
                if (page == first_page) advance_progress();
                draw(object, page, row);
            }
        }
    }
}

void PageRoute::advance_progress() {
    ++drawn_;
    // With 10 objects, 4 of them repeating, and 50 rows, the total is 10 - 4 + 50 * 4 = 206 steps.
    const long total =
        static_cast<long>(objects_.size()) - repeating_objects_ + grid_.row_count() * repeating_objects_;
    if (exporter_.uo_jdt)
        exporter_.uo_jdt->show_fraction(static_cast<double>(drawn_) / static_cast<double>(total));
}

Decimal PageRoute::left_of(Long x) const {
    return Decimal{uf_zhuanxiangshu(setting_.units, x, "X") + setting_.left} * gd_bfb;
}

// A length, not a position, so no margin is added as in `left_of`.
Decimal PageRoute::width_of(const std::string& object) const {
    return Decimal{uf_zhuanxiangshu(setting_.units, ask_long(grid_, object + ".WIDTH"), "X")} * gd_bfb;
}

Decimal PageRoute::top_of(Long y, Long band_offset, const std::string& band) const {
    // Margins and the footer's offset are pixels already; only the report's own lengths are converted.
    const Long pixels = band == "footer" ? band_offset + uf_zhuanxiangshu(setting_.units, y, "Y")
                                         : uf_zhuanxiangshu(setting_.units, band_offset + y, "Y");
    return Decimal{pixels + setting_.top} * gd_bfb;
}

// Where the footer begins, in pixels below the top margin, which `top_of` adds back. A page of
// 1100 pixels with a footer of 60 and margins of 40 above and 50 below gives 950, so the footer
// starts at 990 and ends at 1050, on the bottom margin.
Long PageRoute::footer_offset() const {
    const Decimal page_height =
        exporter_.ole_object->application()("activedocument")("pagesetup")("pageheight").value().decimal();
    return whole(page_height / gd_bfb -
                 Decimal{uf_zhuanxiangshu(setting_.units, setting_.footer_height, "y")} -
                 Decimal{setting_.bottom} - Decimal{setting_.top});
}

// Works out the object's box and hands back `band_offset`, which `draw` needs again for the ends
// of a line. It must run before the drawing call, since `uf_frontbandheight` also moves Word's
// selection to the row's page. A repeated header skips that call: its page is already selected,
// and the row would lead back to the group's first page.
ObjectBox PageRoute::place(const std::string& object, const std::string& band, long row, Long& band_offset,
                           const std::optional<Long>& shown_again) {
    if (shown_again) {
        band_offset = *shown_again;
    } else if (band == "footer") {
        band_offset = footer_offset();
    } else if (band == "background" || band == "foreground") {
        band_offset = 0;
    } else if (band == "summary") {
        band_offset = exporter_.uf_frontbandheight(grid_, "summary", grid_.row_count());
    } else {
        band_offset = exporter_.uf_frontbandheight(grid_, band, row);
    }
    ObjectBox box;
    box.x = left_of(ask_long(grid_, object + ".X"));
    box.y = top_of(ask_long(grid_, object + ".Y"), band_offset, band);
    box.width = width_of(object);
    box.height = height_of(object, band, row);
    return box;
}

// An object that reaches the end of its band is cut there. In a band of 80, an object at 60 with
// height 30 would end at 90 and gets 20; one that starts at 90 would get -10 and gets 0. The
// background and foreground do not cut.
Decimal PageRoute::height_of(const std::string& object, const std::string& band, long row) {
    const bool grows = lowered(ask(grid_, object + ".Height.AutoSize")) == "yes";
    const Long y = ask_long(grid_, object + ".y");
    const auto grown = [&] { return exporter_.uf_get_columnheight(grid_, row, object, setting_.units); };
    const Long bottom = grows ? whole(Decimal{y} + grown()) : y + ask_long(grid_, object + ".height");

    Long height;
    const Long band_height = ask_long(grid_, "DataWindow." + band + ".Height");
    if (band != "background" && band != "foreground" && bottom >= band_height) {
        height = band_height - y;
        if (height.or_zero() < 0) height = 0;
    } else {
        height = grows ? whole(grown()) : ask_long(grid_, object + ".HEIGHT");
    }
    // In a detail band that grows, the texts take the height of their contents; pictures and shapes have
    // none.
    if (ask(grid_, "DataWindow.Detail.Height.AutoSize") == "yes" && band == "detail") {
        // This replaces the cut height from above, because the declared band height is no limit
        // for a band that grows. It holds even for texts that do not autosize themselves.
        const Text type = lowered(trim(ask(grid_, object + ".Type")));
        if (type == "text" || type == "column" || type == "compute") height = whole(grown());
    }
    return Decimal{uf_zhuanxiangshu(setting_.units, height, "Y")} * gd_bfb;
}

// Draws a text that the grid splits over pages, one box per part. The part on the row's own page
// keeps the place that `place` found; the others take their top from the part. `style` is a copy
// because its border changes from part to part.
void PageRoute::draw_over_pages(const std::string& object, long row, const ObjectBox& box, ObjectStyle style,
                                const std::vector<PrintedPart>& parts, long row_page) {
    const Decimal body_bottom = Decimal{footer_offset() + setting_.top} * gd_bfb;
    const Text border = style.border;
    for (const PrintedPart& part : parts) {
        exporter_.select_page(part.page);
        ObjectBox piece = box;
        if (part.page != row_page)
            piece.y = Decimal{uf_zhuanxiangshu("0", part.top, "Y") + setting_.top} * gd_bfb;
        // The part ends where the footer begins: with 20 left above the footer, a part of 50 gets
        // 20. A part starting below that line gets 0, not a negative height.
        piece.height = std::min(Decimal{uf_zhuanxiangshu("0", part.height, "Y")} * gd_bfb,
                                std::max(body_bottom - piece.y, Decimal{0}));
        // The text's underline is drawn under its end.
        style.border = border == "4" && &part != &parts.back() ? Text{"0"} : border;
        WordDrawing{*exporter_.ole_object}.text_box(piece, style, part.text, page_look,
                                                    setting_.version == "6",
                                                    printed_lines(grid_, object, row, part.text, piece));
    }
}

// The repeats of group headers, filed under the row that the grid names for each. The table is
// built on the first call and not changed later, so the returned reference stays good. The search
// starts at page 2, as nothing can be repeated on the first.
const std::vector<PageRoute::ShownAgain>& PageRoute::headers_shown_again(long first_row) {
    if (!shown_again_) {
        shown_again_.emplace();
        const long pages = ask_long(grid_, "evaluate('pagecount()',1)").or_zero();
        for (long page = 2; page <= pages; ++page) {
            for (const RepeatedGroupHeader& again : grid_.repeated_group_headers(static_cast<int>(page)))
                (*shown_again_)[again.row].push_back({page, again});
        }
    }
    static const std::vector<ShownAgain> none;
    const auto found = shown_again_->find(first_row);
    return found == shown_again_->end() ? none : found->second;
}

void PageRoute::draw(const std::string& object, long page, long row) {
    const Text visible = ask(grid_, object + ".Visible");
    const bool hidden_for_row = uf_getvisible(grid_, row, visible) == "0";
    if (visible == "0" || hidden_for_row) return;

    const std::string band = lowered(ask(grid_, object + ".Band"));
    const bool prints = prints_for_row(grid_, band, row);
    if (prints) draw(object, band, page, row, std::nullopt);
    // A group's header prints with its first row, and again on each page over which the group goes on, those
    // that its rows run on to included.
    const int level = group_level(band);
    if (!prints || level == 0 || !band.starts_with("header")) return;
    for (const auto& [on_page, again] : headers_shown_again(row)) {
        // One row can begin groups of several levels, and their repeats are filed together; only
        // those of this object's level belong to its band.
        if (again.level != level) continue;
        exporter_.select_page(on_page);
        draw(object, band, on_page, row, repeated_header_offset(grid_, exporter_.is_band, band, again));
    }
}

// Draws one appearance of the object. `place` comes first for all types, even for lines, which
// ignore the box but need the band's offset. A type not named here draws nothing.
void PageRoute::draw(const std::string& object, const std::string& band, long page, long row,
                     const std::optional<Long>& shown_again) {
    Long band_offset;
    ObjectBox box = place(object, band, row, band_offset, shown_again);
    const ObjectStyle style = read_style(grid_, object);
    WordDrawing drawing_{*exporter_.ole_object};

    if (style.type == "text" || style.type == "column" || style.type == "compute") {
        Text text;
        if (style.type == "text") {
            text = label_text(grid_, object);
        } else {
            // A field outside the repeating bands shows the values of its own page.
            const bool per_page = style.type == "compute" && !repeats_per_row(band);
            const ShownRow shown = per_page ? row_shown_on(page) : ShownRow{row, 0};
            text = uf_getvalue(grid_, shown.row, object, shown.page);
        }
        // The parts are asked for detail texts only; an empty list means that the text goes into a
        // single box.
        const auto parts = band == "detail" ? grid_.printed_parts(static_cast<int>(row), object)
                                            : std::vector<PrintedPart>{};
        if (parts.empty()) {
            drawing_.text_box(box, style, text, page_look, setting_.version == "6",
                              printed_lines(grid_, object, row, text, box));
        } else {
            draw_over_pages(object, row, box, style, parts, page_of(grid_, row));
        }
    } else if (style.type == "bitmap") {
        drawing_.picture(box, ask(grid_, object + ".Filename"));
    } else if (style.type == "line") {
        // For a line the box carries two points instead of a size: `x` and `y` are the first end,
        // `width` and `height` the position of the second.
        ObjectBox ends;
        ends.x = left_of(ask_long(grid_, object + ".X1"));
        ends.width = left_of(ask_long(grid_, object + ".X2"));
        ends.y = top_of(ask_long(grid_, object + ".Y1"), band_offset, band);
        ends.height = top_of(ask_long(grid_, object + ".Y2"), band_offset, band);
        drawing_.line(ends, ask(grid_, object + ".Pen.Color"), ask(grid_, object + ".Pen.Style"),
                      style.background);
    } else if (style.type == "ellipse" || style.type == "rectangle" || style.type == "roundrectangle") {
        drawing_.shape(box, style.type, ask(grid_, object + ".Brush.Color"),
                       ask(grid_, object + ".Pen.Color"), ask(grid_, object + ".Pen.Style"));
    } else if (style.type == "report") {
        // One store serves all nested reports in turn, so it gets its report object and this row's
        // data anew before each drawing.
        child_.set_data_object(ask(grid_, object + ".DataObject").str());
        exporter_.uf_report_retrieve(grid_, child_, object, row);
        // The box is already in the document's unit, while `uf_export_report` expects pixels, so
        // `gd_bfb` is divided out again. The margins stay included.
        exporter_.uf_export_report(child_, whole(box.x / gd_bfb).or_zero(), whole(box.y / gd_bfb).or_zero());
    }
}

}  // namespace gridkit
