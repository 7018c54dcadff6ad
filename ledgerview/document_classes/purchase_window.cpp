/*
 * Builds the purchase document window on its two grids: the header `dw_1` and the lines `dw_2`,
 * tied together by the number in `yw_code`. The shared constructor fills the toolbar and connects
 * events, and the two versions then add their own handlers. Steps reach one another through events
 * raised by name, so a toolbar button, a host command and a descendant can start the same step. A
 * changed line gets its amount in `je`, after which `ue_sum` brings the total into the header's
 * `zje`. Deletions that reach the database go through the functions of `documents.h`, and their
 * result decides what the grids show next.
 */
#include "ledgerview/document_classes/purchase_window.h"

#include <vector>

#include "common/calendar_drop_down.h"
#include "host_interface/host/globals.h"
#include "host_interface/values/display_format.h"
#include "host_interface/windows/environment.h"
#include "host_interface/windows/message_box.h"
#include "ledgerview/document_classes/documents.h"

namespace ledgerview {
namespace {

using namespace rt;

constexpr Size window_size{3653, 2020};

// An entry written as `{}` has a null `caption`, which is what `build_toolbar` tests; an empty
// string there would count as a button. The members only point at text, so entries have to be made
// from literals or other text that outlives the table.
struct Tool {
    std::string_view picture;
    const char* caption;
    std::string_view event;
    const char* tip;
};

/// A tool without a caption is a separator.
const std::vector<Tool>& tools_of(PurchaseVersion version) {
    // Both tables are built once and live as long as the program, so the reference handed out
    // stays valid. Their order is the order on the toolbar.
    static const std::vector<Tool> first{
        {"pics\\wtb_add.bmp", " 新增单", "ue_add", "新增单"},
        {},
        {"pics\\wtb_clear.bmp", "删除单", "ue_deleteall", "删除单"},
        {},
        {"pics\\addrow.bmp", "增明细", "ue_insertdw2", "增明细"},
        {"pics\\wtb_del.bmp", "删明细", "ue_deletedw2", "删明细"},
        {},
        {"pics\\wtb_save.bmp", "保存", "ue_save", "保存"},
        {"pics\\wtb_print.bmp", "打印", "ue_print", "打印"},
        {},
        {"pics\\wtb_find.bmp", "选择单据", "ue_find", "选择单据"},
        {},
        {"pics\\check.bmp", "审核", "ue_sh", "审核"},
        {"pics\\checknot.bmp", "反审核", "ue_fsh", "反审核"},
        {},
        {"pics\\exit.bmp", "关闭", "ue_close", "关闭"},
        {},
    };
    // Some captions differ from the first table for the same event: `ue_deletedw2` is "删除行" here
    // and "删明细" there. Code that addresses a button by its caption therefore fits one version
    // only.
    static const std::vector<Tool> second{
        {"pics\\wtb_add.bmp", " 新单", "ue_add", "新单"},
        {},
        {"pics\\addrow.bmp", "新明细", "ue_insertdw2", "新明细"},
        {},
        {"pics\\wtb_clear.bmp", "删除单", "ue_deleteall", "删除单"},
        {"pics\\wtb_del.bmp", "删除行", "ue_deletedw2", "删除行"},
        {},
        {"pics\\wtb_save.bmp", "保存", "ue_save", "保存"},
        {"pics\\wtb_print.bmp", "打印", "ue_print", "打印"},
        {},
        {"pics\\wtb_find.bmp", "选择单据", "ue_find", "选择单据"},
        {},
        {"pics\\wtb_check.bmp", "入账", "ue_fk", "提示文字：入账"},
        {"pics\\check.bmp", "审核", "ue_sh", "审核"},
        {"pics\\checknot.bmp", "反审核", "ue_fsh", "反审核"},
        {},
        {"pics\\exit.bmp", "关闭", "ue_close", "关闭"},
        {},
    };
    return version == PurchaseVersion::first ? first : second;
}

/// With the reason of a commit that failed, which no grid has told.
void report_failed_deletion() {
    message_box("删除确认...", with_reason("删除失败!", sqlca().commit_failure()), Icon::stop);
}

}  // namespace

PurchaseWindow::PurchaseWindow(PurchaseVersion version)
    : w_public_window({.title = "进货订单", .size = window_size, .kind = WindowKind::sheet}, {}),
      version_(version) {
    dw_button.of_resize(3602, host::datawin_toolbar::height);
    // Each call lifts its control above those before it, so `dw_1`, the last, ends on top.
    for (Control* control : std::vector<Control*>{&dw_2, &dw_time, &dw_3, &dw_4, &dw_5, &st_1111, &dw_1}) {
        control->bring_to_top();
    }
    publish("uf_get_x", &PurchaseWindow::uf_get_x);
    publish("uf_get_y", &PurchaseWindow::uf_get_y);
    // `ii_win` steers insert and delete in the second version, and `is_yw_code` is the number its
    // next header takes; under these names both can be reached from outside the class.
    publish_variable("is_yw_code", is_yw_code);
    publish_variable("ii_win", ii_win);

    dw_button.constructor.extend([this] { build_toolbar(); });
    ue_close.replace([this] { close(); });
    // The window's `ue_sum` is passed on to the line grid's, whose declared handler is
    // `copy_total`, so raising either one updates the header.
    ue_sum.replace([this] { dw_2.trigger("ue_sum"); });

    // The line grid
    dw_2.constructor.extend([this] {
        dw_2.of_setbase(true);
        dw_2.set_white_yellow("RGB(255,255,255)", "RGB(255,243,228)");
    });
    // From the first focus on, the host's insert and delete mean lines.
    dw_2.getfocus.extend([this] { ii_win = dw2; });
    st_1111.constructor.extend([this] {
        st_1111.of_setbarcolor(15726847);
        st_1111.of_register(dw_2, 3);
        st_1111.of_register(dw_3, 4);
    });
    // Goes through the named event instead of calling `drop_down` directly, so that a descendant's
    // script for `ue_dropdown` takes part. Only the answer 1 counts as true.
    dw_1.dropdown.extend([this] { return dw_1.trigger("ue_dropdown").value().whole() == 1; });
}

void PurchaseWindow::build_toolbar() {
    for (const Tool& tool : tools_of(version_)) {
        if (!tool.caption) {
            dw_button.of_add();
        } else {
            dw_button.of_add(tool.picture, tool.caption, tool.event, tool.tip);
        }
    }
    // Makes this window the receiver of the event names given to the buttons above.
    dw_button.igo_event = *this;
}

long PurchaseWindow::uf_get_x(const Text& arg_object, Alignment, int arg_width, Window* iw_parent) {
    return common::popup_x(dw_1, arg_object, arg_width, iw_parent);
}

long PurchaseWindow::uf_get_y(const Text& arg_object, int arg_height, Window* iw_parent) {
    return common::popup_y(dw_1, arg_object, arg_height, iw_parent);
}

bool PurchaseWindow::drop_down() {
    return common::drop_down_calendar(dw_1);
}

// Documents and lines

void PurchaseWindow::delete_document() {
    if (!confirm("删除确认...", "删除单据后，单据无法恢复，真的要删除此单据吗?", Answer::yes)) return;
    // After the deletion is stored, whether told at once or only later; the grids' own steps have taken
    // the document out of them by then.
    const auto after_deleted = [this] { dw_1.insert_row(0); };
    const Stored stored = [&] {
        // The inner function limits the life of `deleting` to the deletion itself. The title takes
        // the document's number now, because the header row is gone once the deletion has run.
        const SavedByWindow deleting{sqlca(), *this, title() + "：删除单据 " + shown_number(dw_1),
                                     after_deleted};
        return ledgerview::delete_document(dw_1, dw_2);
    }();
    // A refusal has been reported by the grid that it concerns; either leaves the document as it was.
    switch (stored) {
        case Stored::yes: after_deleted(); break;
        case Stored::refused: break;
        case Stored::failed: report_failed_deletion(); break;
    }
}

// The first version only takes the row out of the grid, where it stays a pending change until a
// save. The second stores the deletion at once and then brings total and lines up to date.
void PurchaseWindow::delete_line() {
    const int row = dw_2.current_row();
    if (!dw_2.row(row)) return;
    const Text part = dw_2.item(row, "pjbm").text();
    // A line without a part goes without a question.
    if (!part.is_null()) {
        const Text question = "真的要删除，配件编码为" + part + "这一行吗?";
        if (!confirm("删除确认...", question, Answer::yes)) return;
    }
    if (version_ == PurchaseVersion::first) {
        dw_2.delete_row(row);
        return;
    }

    // The window's event is forwarded to the grid's again, so the total is copied twice; the
    // repeat writes the same value.
    const auto follow_total = [this] {
        dw_2.trigger("ue_sum");
        trigger("ue_sum");
    };
    // After the deletion is stored, whether told at once or only later: the total follows the lines, which
    // are then read again for what the database holds.
    const auto after_deleted = [this, row, follow_total] {
        // The captures are copies because this may run after `delete_line` has returned. With row
        // 3 of 5 deleted, the lines are read again and row 3, now the line that followed, is
        // scrolled to. If reading fails, the grid keeps its lines and does not scroll.
        follow_total();
        const int document = dw_1.current_row();
        if (document <= 0) return;
        if (reread_lines(dw_2, dw_1.item(document, "yw_code").text())) dw_2.scroll_to_row(row);
    };
    const Stored stored = [&] {
        const SavedByWindow deleting{sqlca(), *this, title() + "：删除行 " + part.or_empty(), after_deleted};
        return ledgerview::delete_line(dw_2, row);
    }();
    if (stored == Stored::yes) return after_deleted();
    // Needed after a failure too: the line is back in the grid, and the header's total has to
    // count it.
    follow_total();
    if (stored == Stored::failed) report_failed_deletion();
}

// Gives -1 with a beep, and changes no document, while a typed text is not accepted or a change is
// unsaved. Otherwise it puts the old header out of sight and leaves the new row to `ue_f_insert`.
int PurchaseWindow::start_document() {
    // Both results are taken before they are tested; joined in one condition, a refusal by the
    // header would leave the lines' typed text untaken.
    const bool header_taken = dw_1.accept_text();
    const bool lines_taken = dw_2.accept_text();
    if (!header_taken || !lines_taken || pending_changes(dw_1, dw_2) > 0) {
        beep(5);
        return -1;
    }
    // Has to come before `ue_f_insert`, whose handler `new_header` writes `is_yw_code` into the
    // row.
    if (version_ == PurchaseVersion::second) trigger("ue_gettime");
    // The first version's descendant adds the header row; it comes alone into sight, as the second's does.
    put_aside_documents(dw_1);
    trigger("ue_f_insert", {true});
    dw_1.set_focus();
    return 1;
}

// Gives -1 without a current header. A result of 1 does not prove that a line was added, since it
// is also given when the text being typed is not accepted.
int PurchaseWindow::add_line() {
    dw_2.set_read_only(false);
    if (!dw_2.accept_text()) return 1;
    const int document = dw_1.current_row();
    if (document <= 0) return -1;
    const int row = dw_2.insert_row(0).number();
    dw_2.set_row(row);
    // This copy is what ties the line to its document.
    dw_2.set_item(row, "yw_code", dw_1.item(document, "yw_code"));
    // Writing the number would otherwise leave the empty line counted by `pending_changes`, and
    // `start_document` would refuse to go on because of it.
    dw_2.set_row_status(row, RowStatus::unchanged);
    return 1;
}

// Without a current header the total is dropped.
void PurchaseWindow::copy_total() {
    const Decimal total = lines_total(dw_2);
    const int document = dw_1.current_row();
    if (document > 0) dw_1.set_item(document, "zje", total);
}

// The first version

w_jh_class::w_jh_class() : PurchaseWindow(PurchaseVersion::first) {
    open.extend([this] {
        dw_button.of_setenabled("反审核", false);
        dw_button.of_setenabled("审核", false);
    });
    ue_add.extend([this] { enable_document_buttons(); });
    dw_2.itemchanged_user.extend([this](int row, const Text& column, const Text& data) {
        follow_line(row, column, data);
        return EditVerdict::accept;
    });
    dw_2.editchanged.replace(
        [this](int row, const Text& column, const Text& data) { follow_line(row, column, data); });
}

// The texts must match the captions of the first table in `tools_of`. The two approval buttons
// stay off, as they are from opening.
void w_jh_class::enable_document_buttons() {
    dw_button.of_setenabled("删除单", true);
    dw_button.of_setenabled("删明细", true);
    dw_button.of_setenabled("增明细", true);
    dw_button.of_setenabled("保存", true);
    dw_button.of_setenabled("审核", false);
    dw_button.of_setenabled("反审核", false);
}

void w_jh_class::follow_line(int row, const Text& column, const Text& data) {
    (void)dw_2.accept_text();  // inside the item event it stores the text unchecked
    // `je` passes here although `line_amount` gives nothing for it: a typed amount is kept as it
    // is, and only the total follows.
    if (row <= 0 || (column != "je" && column != "sl" && column != "dj")) return;
    // With 2.50 as the other factor, typing 12 gives 2.50 after the first key and 30.00 after the
    // second.
    if (const auto amount = line_amount(dw_2, row, column, data)) dw_2.set_item(row, "je", *amount);
    // Posted, so that the total is worked out after the current event has finished with the line.
    dw_2.post("ue_sum");
}

// The second version

w_jh_class2::w_jh_class2() : PurchaseWindow(PurchaseVersion::second) {
    publish("ldw_child", &w_jh_class2::bind_part_list);
    publish_variable("istr_print", istr_print);
    open.extend([this] {
        const BusyPointer busy;
        // The grids get their transaction before the two hooks below, whose handlers may read
        // through them.
        dw_1.set_trans_object(sqlca());
        dw_2.set_trans_object(sqlca());
        for (GridControl* spare : {&dw_3, &dw_4, &dw_5}) spare->set_trans_object(sqlca());
        trigger("ue_insertdw2", {false});
        trigger("ue_open");
    });
    ue_gettime.extend([this] { take_number(); });
    ue_f_insert.extend([this](bool abswitch) { new_header(abswitch); });
    ue_add.extend([this] { new_document_from_toolbar(); });
    ue_gys.extend([this] { check_supplier(); });
    ue_insert.replace([this] { insert_where_focused(); });
    ue_delete.replace([this] { delete_where_focused(); });
    ue_print.replace([this] { print(); });
    // The host's retrieve and cancel mean nothing here unless a descendant says otherwise.
    ue_retrieve.replace([] {});
    ue_cancel.replace([] {});

    dw_2.itemchanged_user.extend([this](int row, const Text& column, const Text& data) {
        line_changed(row, column, data);
        return EditVerdict::accept;
    });
    // This replaces the grid's own handler, so the usual drop-down search has to be called by hand
    // for the other columns, and only where the grid has one. `pjmc` searches the bound part list
    // instead.
    dw_2.editchanged.replace([this](int row, const Text& column, const Text& data) {
        if (column != "pjmc") {
            if (dw_2.inv_dropdownsearch) dw_2.inv_dropdownsearch->ctl_editchanged(row, column, data);
            return;
        }
        search_part_names(data);
    });
}

// A null list unbinds; `take_pinyin` and `search_part_names` both test for that before they use
// it.
void w_jh_class2::bind_part_list(Grid* list) {
    ldw_child = list ? Ref<Grid>{*list} : Ref<Grid>{};
}

// Fourteen digits, year first and seconds last, so later numbers sort after earlier ones. The
// value changes once a second.
void w_jh_class2::take_number() {
    is_yw_code = format(Value{now()}, "yyyymmddhhmmss");
}

// The order matters: the new row must be current and numbered before `ue_insertdw2` is raised,
// because `add_line` copies the number from the current header. The old lines are cleared first,
// so that the new document starts with its own.
void w_jh_class2::new_header(bool abswitch) {
    put_aside_documents(dw_1);
    const int row = dw_1.insert_row(0).number();
    dw_1.scroll_to_row(row);
    // Written by position: the header definition needs its number in the first column, the one
    // `add_line` reads as `yw_code`.
    dw_1.set_item(row, 1, is_yw_code);
    // A header holding nothing but its number is not a pending change.
    dw_1.set_row_status(row, RowStatus::unchanged);
    given_number_ = is_yw_code;
    dw_2.reset();
    trigger("ue_insertdw2", {abswitch});
}

void w_jh_class2::new_document_from_toolbar() {
    // Yes goes back to the document so that it can be saved; any other answer goes on, and the
    // unsaved changes are given up with the old document.
    if (pending_changes(dw_1, dw_2) > 0 &&
        confirm("询问", "您已经修改或录入新的数据，请先保存单据!", Answer::no)) {
        return;
    }
    // Two documents must not share a number: one that a header already has is taken afresh. A number that a
    // descendant has just set is used as it is.
    if (is_yw_code.is_empty() || is_yw_code == given_number_) trigger("ue_gettime");
    trigger("ue_f_insert", {true});
}

// Without a header row or a name, the database is not asked.
void w_jh_class2::check_supplier() {
    if (dw_1.row_count() == 0) return;
    const Text name = dw_1.item(dw_1.current_row(), "gys").text();
    if (name.is_null() || name.is_empty()) return;
    Long serial = 0;
    sqlca()
        .select("select xh from BA_qxqp_repair_gonghuoshang_info where gys_name = :name", name)
        .into(serial);
    if (serial > 0) open_window("w_basic_gongyingshang_info_list_add", name);
}

void w_jh_class2::insert_where_focused() {
    dw_1.set_read_only(false);
    dw_2.set_read_only(false);
    // Any other value, also the 0 that holds before a grid has had the focus, means the header.
    if (ii_win == dw2) {
        trigger("ue_insertdw2", {true});
    } else {
        trigger("ue_insertdw1");
    }
}

void w_jh_class2::delete_where_focused() {
    switch (ii_win) {
        case dw2: trigger("ue_deletedw2"); break;
        case dw3:
            beep(5);
            trigger("ue_deletedw3");
            break;
        // Takes 0, `dw1`, `dw4` and `dw5` alike. The declared handler deletes the whole document,
        // after asking.
        default: trigger("ue_deletedw1");
    }
}

void w_jh_class2::print() {
    // It runs after the print window has received the request.
    post("ue_preprint");
    open_window("win_report_retrieve", istr_print);
}

// Works out what follows from one changed column and writes it into the same line. This comes
// before the new line is added at the end, which moves the current row.
void w_jh_class2::line_changed(int row, const Text& column, const Text& data) {
    if (row > 0) {
        if (column == "pjbm") {
            fill_from_stock(row, data);
        } else if (column == "pjmc") {
            take_pinyin(row, data);
        } else if (column == "bz") {
            Decimal rate = 0;
            sqlca().select("select rmbhl from fb_bzbm where namez = :name", data).into(rate);
            dw_2.set_item(row, "hl", rate);
        } else if (column == "je") {
            // The typed amount is in the row only once this event has accepted it, so the total
            // has to wait.
            dw_2.post("ue_sum");
        } else if (const auto amount = line_amount(dw_2, row, column, data)) {
            dw_2.set_item(row, "je", *amount);
            dw_2.post("ue_sum");
        }
    }
    // Keeps an empty line ready below: a change in row 3 of 3 adds row 4, while one in row 2 adds
    // nothing.
    if (dw_2.current_row() == dw_2.row_count()) trigger("ue_insertdw2", {true});
}

void w_jh_class2::fill_from_stock(int row, const Text& part) {
    // Of several rows of one part, the first in this order.
    const Result stock = sqlca().select(
        "select pjbm, pjmc, cx, dw, cd, pycode from KWT_qxqp_qipei_KC_kucun_main where pjbm = :part "
        "order by pjbm, cd",
        part);
    // An unknown part leaves the line as typed, including whatever an earlier part filled in.
    if (!stock.found()) return;
    const Record& found = stock.first();
    const Text code = found["pjbm"].text();
    if (code.is_null() || is_blank(code)) return;
    dw_2.set_item(row, "pjmc", found["pjmc"]);
    dw_2.set_item(row, "cd", found["cd"]);
    dw_2.set_item(row, "by_1", found["cx"]);
    dw_2.set_item(row, "dw", found["dw"]);
    // The same column that `take_pinyin` fills when the name is typed instead of the part code.
    dw_2.set_item(row, "by_2", found["pycode"]);
}

// The code comes from the list's current entry if there is one, and from the database procedure
// otherwise.
void w_jh_class2::take_pinyin(int row, const Text& name) {
    // An unbound list counts as one without a current entry.
    if (ldw_child && ldw_child->current_row() >= 1) {
        dw_2.set_item(row, "by_2", ldw_child->item(ldw_child->current_row(), "code"));
        return;
    }
    Text code = "";
    sqlca().select("exec GetPYCode @ChineseString = :name, @py_type = 'pj'", name).into(code);
    dw_2.set_item(row, "by_2", code);
}

void w_jh_class2::search_part_names(const Text& typed) {
    if (!ldw_child || !(host::use_pycode == 1)) return;
    if (!typed.is_null() && !typed.is_empty()) {
        // Picking an entry arrives as an edit with its whole name; the list stays as it is, with the entry.
        if (ldw_child->find("name = " + literal(typed), 1, ldw_child->row_count()) > 0) return;
        // Typing `ab` keeps the entries whose code contains `AB` at any place. A filter that is
        // not taken leaves the list as it was.
        if (ldw_child->set_filter("code like " + literal("%" + upper(typed) + "%"))) ldw_child->filter();
        return;
    }
    // Reached when the text has been emptied: the list goes back to its full length, shortest
    // entries first.
    if (ldw_child->set_sort("lenth A,name A,code A")) ldw_child->sort();
    (void)ldw_child->set_filter("");  // no filter is always taken
    ldw_child->filter();
}

}  // namespace ledgerview
