#include "host/desk/column_layouts.h"

#include <vector>

#include "host_interface/database/transaction.h"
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

struct SavedColumn {
    Text name;
    Text heading;
    Text width;
    Text visible;
};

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
        // Each one moved behind all the others leaves them in the saved order, in front of any column that
        // the layout does not list.
        if (is_grid) grid.set_property(column.name.str(), "x", Text{"30000"});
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
