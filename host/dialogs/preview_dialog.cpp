#include "host/dialogs/preview_dialog.h"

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

PreviewDialog::PreviewDialog() : w_response("打印预览", {4000, 2500}) {}

void PreviewDialog::print() {
    report_failure(rt::print(dw_preview, job_title_));
}

void PreviewDialog::save_pdf() {
    const Text name = is_blank(pdf_name_) ? job_title_ : pdf_name_;
    const auto file = ask_file_name("存为 PDF", is_blank(name) ? Text{"打印"} : name, "PDF文件", "pdf");
    if (!file) return;
    // As the exports do, the operator learns where the file went; a failure's words name it and say why.
    const PrintResult result = print_to_pdf(dw_preview, file->string(), job_title_);
    if (result.outcome == PrintOutcome::failed) return message_box("存为 PDF", result.error, Icon::stop);
    message_box("存为 PDF", "已存为 " + file->string(), Icon::information);
}

}  // namespace host
