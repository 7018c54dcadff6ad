/*
 * Runs a search dialog over one column of a grid. Opening it takes the grid from the window's
 * parameter and fills the column list. A find step goes from wf_cb_find through the ue_find event
 * to find_range, which picks the rows, and on to wf_find, which has the grid search them. Steps
 * share state: ii_findnext tells a continued search from a fresh one, il_rowcur and il_foundrow
 * hold the last result, and is_searchstate decides the closing message. count_hits repeats the
 * same step, with is_allmode at "yes" to hold back the step's own end message.
 */
#include "gridkit/find_replace/find_dialog.h"

#include <string>

#include "common/global_replace.h"
#include "gridkit/find_replace/find_expression.h"
#include "gridkit/shared/field_lister.h"
#include "gridkit/shared/redraw.h"
#include "host_interface/host/windows.h"
#include "host_interface/windows/environment.h"
#include "host_interface/windows/message_box.h"

namespace gridkit {

using namespace rt;

namespace {

Window::Options find_window() {
    return {.title = "查找", .size = {1870, 540}, .kind = WindowKind::popup, .resizable = false};
}

}  // namespace

w_dw_find::w_dw_find() : w_dw_find(find_window()) {}

w_dw_find::w_dw_find(const Options& options) : Window(options) {
    open.extend([this] { take_grid(); });
    // Every key that is released, as the dialog's own event; leaving the text does the same.
    sle_value.keyup.extend([this] { ue_keyup(); });
    sle_value.losefocus.extend([this] { enable_search_buttons(); });
    sle_value.modified.extend([this] {
        enable_search_buttons();
        wf_rb();
    });
    // A new direction, like a new text or column, drops the continuation, so that the next step
    // does not skip a row as if it still followed the old search.
    for (RadioButton* direction : {&rb_all, &rb_down, &rb_up}) direction->clicked.extend([this] { wf_rb(); });
    ddlb_column.selectionchanged.extend([this](int index) {
        // The list counts from 1 and the vector from 0: item 3 takes is_columnname[2]. An index
        // outside the list keeps the column chosen before.
        if (index >= 1 && index <= static_cast<int>(is_columnname.size()))
            is_column = is_columnname[index - 1];
        wf_rb();
    });

    publish("wf_find", &w_dw_find::wf_find);
    publish("wf_rb", &w_dw_find::wf_rb);
}

void w_dw_find::take_grid() {
    host::window_center(*this);
    Grid* grid = parameter().get_if<Grid>();
    // Without a grid the column list stays empty and a later search gives -1.
    if (!grid) return;
    idw_active = *grid;
    idw_active->select_row(0, false);
    // Names and headings must be added in the same order, since the position chosen in the list is
    // the index into is_columnname.
    for (const ListedField& field : list_fields(*idw_active, labelled_columns)) {
        is_columnname.push_back(field.name);
        ddlb_column.add_item(field.heading);
    }
    if (!is_blank(sle_value.text())) {
        sle_value.set_focus();
        cb_ok.set_enabled(true);
    }
    if (!is_columnname.empty()) {
        ddlb_column.select_item(1);
        is_column = is_columnname.front();
    }
    ue_center();
}

Text w_dw_find::wf_buildexpre(const Text& as_column, const Text& as_value) const {
    if (!idw_active) return "!";
    return find_condition(*idw_active, as_column, as_value,
                          {.match_case = cbx_matchcase.is_checked(),
                           .whole_cell = cbx_wholeword.is_checked(),
                           .at_start = rb_1.is_checked()});
}

Text w_dw_find::wf_getitemany(const Grid& adw_toacton, Long al_row, const Text& as_column) const {
    return item_as_text(adw_toacton, static_cast<int>(al_row.or_zero()), as_column);
}

void w_dw_find::wf_strip(Text& as_zarg) {
    as_zarg = without_colon(as_zarg);
}

Text w_dw_find::of_globalreplace(const Text& as_source, const Text& as_old, const Text& as_new,
                                 Boolean ab_ignorecase) {
    return common::of_globalreplace(as_source, as_old, as_new, ab_ignorecase);
}

Text w_dw_find::of_globalreplace(const Text& as_source, const Text& as_old, const Text& as_new) {
    return common::of_globalreplace(as_source, as_old, as_new, true);
}

Long w_dw_find::wf_find(Long al_start, Long al_end) {
    if (is_blank(is_column) || is_blank(sle_value.text())) return -1;
    if (al_start.is_null() || al_end.is_null() || al_start < 0 || al_end < 0) return -1;
    const Text condition = wf_buildexpre(is_column, sle_value.text());
    // This test also guards the use of idw_active below, because wf_buildexpre gives "!" when
    // there is no grid.
    if (condition == "!") return -1;
    il_rowcur =
        idw_active->find(condition, static_cast<int>(al_start.value()), static_cast<int>(al_end.value()));
    return il_rowcur;
}

// Clearing ii_findnext makes find_range include its starting row again. The state is reset here
// for rb_all only; for a fresh step up or down find_range resets it itself.
void w_dw_find::wf_rb() {
    if (rb_all.is_checked()) {
        il_rowcur = 0;
        is_searchstate = "bad";
    }
    ii_findnext = 0;
}

Long w_dw_find::find_range() {
    const BusyPointer busy;
    if (!idw_active) return -1;
    Grid& grid = *idw_active;
    // A refused text keeps the cell's stored value, which is what is searched; the grid says why.
    (void)grid.accept_text();
    // Inside a loop the test for a moved row is left out: a row that the grid would not take would
    // look like a move by the operator and restart the search.
    if (loop_row_ > 0) {
        il_rowcur = loop_row_;
    } else {
        // After a hit at row 5, a move to row 2 makes the step fresh, so a search down starts at 2
        // and not at 3.
        if (grid.current_row() != 0) il_rowcur = grid.current_row();
        if (il_rowcur != il_foundrow && il_foundrow != 0) ii_findnext = 0;
    }

    const Long rows = grid.row_count();
    Long end = rows;
    Long start = 0;
    // After a hit at row 5 with il_skiprow at 1, a step down starts at 6. A replace step that has
    // just lowered il_skiprow to 0 starts at 5 again, so the hit on show is the one replaced.
    const bool continuing = ii_findnext == 1 && il_skiprow != 0;
    // A single replace step right after a hit replaces in that row, whatever the direction.
    const bool at_last_hit = ii_findnext == 1 && il_skiprow == 0 && is_allmode == "no" && il_foundrow > 0 &&
                             il_rowcur == il_foundrow;
    if (rb_up.is_checked()) {
        end = 1;
        start = continuing ? il_rowcur - 1 : il_rowcur;
        if (!continuing) is_searchstate = "bad";
    } else if (rb_down.is_checked()) {
        start = continuing ? il_rowcur + 1 : il_rowcur;
        if (!continuing) is_searchstate = "bad";
    } else {
        start = continuing ? il_rowcur + 1 : at_last_hit ? il_rowcur : Long{1};
    }
    ii_findnext = 1;
    il_foundrow = wf_find(start, end);
    // Going down from a hit in the last of 5 rows gives start 6 and end 5; going up from row 1
    // gives start 0. In both cases the rows are used up, so 0 is returned whatever wf_find gave.
    if ((start > end && end == rows) || start < 1) {
        is_searchstate = "ok";
        return 0;
    }
    return il_foundrow;
}

bool w_dw_find::refuse_without_direction() {
    if (has_direction()) return false;
    message_box("提示", "请选择查找方向!");
    return true;
}

void w_dw_find::focus_grid() const {
    // The cast gives null for a null pointer as well as for a grid that is no Control, and then
    // the focus stays where it is.
    if (auto* control = dynamic_cast<Control*>(idw_active.get())) control->set_focus();
}

void w_dw_find::enable_search_buttons() {
    const bool searchable = !is_blank(sle_value.text());
    cb_ok.set_enabled(searchable);
    cb_1.set_enabled(searchable);
}

Text w_dw_find::not_found_text() const {
    return "在“" + ddlb_column.text() + "”中没有找到符合要求的“" + sle_value.text() + "”。";
}

Long w_dw_find::wf_cb_find(Window& win) {
    if (refuse_without_direction()) return -9;

    // find_range reads loop_row_, which the loop below moves past uneditable rows. Restoring it at
    // the end lets a single step leave no loop behind.
    const Long outer_loop_row = loop_row_;
    Long first = 0;
    for (bool first_step = true;; first_step = false) {
        const Long found = win.trigger("ue_find").value().whole();
        if (first_step) first = found;
        if (found > 0) last_visited_ = found;
        bool go_on = false;
        if (found < 0) {
            show({"查找", impossible_search, Icon::exclamation});
            sle_value.set_focus();
        } else if (found == 0) {
            if (is_allmode == "no") tell_search_ended(find_words);
        } else {
            Grid& grid = *idw_active;
            const int row = static_cast<int>(found.value());
            grid.scroll_to_row(row);
            grid.set_column(is_column);
            is_searchstate = "ok";
            // The position is read back because the grid may not have taken the row or the column.
            // Text is selected only in a cell that it did take.
            if (same_name(grid.column_name().str(), is_column.str()) && grid.current_row() == row) {
                const Text cell = wf_getitemany(grid, found, is_column);
                select_match(grid, position_in(cell, sle_value.text(), cbx_matchcase.is_checked()),
                             len(sle_value.text()));
                focus_grid();
                il_skiprow = 1;
                ii_counter += 1;
            } else {
                if (!cbx_1.is_checked()) {
                    if (is_allmode == "no") {
                        message_box("查找结果",
                                    "第" + std::to_string(found.value()) + "条记录符合条件，但无法编辑!");
                    }
                    ii_counter += 1;
                } else {
                    go_on = true;
                }
                grid.set_row(row);
                grid.select_row(row, true);
                is_searchstate = "ok1";
            }
        }
        if (!go_on) break;
        loop_row_ = found;  // the next step goes on after this row even when the grid did not take it
    }
    loop_row_ = outer_loop_row;
    is_allmode = "no";
    // The first result is returned, not the last. If rows 4 and 7 are both passed over and nothing
    // follows, the caller gets 4; count_hits then goes on from last_visited_, which is 7, gets 0
    // and stops.
    return first;
}

void w_dw_find::count_hits() {
    if (refuse_without_direction()) return;
    // Up and down count from the current row, that row included; rb_all counts from row 1.
    wf_rb();
    {
        const BusyPointer busy;
        const auto quiet = redraw_suspended(idw_active);
        // The dialog does not block its opener, which may have closed the grid meanwhile.
        if (idw_active) idw_active->set_column(is_column);
        ii_counter = 0;
        start_loop();
        // next_in_loop runs before the condition is tested, so each further step starts from the
        // row last visited. A result of 0 or less ends the loop.
        for (Long step = 1; step > 0; next_in_loop()) {
            // Set again for each step, because wf_cb_find puts it back to "no" before it returns.
            is_allmode = "yes";
            step = wf_cb_find(*this);
        }
        end_loop();
        is_allmode = "no";
    }

    if (ii_counter >= 1) {
        message_box("查找", "查找完成，共找到了 " + std::to_string(ii_counter.or_zero()) + " 条记录。");
        focus_grid();
    } else {
        tell_search_ended(find_words);
    }
}

bool w_dw_find::tell_search_ended(const EndWords& words) {
    // Two characters are compared so that "ok" and "ok1" both count as a search that had hits.
    if (left(is_searchstate, 2) == "ok") {
        message_box(words.done_title, words.done_text);
        // The last hit that was only highlighted keeps the focus where it is.
        if (right(is_searchstate, 1) != "1") focus_grid();
        return false;
    }
    message_box(words.not_found_title, not_found_text());
    sle_value.set_focus();
    return true;
}

}  // namespace gridkit
