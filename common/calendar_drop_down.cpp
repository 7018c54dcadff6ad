/*
 * Opens the host's calendar below the current cell of a grid. drop_down_calendar decides by the
 * column's type, packs the cell's value and asks popup_x and popup_y for the position; these sum
 * the offsets of the surrounding containers, the grid's place and the cell's place within the
 * grid. The measurements come as text from the grid's describe. The calendar on show is kept in
 * host::open_calendar, which outlives the call.
 */
#include "common/calendar_drop_down.h"

#include <algorithm>
#include <optional>

#include "host_interface/host/calendar.h"

namespace common {
namespace {

using namespace rt;

// An answer that is not a number gives nullopt, so that cell_bottom can tell a missing measurement
// from a real 0.
std::optional<int> measure(const Grid& grid, const Text& property) {
    const Text answer = grid.describe(property);
    return is_number(answer) ? std::optional{Value{answer}.as<int>()} : std::nullopt;
}

int measure_or_zero(const Grid& grid, const Text& property) {
    return measure(grid, property).value_or(0);
}

/// What the tabs, pages and user objects around a control add to its place.
Rect container_offset(const Control& control) {
    Rect offset;
    // Steps to the parent before adding, so the control's own place is left out and callers add it
    // themselves. The walk ends at the first parent that is not a Control.
    for (const Control* inner = &control; (inner = dynamic_cast<const Control*>(&inner->parent()));) {
        offset.x += inner->bounds().x;
        offset.y += inner->bounds().y;
    }
    return offset;
}

int kept_inside(int start, int extent, int room) {
    constexpr int margin = 4;
    // With start 900, extent 300 and room 1000 only 100 is left, so the popup moves to 1000 - 300
    // - 4 = 696. One larger than the room starts at 1.
    return room - start < extent ? std::max(room - extent - margin, 1) : start;
}

/// Where the cell ends, on whatever the grid stands on.
std::optional<int> cell_bottom(const GridControl& grid, const Text& column) {
    const Text band = grid.describe(column + ".band");
    const auto top = measure(grid, column + ".Y");
    const auto height = measure(grid, column + ".Height");
    if (band == "header") {
        constexpr int gap = 8;
        return grid.bounds().y + top.value_or(0) + height.value_or(0) + gap;
    }
    if (band != "detail") return 0;

    const auto row_height = measure(grid, "DataWindow.Detail.Height");
    if (!top || !height || !row_height) return std::nullopt;
    // With row 5 first on the page and row 7 current, two rows lie above; a header of 100 and rows
    // of 80 put the row's top at 100 + 80 * 2 = 260.
    const int rows_above = grid.current_row() - measure_or_zero(grid, "DataWindow.FirstRowOnPage");
    const int row_top = measure_or_zero(grid, "DataWindow.Header.Height") + *row_height * rows_above;
    return grid.bounds().y + row_top + *top + *height;
}

}  // namespace

bool drop_down_calendar(GridControl& grid) {
    const Text column = grid.column_name();
    const Text type = upper(grid.describe(column + ".ColType"));
    const bool is_date = type == "DATE" && grid.describe(column + ".Edit.Style") == "ddlb";
    if (!is_date && type != "DATETIME") return false;

    // It may lie on another window, of another library even.
    if (host::open_calendar) host::open_calendar->close();

    Window& window = grid.window();
    host::nvo_month_dw cell{
        .iw_parent = window, .idw_datawindow = grid, .ls_colname = column, .bl_isdate = is_date};
    if (is_date) {
        cell.ld_date = grid.current()[column].date();
    } else {
        cell.ld_datetime = grid.current()[column].datetime();
    }
    // The size is needed before the calendar exists, because its position is worked out first.
    constexpr Size size = host::uo_comctl_month_fordw::size;
    host::open_calendar =
        window.open_user_object("uo_comctl_month_fordw", cell, popup_x(grid, column, size.width, &window),
                                popup_y(grid, column, size.height, &window));
    return true;
}

int popup_x(const GridControl& grid, const Text& column, int width, const Window* within) {
    const int scrolled = measure_or_zero(grid, "DataWindow.HorizontalScrollPosition");
    const int x =
        container_offset(grid).x + grid.bounds().x + measure_or_zero(grid, column + ".x") - scrolled;
    return within ? kept_inside(x, width, within->workspace().width) : x;
}

int popup_y(const GridControl& grid, const Text& column, int height, const Window* within) {
    const auto bottom = cell_bottom(grid, column);
    // Returned before the offsets are added and the popup is pushed inside, so that -1 reaches the
    // caller unchanged.
    if (!bottom) return -1;
    const int y = container_offset(grid).y + *bottom;
    return within ? kept_inside(y, height, within->workspace().height) : y;
}

}  // namespace common
