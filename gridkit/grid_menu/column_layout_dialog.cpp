#include "gridkit/grid_menu/column_layout_dialog.h"

#include <string>

#include "gridkit/shared/field_lister.h"
#include "host_interface/host/globals.h"
#include "host_interface/windows/message_box.h"

namespace gridkit {

using namespace rt;

namespace {

constexpr const char* explanation = "自定义自己的列显示、显示名称和宽度方案";
constexpr const char* unread = "未能读出已保存的方案，请按“读取”再读一次";

}  // namespace

w_dw_set::w_dw_set() : Window({.title = "自定义dw", .size = {2505, 1400}, .kind = WindowKind::response}) {
    open.extend([this] { take_grid(); });
    dw_1.clicked.extend([this](int row, const Text&) {
        if (row > 0) dw_1.select_row(row, !dw_1.is_selected(row));
    });
}

void w_dw_set::take_grid() {
    center();
    Grid* grid = parameter().get_if<Grid>();
    if (!grid) {
        message_box("系统错误", "参数传递错误!", Icon::stop);
        return close();
    }
    is_setdw = *grid;
    ls_dataobject = is_setdw->data_object();
    if (ls_dataobject.is_empty()) return;
    read_layout();
}

Long w_dw_set::retrieve() {
    return dw_1.retrieve(host::gs_userid, ls_dataobject);
}

bool w_dw_set::read_layout() {
    // The list's grid has shown the database's words when the read failed.
    layout_read_ = ue_retrieve() >= 0;
    st_1.set_text(layout_read_ ? explanation : unread);
    st_1.set_color(layout_read_ ? window_text_color : rgb(192, 0, 0));
    return layout_read_;
}

void w_dw_set::read_columns() {
    if (!is_setdw) return;
    // The stored layout is read first: columns read into an empty list in its place would be stored beside
    // it.
    if (!layout_read_ && !read_layout()) return;
    if (dw_1.row_count() > 0) is_true = true;
    const Grid& grid = *is_setdw;
    for (const ListedField& column : list_fields(grid, every_column)) {
        int target = 0;
        if (is_true) target = dw_1.find("colname = " + literal(column.name), 1, dw_1.row_count());
        // A column that the stored layout lacks is added, as on a list without rows.
        if (target <= 0) target = dw_1.insert_row().number();
        const GridRow row = dw_1.row(target);
        row.set("czy", host::gs_userid);
        row.set("dwname", ls_dataobject);
        row.set("colname", column.name);
        row.set("coltext", column.heading);
        row.set("colwidth", grid.describe(column.name + ".Width"));
        row.set("colvisible", grid.describe(column.name + ".visible"));
    }
}

void w_dw_set::move_selected(int step) {
    const int rows = dw_1.row_count();
    if (rows == 0) return;
    int selected = 0;
    int count = 0;
    for (int row = 1; row <= rows; ++row) {
        if (dw_1.is_selected(row)) {
            ++count;
            selected = row;
        }
    }
    if (count == 0) return message_box("提示信息", "请选择要移动的行!");
    if (count > 1) return message_box("提示信息", "只能选择单行移动!");
    // One row within its own grid: the move cannot be refused.
    if (step > 0 && selected < rows) (void)dw_1.rows_move(selected + 1, selected + 1, dw_1, selected);
    if (step < 0 && selected > 1) (void)dw_1.rows_move(selected, selected, dw_1, selected - 1);
}

void w_dw_set::save() {
    if (!layout_read_) return message_box("提示", "未能读出已保存的方案，不能保存！", Icon::stop);
    // A refused value has been shown beside its cell.
    if (!dw_1.accept_text()) return;
    // The list replaces what is stored, so that no column is ever stored twice, not even when another desk
    // of the same operator saved the layout meanwhile. Every row is written as new.
    for (int row = 1; row <= dw_1.row_count(); ++row) {
        dw_1.set_item(row, "xh", std::to_string(row));
        dw_1.set_row_status(row, RowStatus::added_modified);
    }
    bool stored = false;
    {
        // The list settles what it wrote, told stored at once or later; the dialog does nothing more.
        const SavedByWindow saving{sqlca(), *this, title() + "：保存列显示方案 " + ls_dataobject, {}};
        UnitOfWork work{sqlca()};
        work.execute("delete from dwset where czy = :czy and dwname = :dw", host::gs_userid, ls_dataobject);
        stored = dw_1.update(work) && work.commit();
    }
    message_box("提示", stored ? Text{"保存成功！"} : with_reason("保存失败！", sqlca().commit_failure()));
}

void w_dw_set::delete_layout() {
    if (!confirm("提示!", "确定要删除此方案吗？")) return;
    bool deleted = false;
    {
        // Told deleted only later, the list reads what is left, as after a deletion told at once.
        const SavedByWindow deleting{sqlca(), *this, title() + "：删除列显示方案 " + ls_dataobject,
                                     [this] { read_layout(); }};
        UnitOfWork work{sqlca()};
        const Result result = work.execute("delete from dwset where czy = :czy and dwname = :dw",
                                           host::gs_userid, ls_dataobject);
        // As the server's SQLCode: a delete that touched no row is no success.
        deleted = result.ok() && result.rows_affected() > 0 && work.commit();
    }
    message_box("提示", deleted ? Text{"删除成功!"} : with_reason("删除失败!", sqlca().commit_failure()));
    read_layout();
}

}  // namespace gridkit
