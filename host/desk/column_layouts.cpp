#include "host/desk/column_layouts.h"

#include <algorithm>
#include <string>
#include <vector>

#include "host_interface/database/transaction.h"
#include "host_interface/grid/grid.h"
#include "host_interface/host/globals.h"
#include "host_interface/objects/registry.h"
#include "host_interface/windows/message_box.h"
#include "host_interface/windows/window.h"

namespace host {
namespace {

using namespace rt;

constexpr std::string_view layout_dialog = "w_dw_set";

/// The dialog stores what the grid answered; an error marker or an empty answer is no value to set.
bool is_value(const Text& stored) {
    return !stored.is_null() && !is_blank(stored) && stored != "!" && stored != "?";
}

/// What the grid answered as a number; 0 where it answered none.
long whole(const Text& answer) {
    return is_number(answer) ? to_long(answer).or_zero() : 0;
}

struct SavedColumn {
    Text name;
    Text heading;
    Text width;
    Text visible;
};

/// The grid's columns that it shows, left to right as its definition places them, which a window's earlier
/// layout has not moved.
std::vector<std::string> designed_order(const GridControl& grid) {
    DataStore designed{grid.data_object()};
    const Grid& source = designed.describe("DataWindow.Column.Count") == grid.describe("DataWindow.Column.Count")
                             ? static_cast<const Grid&>(designed)
                             : grid;
    struct Placed {
        long x;
        bool shown;
        std::string name;
    };
    std::vector<Placed> placed;
    const long count = whole(source.describe("DataWindow.Column.Count"));
    for (long number = 1; number <= count; ++number) {
        const Text name = source.describe("#" + std::to_string(number) + ".Name");
        const Text x = source.describe(name + ".x");
        if (!is_value(x) || !is_number(x)) continue;
        placed.push_back({whole(x), source.describe(name + ".visible") == "1", name.str()});
    }
    // A hidden column waits at the left edge of the one that follows it.
    std::ranges::stable_sort(placed, {}, [](const Placed& column) { return std::pair{column.x, column.shown}; });
    std::vector<std::string> names;
    for (const Placed& column : placed) names.push_back(column.name);
    return names;
}

/// The columns of a layout that the operator moved: a layout lists the columns in the order of their numbers,
/// as its dialog reads them, and those that keep that order among themselves stayed where they were.
std::vector<bool> moved_columns(const std::vector<int>& numbers) {
    const std::size_t n = numbers.size();
    // The longest run of columns in the order of their numbers, by its length from each column on.
    std::vector<int> longest(n, 1), next(n, -1);
    for (std::size_t i = n; i-- > 0;) {
        for (std::size_t j = i + 1; j < n; ++j) {
            if (numbers[j] > numbers[i] && longest[j] + 1 > longest[i]) {
                longest[i] = longest[j] + 1;
                next[i] = static_cast<int>(j);
            }
        }
    }
    std::vector<bool> moved(n, true);
    if (n == 0) return moved;
    int at = static_cast<int>(std::ranges::max_element(longest) - longest.begin());
    for (; at >= 0; at = next[at]) moved[at] = false;
    return moved;
}

/// The order in which the grid shows its columns under the layout: the definition's, with each column that
/// the operator moved in the layout moved as far in the grid. One moved up goes in front of the first column
/// that stayed below it in the layout; one moved down goes behind the one above it.
std::vector<std::string> column_order(const GridControl& grid, const std::vector<SavedColumn>& layout) {
    std::vector<int> numbers;
    for (const SavedColumn& column : layout) numbers.push_back(static_cast<int>(whole(grid.describe(column.name + ".ID"))));
    const std::vector<bool> moved = moved_columns(numbers);
    std::vector<std::string> order = designed_order(grid);
    std::erase_if(order, [&](const std::string& name) {
        const auto at = std::ranges::find(layout, Text{name}, &SavedColumn::name);
        return at != layout.end() && moved[at - layout.begin()];
    });
    for (std::size_t i = 0; i < layout.size(); ++i) {
        if (!moved[i]) continue;
        const auto place_of = [&](std::size_t j) { return std::ranges::find(order, layout[j].name.str()); };
        std::size_t below = i + 1;
        while (below < layout.size() && moved[below]) ++below;
        std::size_t above = i;
        while (above > 0 && place_of(above - 1) == order.end()) --above;
        std::vector<std::string>::iterator place = order.end();
        if (below < layout.size() && (numbers[below] < numbers[i] || above == 0)) {
            place = place_of(below);
        } else if (above > 0) {
            place = std::next(place_of(above - 1));
        }
        order.insert(place, layout[i].name.str());
    }
    return order;
}

}  // namespace

bool offers_column_layouts() {
    return registry().has_class(layout_dialog);
}

bool apply_column_layout(GridControl& grid) {
    const std::string& definition = grid.data_object();
    if (definition.empty()) return true;
    const Result stored = sqlca().select(
        "select colname, coltext, colwidth, colvisible from dwset where czy = :czy and dwname = :dwname "
        "order by cast(xh as int), id",
        gs_userid, Text{definition});
    if (!stored.ok()) {
        message_box("列显示方案", "无法读取列显示方案：" + stored.error_text(), Icon::exclamation);
        return false;
    }
    std::vector<SavedColumn> columns;
    for (const Record& record : stored) {
        const Text name = trim(record[0].text());
        // A column that the definition has lost since the layout was saved, or one that nothing shows.
        if (is_blank(name) || grid.describe(name + ".type") != "column" ||
            !is_value(grid.describe(name + ".x")))
            continue;
        columns.push_back({name, record[1].text(), trim(record[2].text()), trim(record[3].text())});
    }
    if (columns.empty()) return true;

    const bool is_grid = grid.describe("DataWindow.Processing") == "1";
    for (const SavedColumn& column : columns) {
        if (is_value(column.heading) && grid.describe(column.name + "_t.type") == "text")
            grid.set_property(column.name.str() + "_t", "text", column.heading);
        if (is_value(column.width) && is_number(column.width))
            grid.set_property(column.name.str(), "width", column.width);
        if (column.visible == "0" || column.visible == "1")
            grid.set_property(column.name.str(), "visible", column.visible);
    }
    // Each one moved behind all the others leaves them in that order.
    if (is_grid) {
        for (const std::string& name : column_order(grid, columns)) grid.set_property(name, "x", Text{"30000"});
    }
    return true;
}

void edit_column_layout(GridControl& grid) {
    if (!offers_column_layouts()) return;
    const Ref<GridControl> edited{grid};
    const Any answer = open_window(layout_dialog, Any{grid});
    if (edited && answer.text() == "ok") (void)apply_column_layout(*edited);  // a failed read has been told
}

}  // namespace host
