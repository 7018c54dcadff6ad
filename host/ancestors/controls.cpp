#include "host_interface/host/controls.h"

#include "host_interface/windows/message_box.h"

namespace host {

using namespace rt;

void show_database_error(const Text& error_text) {
    message_box("数据库错误", "数据库操作未能完成：\n" + error_text.or_empty(), Icon::stop);
}

HostGrid::HostGrid(Container& parent, std::string_view name, const Options& options)
    : GridControl(parent, name, options) {
    set_trans_object(sqlca());
    dberror.extend(show_database_error);
}

u_dw::u_dw(Container& parent, std::string_view name, const Options& options)
    : HostGrid(parent, name, options) {
    itemchanged.extend([this](int row, const Text& column, const Text& data) {
        return itemchanged_user(row, column, data);
    });
}

void u_dw::of_setsort(bool on) {
    inv_sort = on ? std::make_unique<n_cst_dwsrv_sort>() : nullptr;
}

void u_dw::of_setfilter(bool on) {
    inv_filter = on ? std::make_unique<n_cst_dwsrv_filter>() : nullptr;
}

void u_dw::of_set_sortbycolumn(bool on) {
    if (on && !sort_by_column_) clicked.extend([this](int, const Text& object) { sort_by_heading(object); });
    sort_by_column_ = on;
}

void u_dw::sort_by_heading(const Text& object) {
    const std::string& name = object.str();
    if (!sort_by_column_ || !inv_sort || !name.ends_with("_t")) return;
    const std::string column = name.substr(0, name.size() - 2);
    if (describe(column + ".Type") != "column") return;
    descending_ = same_name(sorted_column_.str(), column) && !descending_;
    sorted_column_ = column;
    set_sort(column + (descending_ ? " D" : " A"));
    sort();
}

void u_dw::set_white_yellow(const Text& odd, const Text& even) {
    modify("DataWindow.Detail.Color='16777215~tif(mod(getrow(), 2) = 1, " + odd + ", " + even + ")'");
}

uo_dw::uo_dw(Container& parent, std::string_view name, const Options& options)
    : HostGrid(parent, name, options) {
    enter_pressed.extend([this] { return ue_enter(); });
    dropdown.extend([this] { return ue_dropdown(); });
}

}  // namespace host
