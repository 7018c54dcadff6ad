#include "host_interface/host/windows.h"

#include "host_interface/windows/message_box.h"

namespace host {
namespace {

using namespace rt;

constexpr Size list_size{4000, 2000};
constexpr int list_margin = 32;
constexpr int list_top = datawin_toolbar::height + list_margin;

std::vector<datawin_toolbar::Item> list_toolbar() {
    return {{"pics\\wtb_new.bmp", "新增", "ue_insert"}, {"pics\\wtb_del.bmp", "删除", "ue_delete"},
            {"pics\\wtb_save.bmp", "保存", "ue_save"},  {},
            {"arrow-clockwise", "刷新", "ue_retrieve"}, {},
            {"pics\\wtb_exit.bmp", "退出", "ue_close"}};
}

Window::Options with_kind(Window::Options options, WindowKind kind) {
    options.kind = kind;
    return options;
}

/// A grid fills them only once, but another sheet may have added to their tables since.
void read_drop_downs(Grid& grid) {
    const Long columns = to_long(grid.describe("DataWindow.Column.Count"));
    for (int column = 1; column <= columns; ++column) {
        const Ref<Grid> list = grid.child(grid.describe("#" + std::to_string(column) + ".Name").str());
        if (!list) continue;
        list->set_trans_object(sqlca());
        // A list that cannot be read says so; the column then offers nothing to pick.
        list->dberror.replace(show_database_error);
        (void)list->retrieve();
    }
}

}  // namespace

w_public_window::w_public_window(const Options& options, const std::vector<datawin_toolbar::Item>& toolbar)
    : Window(options), dw_button(*this, "dw_button", options.size.width, toolbar) {}

w_response::w_response(const Text& title, Size size)
    : Window({.title = title, .size = size, .kind = WindowKind::response}) {}

w_response::w_response(Options options) : Window(with_kind(std::move(options), WindowKind::response)) {}

w_public_window_new::w_public_window_new(Options options)
    : Window(with_kind(std::move(options), WindowKind::sheet)),
      dw_button(*this, "dw_button", workspace().width, {}) {}

w_center::w_center(Options options) : Window(with_kind(std::move(options), WindowKind::response)) {
    open.extend([this] {
        center();
        // Posted, so that it follows what the descendants' open does.
        post([this] { ue_postopen(); });
    });
}

w_center::w_center(const Text& title, Size size) : w_center(Options{.title = title, .size = size}) {}

w_popup::w_popup(Options options) : Window(with_kind(std::move(options), WindowKind::popup)) {}

w_popup::w_popup(const Text& title, Size size) : w_popup(Options{.title = title, .size = size}) {}

w_base_template_basic::w_base_template_basic(const Text& title, std::string_view definition)
    : Window({.title = title, .size = list_size, .kind = WindowKind::sheet}),
      dw_toolbar(*this, "dw_toolbar", list_size.width, list_toolbar()),
      dw_main(*this, "dw_main",
              {.data_object = definition,
               .at = {list_margin, list_top, list_size.width - 2 * list_margin,
                      list_size.height - list_top - list_margin},
               .stretch = Stretch::both}) {
    // A failed read has shown the database's words through the grid's own handler.
    open.extend([this] { (void)dw_main.retrieve(); });
    closequery.extend([this] { return !may_drop_changes(); });
}

void w_base_template_basic::save() {
    if (dw_main.accept_text() && dw_main.has_changes()) store();
}

void w_base_template_basic::store(const std::function<void()>& after_stored) {
    // The grid settles what it wrote, told stored at once or later.
    const SavedByWindow saving{sqlca(), *this, title() + "：保存", after_stored};
    UnitOfWork work{sqlca()};
    (void)dw_main.update(work);  // a refusal fails the work, which the commit then reports
    message_box("提示", work.commit() ? Text{"数据保存成功！"}
                                      : with_reason("数据保存失败！", sqlca().commit_failure()));
}

void w_base_template_basic::add_row() {
    if (!dw_main.accept_text()) return;
    dw_main.scroll_to_row(dw_main.insert_row().number());
    dw_main.set_column(1);
    dw_main.set_focus();
}

void w_base_template_basic::read_again() {
    if (!may_drop_changes()) return;
    read_drop_downs(dw_main);
    (void)dw_main.retrieve();  // as at opening
}

void w_base_template_basic::leave() {
    if (may_drop_changes()) close();
}

bool w_base_template_basic::may_drop_changes() {
    const bool untouched = dw_main.accept_text() && !dw_main.has_changes();
    if (untouched) return true;
    bring_to_top();  // the question is about this list, which may lie behind another
    return confirm("询问", "数据已修改但尚未保存，要放弃这些修改吗？");
}

}  // namespace host
