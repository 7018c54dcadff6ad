/*
 * Turns a grid or a named layout into a print preview. The constructor chooses by the type of the
 * opening parameter: one that carries a grid goes to `show_copy`, which rebuilds the grid in
 * `dw_preview`, adds the titles and copies the rows, while a `str_print` without a grid goes to
 * `show_layout`, which retrieves from the database. Every path ends in `show_outcome`, which alone
 * decides whether printing is enabled.
 */
#include "host/windows/print_preview.h"

#include "host/windows/report_text.h"
#include "host_interface/grid/printing.h"
#include "host_interface/windows/message_box.h"

namespace host {
namespace {

using namespace rt;

std::string grid_width(Long width) {
    // Titles are at least 1000 wide: a null width or 640 gives 1000, and 2500 stays 2500.
    return std::to_string(std::max<std::int64_t>(width.or_zero(), 1000));
}

std::string underline(Long flag) {
    return flag == 1 ? " font.underline=yes" : "";
}

}  // namespace

namespace {

// With all three titles the header grows by 120 + 120 + 84 = 324.
constexpr int title_height = 120;
constexpr int third_title_height = 84;

struct HeaderObject {
    std::string name;
    Long y;
};

std::vector<std::string> object_names(const Grid& grid) {
    std::vector<std::string> names;
    const std::string all = grid.describe("DataWindow.Objects").str();
    for (std::size_t from = 0; from < all.size();) {
        // After the last name `find` gives `npos`, which `min` cuts to the length. "a\tb" yields
        // "a" from 0 to 1 and "b" from 2 to 3; `from` is then 4 and the loop ends.
        const std::size_t end = std::min(all.find('\t', from), all.size());
        names.push_back(all.substr(from, end - from));
        from = end + 1;
    }
    return names;
}

}  // namespace

// Appends the titles to the grid's own syntax, creates the grid anew from it and then moves the
// old header objects below them. Gives an empty text when there is nothing to add, otherwise what
// `create` or `modify` answers. Because the grid is created anew, `show_copy` calls this before it
// copies any rows.
Text add_titles(Grid& grid, const str_printtool& titles) {
    // Where the report's own objects lie: the titles span them and push the header's objects down.
    std::vector<HeaderObject> header;
    Long width = 0;
    for (const std::string& name : object_names(grid)) {
        const Long right = to_long(grid.describe(name + ".x")) + to_long(grid.describe(name + ".width"));
        // The width ends up as the rightmost edge of any object in any band; a null edge counts as
        // 0.
        if (right.or_zero() > width.or_zero()) width = right;
        if (grid.describe(name + ".band") == "header")
            header.push_back({name, to_long(grid.describe(name + ".y"))});
    }

    std::string lines;
    int top = 0;
    // Gives a title its place and moves `top` below it, so it must be called exactly once for each
    // title, from the top down. A blank title takes no room: with only the first and the third,
    // they stand at 0 and 120, and `top` ends at 204.
    const auto place = [&](int height) {
        const std::string at = " band=header x=0 y=" + std::to_string(top) + " width=" + grid_width(width) +
                               " height=" + std::to_string(height);
        top += height;
        return at;
    };
    if (!is_blank(titles.str_title_1)) {
        lines += "text(text=" + report_quoted(titles.str_title_1) + place(title_height) +
                 " alignment=center background.color=16777215 font.height=-14 font.weight=700" +
                 underline(titles.str_underline_1) + ")\n";
    }
    if (!is_blank(titles.str_title_2)) {
        lines += "text(text=" + report_quoted(titles.str_title_2) + place(title_height) +
                 " alignment=center background.color=16777215 font.height=-12 font.weight=700" +
                 underline(titles.str_underline_2) + ")\n";
    }
    if (!is_blank(titles.str_title_3)) {
        // Any value other than 1 and 2 aligns to the right.
        const char* alignment = titles.str_align_3 == 1   ? "left"
                                : titles.str_align_3 == 2 ? "center"
                                                          : "right";
        // Worked out ahead of the branch, so that both forms of the third title take their room
        // through a single call of `place`.
        const std::string where = place(third_title_height) +
                                  " background.color=16777215 alignment=" + alignment +
                                  underline(titles.str_underline_3);
        // This one word is not printed as it stands: it asks for a computed line with the date,
        // the page and the number of pages.
        if (titles.str_title_3 == "todaypage") {
            lines +=
                "compute(expression=\"'日期：' + string(today(), 'yyyy-mm-dd') + '    第 ' + page() + "
                "' 页，共 ' + pagecount() + ' 页'\"" +
                where + ")\n";
        } else {
            lines += "text(text=" + report_quoted(titles.str_title_3) + where + ")\n";
        }
    }
    if (lines.empty()) return {};

    const Long header_height = to_long(grid.describe("DataWindow.Header.Height"));
    if (Text refused = grid.create((grid.describe("DataWindow.Syntax") + "\n" + lines).str());
        !refused.is_empty())
        return refused;
    // A header of 200 under all three titles becomes 524, and an object at 8 moves to 332. The
    // positions were read before the grid was created anew, and the changes go out in one
    // `modify`.
    std::string moves = "DataWindow.Header.Height=" + std::to_string(header_height.or_zero() + top);
    for (const HeaderObject& object : header)
        moves += " " + object.name + ".y=" + std::to_string(object.y.or_zero() + top);
    return grid.modify(moves);
}

PrintPreview::PrintPreview() {
    if (const auto* tool = parameter().get_if<str_printtool>()) {
        // The second title, not the first, names the job in the window's title and in `st_title`.
        job_title_ = tool->str_title_2;
        if (tool->str_dw)
            show_copy(*tool->str_dw, tool);
        else
            show_outcome("没有可打印的数据");
    } else if (const auto* request = parameter().get_if<str_print>()) {
        job_title_ = request->name;
        if (request->dw)
            show_copy(*request->dw, nullptr);
        else
            show_layout(*request);
    } else {
        show_outcome("没有可打印的数据");
    }
    if (!is_blank(job_title_)) set_title("打印预览 - " + job_title_);
    st_title.set_text(job_title_);
}

void PrintPreview::show_copy(const Grid& source, const str_printtool* titles) {
    Text refused = dw_preview.create(source.describe("DataWindow.Syntax").str());
    // Each step runs only while `refused` is empty, so the operator sees the first error. A source
    // that is not a `HostGrid` skips this step.
    if (const auto* decorated = dynamic_cast<const HostGrid*>(&source); decorated && refused.is_empty())
        refused = decorated->plain_rows_for_paper(dw_preview);
    if (refused.is_empty() && titles) refused = add_titles(dw_preview, *titles);
    if (!refused.is_empty()) return show_outcome("无法生成打印格式：" + refused);
    // The preview was made from the source's own syntax, so the copy cannot meet other columns.
    if (source.row_count() > 0) (void)source.rows_copy(1, source.row_count(), dw_preview);
    show_outcome(dw_preview.row_count() > 0 ? Text{} : Text{"没有可打印的数据"});
}

void PrintPreview::show_layout(const str_print& request) {
    if (is_blank(request.dw_object)) return show_outcome("没有可打印的数据");
    // The layout and its connection have to be set before `retrieve` can fill it.
    dw_preview.set_data_object(request.dw_object.str());
    dw_preview.set_trans_object(sqlca());
    const int rows =
        dw_preview.retrieve(request.retrieve1, request.retrieve2, request.retrieve3, request.retrieve4);
    // A positive count can be printed, 0 means no data, and a negative count is shown as a failed
    // read.
    show_outcome(rows > 0 ? Text{} : rows == 0 ? Text{"没有可打印的数据"} : Text{"数据读取失败"});
}

/// `failure` is empty when there is something to print.
void PrintPreview::show_outcome(const Text& failure) {
    // The title and the message take turns: exactly one of them is made visible, and both buttons
    // follow the title.
    const bool printable = failure.is_empty();
    if (printable) dw_preview.set_preview(true);
    st_empty.set_text(failure);
    st_empty.set_visible(!printable);
    st_title.set_visible(printable);
    cb_print.set_enabled(printable);
    cb_pdf.set_enabled(printable);
}

void gf_dw_printpreview_popup(Grid& grid) {
    // A `str_print` with a grid leads the constructor to `show_copy` without titles.
    open_window("win_report_bz", str_print{.dw = grid});
}

}  // namespace host
