#include "host/dialogs/print_preview.h"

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

w_dw_printpreview::w_dw_printpreview() : w_response("打印预览", {4000, 2500}) {
    Grid* grid = parameter().get_if<Grid>();
    if (!grid) throw Fault("the print preview must be opened with a grid");
    dw_preview.copy_full_state(*grid);
    dw_preview.set_preview(true);
    title_ = grid->data_object().empty() ? Text{"打印预览"} : Text{grid->data_object()};

    const bool has_rows = dw_preview.row_count() > 0;
    const Text pages = dw_preview.describe("evaluate('pagecount()', 1)");
    st_pages.set_text(has_rows
                          ? Text{"共 "} + pages + " 页，" + std::to_string(dw_preview.row_count()) + " 行"
                          : Text{"没有可打印的数据"});
    cb_print.set_enabled(has_rows);
    cb_pdf.set_enabled(has_rows);
}

void w_dw_printpreview::print() {
    report_failure(rt::print(dw_preview, title_));
}

void w_dw_printpreview::save_pdf() {
    if (const auto file = ask_file_name("存为 PDF", title_, "PDF 文件", "pdf"))
        report_failure(print_to_pdf(dw_preview, file->string(), title_));
}

void gf_dw_printpreview_popup(Grid& grid) {
    open_window("w_dw_printpreview", Ref<Object>{grid});
}

}  // namespace host
