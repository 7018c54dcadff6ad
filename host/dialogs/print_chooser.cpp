#include "host/dialogs/print_chooser.h"

#include "host/dialogs/file_name.h"
#include "host_interface/grid/printing.h"
#include "host_interface/windows/message_box.h"

namespace host {
namespace {

using namespace rt;

void report_failure(const PrintResult& result) {
    if (result.outcome == PrintOutcome::failed) message_box("打印失败", result.error, Icon::stop);
}

}  // namespace

win_report_choose_ckdj::win_report_choose_ckdj() : w_response("打印预览", {4000, 2500}) {
    if (const auto* request = parameter().get_if<str_print>()) request_ = *request;
    offer(request_.dw_object, request_.name);
    offer(request_.dw_object1, request_.name1);
    offer(request_.dw_object2, request_.name2);
    if (definitions_.empty())
        throw Fault("the print chooser must be opened with a str_print that names a layout");

    open.extend([this] { show_layout(1); });
    ddlb_layout.selectionchanged.extend([this](int number) { show_layout(number); });
}

void win_report_choose_ckdj::offer(const Text& definition, const Text& title) {
    if (is_blank(definition)) return;
    definitions_.push_back(definition);
    ddlb_layout.add_item(is_blank(title) ? definition : title);
}

void win_report_choose_ckdj::show_layout(int number) {
    ddlb_layout.select_item(number);
    dw_preview.set_data_object(definitions_.at(number - 1).str());
    dw_preview.set_trans_object(sqlca());
    const int rows =
        dw_preview.retrieve(request_.retrieve1, request_.retrieve2, request_.retrieve3, request_.retrieve4);
    dw_preview.set_preview(true);

    // A document that has not been saved would print as an empty form.
    st_empty.set_visible(rows == 0);
    cb_print.set_enabled(rows > 0);
    cb_pdf.set_enabled(rows > 0);
}

void win_report_choose_ckdj::print() {
    report_failure(rt::print(dw_preview, ddlb_layout.text()));
}

void win_report_choose_ckdj::save_pdf() {
    const Text title = ddlb_layout.text();
    const auto file =
        ask_file_name("存为 PDF", title + " " + request_.retrieve1.or_empty(), "PDF 文件", "pdf");
    if (file) report_failure(print_to_pdf(dw_preview, file->string(), title));
}

}  // namespace host
