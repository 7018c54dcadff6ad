#include "gridkit/export_dialog/export_dialog.h"

#include <map>
#include <optional>

#include "common/scope_exit.h"
#include "gridkit/word_export/nvo_dwtoword.h"
#include "host_interface/files/files.h"
#include "host_interface/host/globals.h"
#include "host_interface/objects/registry.h"
#include "host_interface/windows/file_dialog.h"
#include "host_interface/windows/message_box.h"

namespace gridkit {

using namespace rt;

namespace {

/// The grid's file formats by the codes that the type buttons set. Codes are compared exactly.
const std::map<std::string, SaveAsType, std::less<>> other_formats{
    {"TXT", SaveAsType::text}, {"PSR", SaveAsType::report}, {"HTM", SaveAsType::html_table},
    {"XML", SaveAsType::xml},  {"DB", SaveAsType::dbase2},  {"SQL", SaveAsType::sql_insert},
    {"WKS", SaveAsType::wks},
};

/// The ending of a file of that type; the dBASE code is shorter than its files' ending.
std::string extension_of(const Text& type) {
    return type == "DB" ? "dbf" : type.str();
}

/// Offers a file named after the window of the grid, if there is one; the route faults on its absence later.
std::optional<Text> ask_for_file(const Ref<GridControl>& grid, const Text& title, const Text& kind,
                                 const std::string& extension, bool confirm_replace = true) {
    const Text window_title = grid ? grid->window().title() : Text{""};
    const auto file = show(SaveFileDialog{.title = title,
                                          .suggestion = file_name_for(window_title, extension),
                                          .kind = kind,
                                          .extension = extension,
                                          .confirm_replace = confirm_replace});
    if (!file) return std::nullopt;
    return Text{file->string()};
}

/// Why the grid's last save failed, on a line of its own under the message.
Text reason_line(const Grid& grid) {
    const Text& reason = grid.save_as_failure();
    return is_blank(reason) ? Text{""} : "\r\n" + reason;
}

/// The dialog is out of sight while a route runs that shows windows of its own; it comes back however the
/// route ends.
auto out_of_sight(Window& dialog) {
    dialog.set_visible(false);
    return common::ScopeExit{[dialog = Ref<Window>{dialog}] {
        if (dialog) dialog->set_visible(true);
    }};
}

}  // namespace

w_dw_export::w_dw_export()
    : Window({.title = "数据导出", .size = {1920, 780}, .kind = WindowKind::response, .resizable = false}) {
    // Callers outside the dialog may choose the types that no button offers.
    publish_variable("is_type", is_type);
    open.extend([this] {
        if (auto* grid = parameter().get_if<GridControl>()) idw_data = *grid;
        center();
    });
    rb_11.clicked.extend([this] { choose("WKS"); });
    rb_10.clicked.extend([this] { choose("SQL"); });
    rb_7.clicked.extend([this] { choose("XML"); });
    rb_6.clicked.extend([this] { choose("HTM"); });
    rb_5.clicked.extend([this] { choose("PSR"); });
    rb_4.clicked.extend([this] { choose("TXT"); });
    rb_1.clicked.extend([this] { choose("excel"); });
}

void w_dw_export::export_chosen() {
    if (is_blank(is_type)) return message_box("提示", "请选择要导出的数据类型！");
    if (is_type == "word" || is_type == "excel") {
        const auto hidden = out_of_sight(*this);
        trigger(is_type == "word" ? "ue_export_word" : "ue_export_excel");
    } else if (is_type == "pdf1" || is_type == "pdf2") {
        trigger("ue_export_pdf", {is_type == "pdf1" ? 1 : 2});
    } else {
        trigger("export_other", {is_type});
    }
}

void w_dw_export::export_excel() {
    // Every end of the route, a fault's too, returns to the folder that the application started in.
    // A folder that has gone meanwhile leaves the current one, with no one to tell at this point.
    const common::ScopeExit back_to_start_folder{[] { (void)change_directory(host::gs_currentpath); }};

    const std::optional<Text> file =
        ask_for_file(idw_data, "请输入要保存的文件名称", "Excel file", "xls", /*confirm_replace=*/false);
    if (!file) return;
    if (file_exists(*file)) {
        if (is_file_busy(*file)) return message_box("提示", "文件被打开，请先关闭此文件！");
        if (!confirm("提示", "文件已存在是否覆盖？", Answer::no, Icon::information)) return;
        // The workbook takes the file's place only once it is complete, so the old one stays until then.
    }

    GridControl& grid = *idw_data;
    const Text preview = grid.describe("DataWindow.Print.Preview");
    int result = 0;
    {
        const common::ScopeExit put_back{[&] {
            grid.set_properties("DataWindow.Print.Preview='" + preview + "'");
            grid.set_redraw(true);
        }};
        grid.set_properties("DataWindow.Print.Preview='no'");
        result =
            static_cast<int>(call_function("uf_save_dw_as_excel", {grid, *file}).value().whole().or_zero());
    }
    if (result == 1) message_box("提示", "文件导出成功！");
}

void w_dw_export::export_pdf(int ai_type) {
    const std::optional<Text> file = ask_for_file(idw_data, "选择保存文件", "PDF文件", "PDF");
    if (!file) return;
    GridControl& grid = *idw_data;
    if (ai_type != 1) {
        // Asks for the printed form; a grid that knows only that one may refuse and prints it all the same.
        (void)grid.modify("Export.PDF.Method = XSLFOP! ");
        (void)grid.modify("Export.PDF.xslfop.Print='Yes'");
    }
    if (grid.save_as(*file, SaveAsType::pdf, true) == 1) {
        message_box("提示信息", "保存为PDF文件成功！\r\n文件为：" + *file);
    } else {
        message_box("提示信息", "保存为PDF文件失败！" + reason_line(grid));
    }
}

void w_dw_export::export_word() {
    const auto uo_export = create<nvo_dwtoword>("nvo_dwtoword");
    uo_export->uf_datawindow_to_word(*idw_data);
}

void w_dw_export::export_other_format(Text as_type) {
    if (as_type == "DB1" || as_type == "DB2") as_type = "DB";
    const std::optional<Text> file =
        ask_for_file(idw_data, "选择保存文件", as_type + "文件", extension_of(as_type));
    if (!file) return;
    const auto format = other_formats.find(as_type.str());
    if (format == other_formats.end()) return message_box("提示信息", "保存为" + as_type + "文件失败！");
    if (idw_data->save_as(*file, format->second, true) == 1) {
        message_box("提示信息", "保存为" + as_type + "文件成功！\r\n文件为：" + *file);
    } else {
        message_box("提示信息", "保存为" + as_type + "文件失败！" + reason_line(*idw_data));
    }
}

}  // namespace gridkit
