/*
 * Cuts the stacked body of a grid into pages and tells what is repeated, carried over or split at
 * the cuts. `page_from` finds the room on a page, looks for a forced break and otherwise takes the
 * lowest allowed place, and `paginate` starts each page at the bottom of the last. The three
 * `cut_in_` functions call one another to go down into nested reports, each measuring from its own
 * top. `carried_over` and `printed_parts` read the finished pages through `GridLayout`, so they do
 * not belong inside `paginate`.
 */
#include "platform/grid/layout/pagination.h"

#include <algorithm>

#include "platform/grid/grid_model.h"
#include "platform/grid/layout/band_layout.h"
#include "platform/grid/layout/text_lines.h"

namespace rt {
namespace {

/// nullptr past the end of the body.
const Strip* strip_at(const GridModel& model, int y) {
    // The stretch of one unit finds the strip that covers `y`. On a boundary that is the lower
    // strip, and strips without height are passed over.
    const auto strips = model.layout().body_between(y, y + 1);
    return strips.empty() ? nullptr : &strips.front();
}

bool is_report(const PlacedObject& placed) {
    return placed.object->kind == ObjectKind::report;
}

/// Lines and frames may run on over the edge of a page.
bool may_be_cut(const ReportObject& object) {
    return object.kind == ObjectKind::line || object.kind == ObjectKind::rectangle ||
           object.kind == ObjectKind::round_rectangle;
}

// Each of the three gives the lowest place at or above `limit` where a page may end.

int cut_in_body(const GridModel& model, int limit);

int cut_in_report(const GridModel& report, int limit) {
    const int header = report.layout().header(1).height;
    const int cut = limit > header ? cut_in_body(report, limit - header) : 0;
    // 0 means that the report cannot be cut above `limit`, so that the whole of it has to move. A
    // limit inside its footer gives the end of its body, which leaves the footer for the next
    // page.
    return cut > 0 ? header + cut : 0;
}

int cut_in_band(const GridModel& model, const Strip& strip, int limit) {
    const BandLayout band = lay_out_band(model, strip.band, strip.row);
    // Moving above one object may lead into another beside it.
    for (int before = -1; before != limit;) {
        before = limit;
        for (const PlacedObject& placed : band.objects) {
            // An object that only touches the limit is not cut by it.
            if (limit <= placed.at.y || limit >= placed.bottom() || may_be_cut(*placed.object)) continue;
            const int inside = limit - placed.at.y;
            limit =
                placed.at.y + (is_report(placed) ? cut_in_report(nested_model(model, placed), inside) : 0);
        }
    }
    const auto has_begun = [&](const PlacedObject& placed) {
        return is_report(placed) && placed.at.y < limit;
    };
    // A band may be split only where a nested report has begun above the limit. Otherwise the
    // result is 0, and the caller moves the whole band to the next page.
    return std::ranges::any_of(band.objects, has_begun) ? limit : 0;
}

int cut_in_body(const GridModel& model, int limit) {
    const Strip* strip = strip_at(model, limit);
    // The limit lies at or past the end, so all that is left fits.
    if (!strip) return model.layout().body_height();
    if (const int inside = cut_in_band(model, *strip, limit - strip->top)) return strip->top + inside;

    // Group headers directly above the strip move along with it, so that none is left at the foot
    // of a page without its rows. `first` stops the walk at the start of the body.
    const Strip* const first = model.layout().body().data();
    while (strip != first && strip[-1].band.kind == BandKind::group_header) --strip;
    return strip->top;
}

/// The first place after `top` and up to `limit` where a group or a nested report asks for a new page.
std::optional<int> forced_cut(const GridModel& model, int top, int limit) {
    const Definition& definition = model.definition();
    // Without such an object the bands need not be laid out in the loop, which would be done for
    // each strip of the page.
    const bool reports_ask = std::ranges::any_of(definition.objects, &ReportObject::new_page);
    // From just above `top` to just below `limit`, so that headers without height are among them.
    for (const Strip& strip : model.layout().body_between(top - 1, limit + 1)) {
        // The group that holds row 1 forces nothing. The cut must also lie below `top`: a group
        // that has just been given its page begins at `top` and would otherwise ask for the same
        // break again, and no page would get further.
        if (strip.band.kind == BandKind::group_header && definition.groups[strip.band.level - 1].new_page &&
            strip.row > 1) {
            // The headers of the outer groups that begin with it go along.
            if (const int cut = cut_in_body(model, strip.top); cut > top) return cut;
        }
        if (!reports_ask) continue;
        std::optional<int> highest;
        for (const PlacedObject& placed : lay_out_band(model, strip.band, strip.row).objects) {
            if (!placed.object->new_page) continue;
            // The page breaks at the object itself if a nested report has begun higher in the
            // band; otherwise the whole band goes to the new page.
            const int cut = strip.top + (cut_in_band(model, strip, placed.at.y) > 0 ? placed.at.y : 0);
            // Objects come in drawing order, not by position, so all are compared to find the
            // highest cut.
            if (cut > top && cut <= limit) highest = std::min(cut, highest.value_or(cut));
        }
        if (highest) return highest;
    }
    return std::nullopt;
}

/// Adds the headers from `y` down, and gives where they end.
int add_headers(std::vector<RepeatedHeader>& headers, const GridModel& model, int top, int x, int y) {
    const Strip* strip = strip_at(model, top);
    if (!strip || strip->band.kind == BandKind::summary) return y;

    // A group's header or trailer needs the headers down to its own level; a detail line has level
    // 0 and needs those of all groups.
    const int levels = strip->band.level > 0 ? strip->band.level : std::ssize(model.definition().groups);
    for (int level = 1; level <= levels; ++level) {
        const auto header = model.layout().find({BandKind::group_header, level}, strip->row);
        // A header that ends below the page's top is still to come on the page itself, and so are
        // the ones inside it.
        if (!header || header->bottom() > top) break;
        headers.push_back({&model, {header->band, header->row, y, header->height}, x});
        y += header->height;
    }

    int end = y;
    for (const PlacedObject& placed : lay_out_band(model, strip->band, strip->row).objects) {
        if (!is_report(placed)) continue;
        const GridModel& report = nested_model(model, placed);
        Strip header = report.layout().header(1);
        // The page's top measured inside the body of the nested report. With the page at 200, the
        // strip at 100, the report at 20 and a header of 30, it is 50. At 0 or less the body has
        // not yet begun above the cut, and past its end nothing goes on.
        const int inside = top - strip->top - placed.at.y - header.height;
        if (inside <= 0 || inside >= report.layout().body_height()) continue;
        header.top = y;
        headers.push_back({&report, header, x + placed.at.x});
        // Reports beside each other all start at `y`, so the deepest of them decides the end. The
        // recursion adds the group headers of the nested report below its own header.
        end = std::max(end, add_headers(headers, report, inside, x + placed.at.x, header.bottom()));
    }
    return end;
}

/// The last row that begins above `bottom`; `so_far` when none does after `top`.
int last_row_before(const GridModel& model, int top, int bottom, int so_far) {
    const int side_by_side = model.definition().rows_per_detail;
    for (const Strip& strip : model.layout().body_between(top, bottom)) {
        // Counts a full line, so the number may go beyond the group or the grid; the returns below
        // bring it back.
        if (strip.band.kind == BandKind::detail) so_far = strip.row + side_by_side - 1;
    }
    // The last line of a group may be short.
    const Strip* next = strip_at(model, bottom);
    if (!next) return model.row_count();
    const bool opens_row = next->top == bottom &&
                           (next->band.kind == BandKind::detail || next->band.kind == BandKind::group_header);
    // The next page opens with a new row, so the one before it is the last here, however short its
    // line was.
    if (opens_row) return next->row - 1;
    // With three rows side by side and a group of rows 4 to 8, the line at 7 gives 9. If the page
    // ends before the trailer, whose row is 8, the result is 8.
    return next->band.kind == BandKind::detail ? std::min(so_far, model.row_count())
                                               : std::min(so_far, next->row);
}

Page page_from(const GridModel& model, int top, int first_row) {
    const GridLayout& layout = model.layout();
    const int printable = model.definition().page.printable().height;
    const int row = row_at(model, top);
    // However tall header and footer are, every page gets on with the body.
    int room =
        std::max({printable - layout.header(row).height - layout.footer(row).height, printable / 8, 100});

    const int repeated = repeated_headers(model, top).height;
    // Headers that would take more than half of the room are not repeated: with 1000 units of
    // room, 500 are accepted and 501 are not.
    Page page{.top = top, .repeats_headers = repeated > 0 && repeated <= room / 2};
    if (page.repeats_headers) room -= repeated;

    page.bottom = std::min(top + room, layout.body_height());
    // A forced break comes before the best fit. If neither gives a place below `top`, the strip is
    // taller than the page and is cut through at the full room, so that the page still gets on.
    if (const auto forced = forced_cut(model, top, page.bottom)) {
        page.bottom = *forced;
    } else if (const int cut = cut_in_body(model, page.bottom); cut > top) {
        page.bottom = cut;
    }
    // If no row begins on the page, the last row is `first_row - 1`: the range is empty, and the
    // next page starts with the same first row.
    page.rows = {first_row, last_row_before(model, top, page.bottom, first_row - 1)};
    return page;
}

}  // namespace

std::vector<Page> paginate(const GridModel& model) {
    // The first page is made without a condition, so an empty body still gives one.
    std::vector<Page> pages{page_from(model, 0, 1)};
    while (pages.back().bottom < model.layout().body_height()) {
        pages.push_back(page_from(model, pages.back().bottom, pages.back().rows.last + 1));
    }
    return pages;
}

RepeatedHeaders repeated_headers(const GridModel& model, int top) {
    RepeatedHeaders repeated;
    repeated.height = add_headers(repeated.headers, model, top, 0, 0);
    return repeated;
}

int row_at(const GridModel& model, int top) {
    const Strip* strip = strip_at(model, top);
    // Past the end the answer is row 1, or 0 in a grid without rows.
    return strip ? strip->row : std::min(1, model.row_count());
}

int carried_over(const GridModel& model, int page) {
    const GridLayout& layout = model.layout();
    if (page < 1 || page > layout.page_count()) return 0;
    const Page& printed = layout.page(page);
    int end = printed.top;
    for (const Strip& strip : layout.body_between(printed.top, printed.bottom)) {
        // Strips that belong to earlier rows come first, trailers of their groups included; the
        // first strip of a row that begins here ends the count.
        if (strip.band.kind == BandKind::summary || strip.row >= printed.rows.first) break;
        end = strip.bottom();
    }
    // A strip may run on beyond the page, so only the part that lies on it counts. On a page from
    // 1000 to 1800 whose first new row starts at 1150, the result is 150.
    return std::min(end, printed.bottom) - printed.top;
}

std::vector<PrintedPart> printed_parts(const GridModel& model, int row, const ReportObject& object) {
    const bool shows_text = object.is_field() || object.kind == ObjectKind::text;
    if (!shows_text || object.band.kind != BandKind::detail) return {};
    const GridLayout& layout = model.layout();
    const std::optional<Strip> strip = layout.find(object.band, row);
    const int first_page = layout.page_of(row);
    // The line ends on the page where it begins, so nothing is split; an empty result tells the
    // caller so.
    if (!strip || strip->bottom() <= layout.page(first_page).bottom) return {};

    const BandLayout band = lay_out_band(model, strip->band, {strip->row, first_page});
    const auto placed = std::ranges::find_if(band.objects, [&](const PlacedObject& candidate) {
        return candidate.object == &object && candidate.row == row;
    });
    // The object is not laid out for this row when it is hidden there.
    if (placed == band.objects.end()) return {};
    const Rect area = drawn_area(model.definition(), *placed, *strip);
    const int box_bottom = area.y + area.height;

    const auto pages = layout.pages();
    std::vector<PrintedPart> parts;
    for (int index = first_page - 1; index < std::ssize(pages) && pages[index].top < box_bottom; ++index) {
        const Page& page = pages[index];
        // The box may begin below the cut, as when it was moved to the next page beside a split
        // report.
        if (page.bottom <= area.y) continue;
        // The body stands below the header and the repeated headers. With 200 and 50 of these, a
        // page from 1000 and a box from 900 to 1300, the part has top 250 and, if the page reaches
        // that far, height 300.
        int body = layout.header(row_at(model, page.top)).height;
        if (page.repeats_headers) body += repeated_headers(model, page.top).height;
        const int from = std::max(area.y, page.top);
        parts.push_back({.page = index + 1,
                         .top = body + from - page.top,
                         .height = std::min(box_bottom, page.bottom) - from});
    }
    // One part on the row's own page is the normal case. One part on a later page is still
    // returned, because the text then stands elsewhere than its row begins.
    if (parts.size() == 1 && parts.front().page == first_page) return {};

    // The lines stand where the painter puts them, in pixels; each page shows the body to a pixel past its
    // end.
    const Place place{row, first_page};
    const TextFont font = model.values().font(object, place);
    const Text text = model.values().shown(object, place).text;
    const int top = units_to_pixels(area.y, Axis::y);
    // Both edges are converted and then subtracted, so the box ends on the pixel that its lower
    // edge converts to, which a converted height might miss by rounding.
    const int height = units_to_pixels(box_bottom, Axis::y) - top;
    const int width = units_to_pixels(area.x + area.width, Axis::x) - units_to_pixels(area.x, Axis::x);
    const int pitch = line_pitch(font.pixels);
    const std::vector<PlacedLine> lines = place_lines(text.str(), {width, height}, font, Alignment::left,
                                                      object.auto_height, measure_with(font));

    // The first part to show a line begins with the text, and the last holds the rest.
    const std::string& bytes = text.str();
    std::vector<std::size_t> starts(parts.size(), 0);
    std::size_t part = 0;
    for (std::size_t line = 0; line < lines.size(); ++line) {
        const int line_bottom = top + lines[line].top + pitch;
        // A line that does not fit goes to the next page as a whole and may skip several parts.
        // Lines run downwards, so `part` never goes back, and the last part takes all that remain.
        while (part + 1 < parts.size() &&
               line_bottom > units_to_pixels(pages[parts[part].page - 1].bottom, Axis::y) + 1) {
            ++part;
        }
        // The part with the first line keeps start 0, so bytes before that line's offset are not
        // lost.
        if (parts[part].lines++ == 0 && line > 0) starts[part] = lines[line].offset;
    }
    // Backwards, because each part ends where the next one with lines starts. Ten bytes with
    // starts 0 and 6 become bytes 0 to 5 and 6 to 9. Parts without lines keep an empty text.
    for (std::size_t end = bytes.size(), index = parts.size(); index-- > 0;) {
        if (parts[index].lines == 0) continue;
        parts[index].text = bytes.substr(starts[index], end - starts[index]);
        end = starts[index];
    }
    return parts;
}

}  // namespace rt
