/*
 * Runs a document window in which dw_1 lists the documents, dw_2 holds the lines of the current
 * one and dw_3 carries the line buttons. Button presses are turned into event names and raised
 * with `trigger`, and the constructor ties those events to the methods below. Moving to another
 * row of dw_1 loads its lines and sets what may be edited. A save passes through `ue_presave` and
 * `ue_aftersave` before `store_document` writes both grids together. Two flags link the steps:
 * `lines_unread_` blocks new lines after a failed read, and `saving_to_close_` tells a save that
 * closing asked for it.
 */
#include "ledgerview/document_classes/business_window.h"

#include <array>
#include <string_view>
#include <utility>

#include "common/scope_exit.h"
#include "host_interface/host/structures.h"
#include "host_interface/windows/environment.h"
#include "host_interface/windows/message_box.h"
#include "ledgerview/document_classes/documents.h"

namespace ledgerview {
namespace {

using namespace rt;

constexpr const char* saving = "正在存盘...";

/// The line buttons that follow whether the current document has a number.
constexpr std::array<std::string_view, 5> line_buttons{"button_new", "button_copy", "button_delete",
                                                       "button_find", "button_replace"};

/// Which event a button's name raises.
using Dispatch = std::pair<std::string_view, std::string_view>;

// The same button name means different things on the two bars: "button_new" raises `ue_f_insert`
// here, which starts a document, but `ue_insert` in the table below, which adds a line.
constexpr Dispatch toolbar_events[] = {
    {"button_new", "ue_f_insert"},      {"button_save", "ue_save"},       {"button_copy", "ue_f_copy"},
    {"button_modify", "ue_modify"},     {"button_delete", "ue_f_delete"}, {"button_cancel", "ue_cancel"},
    {"button_retrieve", "ue_retrieve"}, {"button_exit", "ue_close"},      {"button_print", "ue_print"},
    {"button_saveas", "ue_saveas"},
};

constexpr Dispatch line_button_events[] = {
    {"button_new", "ue_insert"},  {"button_copy", "ue_copy"},         {"button_delete", "ue_delete"},
    {"button_find", "ue_f_find"}, {"button_replace", "ue_f_replace"}, {"button_filter", "ue_f_filter"},
    {"button_sort", "ue_f_sort"}, {"button_kucun", "ue_f_kucun"},     {"button_history", "ue_f_history"},
};

// Gives an empty view for a name that the table lacks. Both dispatchers test for that before they
// trigger anything.
template <std::size_t N>
std::string_view event_of(const Dispatch (&table)[N], const Text& button) {
    for (const auto& [name, event] : table) {
        if (button.str() == name) return event;  // the names are exact, case included
    }
    return {};
}

/// Where the three codes of a look-up come from, by the kind of document.
struct CodeSources {
    int kind;
    // True reads the supplier from the current line in dw_2, false from the current document in
    // dw_1.
    bool supplier_on_line;
    const char* supplier_column;
};

// The kinds are numbered alike but read differently: 4 takes `ygys_code` from the line for stock,
// yet `gys_code` for history. Kind 3 has no stock entry, so its stock look-up opens nothing.
constexpr CodeSources stock_kinds[] = {{1, false, "gys_code"}, {2, true, "gys_code"}, {4, true, "ygys_code"}};
constexpr CodeSources history_kinds[] = {{1, false, "gys_code"}, {2, false, "gys_code"},
                                         {6, false, "gys_code"}, {3, true, "gys_code"},
                                         {4, true, "gys_code"},  {5, true, "gys_code"}};

}  // namespace

w_yw_class::w_yw_class()
    : win_main_base({.title = "进货单", .size = {3620, 2234}, .kind = WindowKind::sheet}) {
    dw_2.bring_to_top();
    dw_3.bring_to_top();
    publish_variable("is_yw_name", is_yw_name);
    publish_variable("ii_type", ii_type);
    publish_variable("ii_history", ii_history);

    open.extend([this] { open_list(); });
    closequery.replace([this] { return keep_open(); });
    ue_retrieve.replace([this] { return read_list(); });
    // Also after a retrieve of a descendant's own.
    dw_1.retrieveend.extend([this](int) { list_read(); });
    ue_find.replace([this] {
        // Raised first, so that a descendant can still fill `istr_query` before the query window
        // receives it.
        trigger("ue_prefind");
        open_window("w_query", istr_query);
        return 1L;
    });
    ue_save.replace([this] { return save(); });
    ue_close.replace([this] {
        // `close` raises `closing` but not `closequery`, so the exit button has to ask about
        // unsaved changes itself.
        if (!trigger("closequery").value().as<bool>()) close();
    });
    ue_delete.replace([this] { return delete_line(); });
    ue_insert.replace([this] { return add_line(); });
    ue_copy.replace([this] { return copy_line(); });
    ue_cancel.replace([this] {
        // Emptied here because `show_document` leaves the lines alone when there is no row; a list
        // that comes back empty would otherwise keep the old lines on show.
        dw_2.reset();
        read_list();
    });
    toolbar_buttonpressed.extend([this](const Text& button) {
        dispatch_tool(button);
        return 1;
    });

    dw_1.rowfocuschanged.extend([this](int row) { show_document(row); });
    dw_3.buttonpressed.extend([this](const Text& button) {
        dispatch_line_button(button);
        return 1;
    });
}

// The frame

void w_yw_class::open_list() {
    const BusyPointer busy;
    dw_1.set_trans_object(sqlca());
    dw_2.set_trans_object(sqlca());
    dw_2.of_setbase(true);
    dw_2.of_setfind(true);
    dw_2.of_setfilter(true);
    dw_2.of_setsort(true);
    dw_2.inv_sort->of_setrequestor(dw_2);
    dw_2.inv_filter->of_setrequestor(dw_2);
    dw_2.inv_sort->of_setcolumnheader(true);
    dw_2.inv_sort->of_setcolumndisplaynamestyle(2);
    dw_2.inv_sort->of_setstyle(1);

    // A new document is started for an empty list, not for a failed read, whose result is
    // negative.
    if (read_list() == 0) post("ue_f_insert");
    trigger("ue_open");
    set_toolbar(1, false);
}

long w_yw_class::read_list() {
    return dw_1.retrieve();
}

void w_yw_class::list_read() {
    dw_1.set_protect_old(true);
    dw_2.set_protect_old(true);
    dw_2.set_white_yellow("RGB(255,255,255)", "RGB(255,243,228)");
    dw_2.set_red_blue();
}

void w_yw_class::show_document(int row) {
    if (row <= 0) return;
    // A document with a number gets its lines read and locked against editing; one without a
    // number gets an empty, editable grid. The "button_others" protection goes the opposite way to
    // that of the line buttons.
    const Text number = dw_1.item(row, "yw_code").text();
    const bool numbered = !number.is_null() && !is_blank(number);
    // The grid has told the operator of a read that failed.
    lines_unread_ = numbered && dw_2.retrieve(number) < 0;
    if (!numbered) dw_2.reset();
    for (std::string_view button : line_buttons) dw_3.set_protect(button, numbered);
    dw_2.set_edit_protect(numbered);
    toolbar.set_protect("button_others", !numbered);
}

void w_yw_class::dispatch_tool(const Text& button) {
    const std::string_view event = event_of(toolbar_events, button);
    // Names outside the table go to `press_who` with the document list, whereas the line bar
    // ignores names that it does not know.
    if (event.empty()) return press_who(dw_1, button);
    trigger(event);
}

void w_yw_class::dispatch_line_button(const Text& button) {
    if (const std::string_view event = event_of(line_button_events, button); !event.empty()) trigger(event);
}

// Saving

long w_yw_class::save() {
    if (!dw_1.accept_text() || !dw_2.accept_text()) {
        message_box(saving, "输入不完全，不能存盘!");
        return -1;
    }
    const bool header_complete = dw_1.wf_checkrequirefields();
    const bool lines_complete = dw_2.wf_checkrequirefields();
    if (header_complete && !lines_complete) return -1;
    if (pending_changes(dw_1, dw_2) < 1) return -1;
    if (dw_2.row_count() == 0) return -1;

    const Value stamped = trigger("ue_presave").value();
    // `stamp` gives -1 when there is no current document, which ends the save here, before
    // anything is written.
    if (!(stamped.whole() > 0)) {
        message_box(saving, "存盘失败，请稍后再存!", Icon::stop);
        return -1;
    }
    const Value verdict = trigger("ue_aftersave").value();
    // The verdict has three outcomes: negative stops the save, 0 warns of negative stock and
    // carries on, and a positive one, such as the default 1, passes silently.
    if (verdict.whole() < 0) {
        message_box(saving, "数据输入不完全!", Icon::stop);
        return -1;
    }
    if (verdict.whole() == 0) message_box("库存提示...", "库存出现负数，请检查输入数据是否有错!");

    // The lambda ends the scope of `SavedByWindow` before a message box below waits for the
    // operator.
    const Stored stored = [&] {
        // The grids settle what they wrote, told stored at once or later; a save that the operator asked
        // for when closing then closes the window, as it does when told stored at once.
        const SavedByWindow saving{sqlca(), *this, title() + "：保存 单号 " + shown_number(dw_1),
                                   [this, closes = saving_to_close_] {
                                       // `closes` is a copy made when the save began. `keep_open`
                                       // clears `saving_to_close_` once `ue_save` has returned, so
                                       // an outcome learnt later would read false from the member.
                                       if (closes) close();
                                   }};
        return store_document(dw_1, dw_2);
    }();
    switch (stored) {
        case Stored::yes: message_box(saving, "存盘成功!"); return 1;
        // The grid that the database refused has said so.
        case Stored::refused: return -1;
        case Stored::failed:
            message_box(saving, with_reason("存盘失败，请稍后再存!", sqlca().commit_failure()), Icon::stop);
            return -1;
    }
    return -1;
}

int w_yw_class::stamp() {
    const int current = dw_1.current_row();
    if (current < 1) return -1;
    stamp_lines(dw_2, dw_1.item(current, "yw_code").text());
    return 1;
}

bool w_yw_class::keep_open() {
    // Typing that a grid refuses would be lost as well: it is asked about, while the grid says why at the
    // cell, and a save refuses it.
    const bool lines_taken = dw_2.accept_text();
    // Each result has its own variable so that both grids take their typing; joined by && in one
    // expression, a refusal by the first would skip the second.
    const bool header_taken = dw_1.accept_text();
    if (lines_taken && header_taken && pending_changes(dw_1, dw_2) == 0) return false;
    const Answer answer =
        show({"正在关闭...", "保存所做的改变吗?", Icon::question, Buttons::yes_no_cancel, Answer::cancel});
    if (answer == Answer::yes) {
        saving_to_close_ = true;
        const common::ScopeExit saved{[this] { saving_to_close_ = false; }};
        // Any result but 1 keeps the window open, so a refused or failed save does not lose the
        // changes.
        return trigger("ue_save").value().whole() != 1;
    }
    return answer != Answer::no;
}

// New documents and lines

void w_yw_class::start_document() {
    if (!dw_1.accept_text()) return;
    // Raised while the previous document is still the current row, before the new one takes its
    // place.
    trigger("ue_set_sum");
    // Taken before the insertion, so the new row is not counted. With 11 rows shown and 1 filtered
    // out, the serial starts at 13 and gives the prefix followed by 0000013, moving on to 0000014
    // if that is taken.
    const Text number = next_document_number(dw_1, is_yw_name);
    const int row = dw_1.insert_row().number();
    // The scroll comes before the number is set: `show_document` then finds `yw_code` blank,
    // empties the line grid and unlocks it. With the number already there it would read lines and
    // lock them.
    dw_1.scroll_to_row(row);
    dw_1.set_item(row, 1, number);
    // The number alone is not to count as an unsaved change. `store_document` marks a header that
    // is merely added as changed once its lines have changes.
    dw_1.set_row_status(row, RowStatus::unchanged);
    dw_1.set_focus();
    dw_1.set_column(2);
}

bool w_yw_class::refuse_unread_lines() {
    if (!lines_unread_) return false;
    message_box("提示", "此单据的明细未能读出，不能增加明细！请重新选择此单据。", Icon::stop);
    return true;
}

long w_yw_class::add_line() {
    if (refuse_unread_lines()) return -1;
    if (!dw_2.accept_text()) return 1;
    const int document = dw_1.current_row();
    if (document < 1) return -1;
    const bool had_line = dw_2.current_row() > 0;
    const int row = dw_2.insert_row().number();
    dw_2.scroll_to_row(row);
    // Column 1 holds the line number, continued from the row above: after a line numbered 7 the
    // new one gets 8, and the first line gets 1.
    dw_2.set_item(row, 1, had_line ? line_number(row - 1) + 1 : 1);
    dw_2.set_item(row, "yw_code", dw_1.item(document, "yw_code"));
    // A line that holds nothing but its numbers does not count as a change. `copy_line` omits this
    // step, since its row carries copied values to be saved.
    dw_2.set_row_status(row, RowStatus::unchanged);
    dw_2.scroll_to_row(row);
    dw_2.set_column(2);
    dw_2.set_properties("DataWindow.HorizontalScrollPosition=0");
    dw_2.set_focus();
    return 1;
}

long w_yw_class::copy_line() {
    if (refuse_unread_lines()) return -1;
    if (!dw_2.accept_text()) return 1;
    const int document = dw_1.current_row();
    if (document < 1) return -1;
    // Read before the insertion, which may move the current row.
    const int copied = dw_2.current_row();
    const int row = dw_2.insert_row().number();
    dw_2.scroll_to_row(row);
    if (copied > 0) {
        const int columns = static_cast<int>(to_long(dw_2.describe("DataWindow.Column.Count")).or_zero());
        for (int column = 1; column <= columns; ++column)
            dw_2.set_item(row, column, dw_2.item(copied, column));
        dw_2.set_item(row, 1, line_number(row - 1) + 1);
    } else {
        dw_2.set_item(row, 1, 1);
    }
    dw_2.set_item(row, "yw_code", dw_1.item(document, "yw_code"));
    dw_2.set_focus();
    dw_2.set_column(2);
    return 1;
}

long w_yw_class::delete_line() {
    const int row = dw_2.current_row();
    if (!dw_2.row(row)) return -1;
    if (!confirm("确认删除...", "真的要删除这一行吗?", Answer::yes)) return 1;
    const int rows = dw_2.row_count();
    dw_2.delete_row(row);
    if (row == rows) return 1;
    // Renumbered by position, whatever order the grid shows.
    for (int moved = row; moved <= rows - 1; ++moved) dw_2.set_item(moved, 1, line_number(moved) - 1);
    return 1;
}

void w_yw_class::open_filter() {
    dw_2.inv_filter->of_setstyle(2);
    dw_2.inv_filter->of_setcolumndisplaynamestyle(2);
    dw_2.ctl_filterdlg();
}

// Look-ups

void w_yw_class::look_up(LookUp kind) {
    // The hook runs before `ii_type` or `ii_history` is read, so a descendant can still choose the
    // kind in it.
    trigger(kind == stock ? "ue_pre_f_kucun" : "ue_pre_f_history");
    const int document_kind = kind == stock ? ii_type : ii_history;
    const CodeSources* sources = nullptr;
    for (const CodeSources& each : kind == stock ? std::span<const CodeSources>{stock_kinds}
                                                 : std::span<const CodeSources>{history_kinds}) {
        if (each.kind == document_kind) sources = &each;
    }
    // A kind without an entry, such as the default 0, ends the look-up without a message.
    if (!sources) return;

    host::str_kccx codes;
    const int document = dw_1.current_row();
    if (!dw_1.row(document)) return;
    if (!sources->supplier_on_line) codes.gys_code = dw_1.item(document, sources->supplier_column).text();
    codes.ck_code = dw_1.item(document, "ck_code").text();

    const int line = dw_2.current_row();
    if (!dw_2.row(line)) return;
    // For stock kind 4, `gys_code` is filled from the line's `ygys_code`, while the `ck_code`
    // above came from the document.
    if (sources->supplier_on_line) codes.gys_code = dw_2.item(line, sources->supplier_column).text();
    codes.sp_code = dw_2.item(line, "sp_code").text();

    if (kind == history) codes.history = ii_history;
    open_window(kind == stock ? "w_help_kucun" : "w_help_history", codes);
}

}  // namespace ledgerview
