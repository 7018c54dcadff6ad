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

uo_dw::uo_dw(Container& parent, std::string_view name, const Options& options)
    : HostGrid(parent, name, options) {
    enter_pressed.extend([this] { return ue_enter(); });
    dropdown.extend([this] { return ue_dropdown(); });
}

}  // namespace host
