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
    const Grid& source =
        designed.describe("DataWindow.Column.Count") == grid.describe("DataWindow.Column.Count")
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
    std::ranges::stable_sort(placed, {}, [](const Placed& column) {
        return std::pair{column.x, column.shown};
    });
    std::vector<std::string> names;
    for (const Placed& column : placed) names.push_back(column.name);
    return names;
}

/// The columns of a layout that the operator moved: a layout lists the columns in the order of their numbers,
/// as its dialog reads them, and the most that keep that order among themselves stayed where they were. Where
/// that cannot tell which of two moved, as after one step of ↑ or ↓, the later one moved up.
std::vector<bool> moved_columns(const std::vector<int>& numbers) {
    const int n = static_cast<int>(numbers.size());
    // The longest run of columns in the order of their numbers from each column on, and the run's next.
    std::vector<int> longest(n, 1), next(n, -1);
    const auto better = [&](int candidate, int than) {
        return than < 0 || longest[candidate] > longest[than] ||
               (longest[candidate] == longest[than] && numbers[candidate] < numbers[than]);
    };
    for (int i = n - 1; i >= 0; --i) {
        for (int j = i + 1; j < n; ++j) {
            if (numbers[j] > numbers[i] && better(j, next[i])) next[i] = j;
        }
        if (next[i] >= 0) longest[i] = longest[next[i]] + 1;
    }
    int start = -1;
    for (int i = 0; i < n; ++i) {
        if (better(i, start)) start = i;
    }
    std::vector<bool> moved(n, true);
    for (int at = start; at >= 0; at = next[at]) moved[at] = false;
    return moved;
}

/// The order in which the grid shows its columns under the layout: the definition's, with each column that
/// the operator moved in the layout moved no further than it must in the grid. One moved up over columns goes
/// in front of the first of them in the grid; one moved down behind the last; one that stands so already
/// stays.
std::vector<std::string> column_order(const GridControl& grid, const std::vector<SavedColumn>& layout) {
    std::vector<int> numbers;
    for (const SavedColumn& column : layout)
        numbers.push_back(static_cast<int>(whole(grid.describe(column.name + ".ID"))));
    const std::vector<bool> moved = moved_columns(numbers);
    std::vector<std::string> order = designed_order(grid);
    const auto place_of = [&](std::size_t i) { return std::ranges::find(order, layout[i].name.str()); };
    for (std::size_t i = 0; i < layout.size(); ++i) {
        if (!moved[i] || place_of(i) == order.end()) continue;
        // The columns that it went over in the layout, where the grid shows them.
        std::vector<std::ptrdiff_t> over_up, over_down;
        for (std::size_t j = 0; j < layout.size(); ++j) {
            if (j == i || place_of(j) == order.end()) continue;
            const std::ptrdiff_t place = place_of(j) - order.begin();
            if (j > i && numbers[j] < numbers[i]) over_up.push_back(place);
            if (j < i && numbers[j] > numbers[i]) over_down.push_back(place);
        }
        const std::ptrdiff_t now = place_of(i) - order.begin();
        const bool stands = std::ranges::all_of(over_up, [&](std::ptrdiff_t p) { return now < p; }) &&
                            std::ranges::all_of(over_down, [&](std::ptrdiff_t p) { return now > p; });
        if (stands || (over_up.empty() && over_down.empty())) continue;
        const std::string name = *place_of(i);
        std::string anchor =
            over_up.empty() ? order[std::ranges::max(over_down)] : order[std::ranges::min(over_up)];
        order.erase(place_of(i));
        const auto at = std::ranges::find(order, anchor);
        order.insert(over_up.empty() ? std::next(at) : at, name);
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
        for (const std::string& name : column_order(grid, columns))
            grid.set_property(name, "x", Text{"30000"});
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
