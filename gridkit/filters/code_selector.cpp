#include "gridkit/filters/code_selector.h"

namespace gridkit {

using namespace rt;

w_report_code_select::w_report_code_select() : w_response("通用选择", {2720, 1500}) {
    open.extend([this] { start(); });
    dw_1.doubleclicked.extend([this](int row, const Text&) {
        if (row > 0) answer(row);
    });
    dw_1.rowfocuschanged.extend([this](int row) {
        if (row == 0) return;
        dw_1.select_row(0, false);
        dw_1.select_row(row, true);
    });
}

void w_report_code_select::start() {
    const Text given = parameter().text();
    const Long amp = pos(given, "&");
    const Text statement = amp > 0 ? left(given, amp - 1) : Text{};
    is_select = amp > 0 ? mid(given, amp + 1) : given;
    Text error;
    const Text syntax = syntax_from_sql(sqlca(), statement, "style(type=grid)", error);
    // An empty list is no answer: the operator is told why there is nothing to choose from.
    if (!error.is_empty()) return dw_1.dberror(error);
    if (!dw_1.create(syntax.str()).is_empty()) return;
    dw_1.set_trans_object(sqlca());
    (void)dw_1.retrieve();
    // A grid made from a statement takes no face or size of its own: it keeps the host's, which is no loss.
    (void)dw_1.modify("datawindow.Font.Face = '宋体'");
    (void)dw_1.modify("datawindow.font.height='-9'");
    dw_1.set_read_only(true);
}

void w_report_code_select::answer(int row) {
    // A column that the result lacks has nothing to answer.
    if (row < 1 || dw_1.describe(is_select + ".id") == "!") return close_with_return("");
    close_with_return(dw_1.item(row, is_select.str()).text());
}

}  // namespace gridkit
