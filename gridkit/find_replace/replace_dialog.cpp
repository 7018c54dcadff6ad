#include "gridkit/find_replace/replace_dialog.h"

#include <optional>
#include <string>

#include "gridkit/find_replace/cell_replace.h"
#include "gridkit/find_replace/find_expression.h"
#include "gridkit/shared/redraw.h"
#include "host_interface/host/windows.h"
#include "host_interface/windows/environment.h"
#include "host_interface/windows/message_box.h"

namespace gridkit {

using namespace rt;

namespace {

Window::Options replace_window() {
    return {.title = "替换", .size = {1870, 780}, .kind = WindowKind::popup, .resizable = false};
}

}  // namespace

w_dw_replace::w_dw_replace() : w_dw_find(replace_window()) {
    // The find dialog's controls, placed for the replacement.
    // clang-format off
    for (const auto& [control, at] : std::initializer_list<std::pair<Control*, Rect>>{
             {&st_1, {133, 48, 370, 76}},       {&ddlb_column, {507, 36, 832, 80}},
             {&st_2, {133, 144, 370, 76}},      {&sle_value, {507, 136, 827, 76}},
             {&cbx_matchcase, {32, 380, 466, 76}}, {&cbx_wholeword, {32, 456, 411, 76}},
             {&gb_1, {503, 360, 859, 148}},     {&rb_up, {521, 412, 274, 76}},
             {&rb_down, {798, 412, 274, 76}},   {&rb_all, {1075, 412, 274, 76}},
             {&cbx_1, {503, 516, 635, 76}},     {&cb_ok, {1390, 32, 434, 92}},
             {&cb_1, {1390, 332, 430, 92}},     {&cb_cancel, {1390, 432, 434, 92}}}) {
        control->set_bounds(at);
    }
    // clang-format on
    for (const auto& [control, order] : std::initializer_list<std::pair<Control*, int>>{
             {&cbx_matchcase, 40}, {&cbx_wholeword, 50}, {&rb_up, 60}, {&cb_cancel, 110}}) {
        control->set_tab_order(order);
    }
    for (Control* match_scope : std::initializer_list<Control*>{&gb_2, &rb_1, &rb_2, &rb_3}) {
        match_scope->set_visible(true);
    }
    open.extend([this] { host::window_center(*this); });
    ue_keyup.extend([this] { enable_replace_buttons(); });
    sle_value.losefocus.extend([this] { enable_replace_buttons(); });
    // Coming back to either text selects all of it, to be typed over.
    for (LineEdit* edit : {&sle_value, &sle_replace}) {
        edit->getfocus.extend(
            [edit] { edit->select_text(1, static_cast<int>(len(edit->text()).or_zero())); });
    }

    publish("wf_cb_replace", &w_dw_replace::wf_cb_replace);
    publish("wf_replace", &w_dw_replace::wf_replace);
}

void w_dw_replace::enable_replace_buttons() {
    const bool searchable = !is_blank(sle_value.text());
    cb_replace.set_enabled(searchable);
    cb_replaceall.set_enabled(searchable);
}

Text w_dw_replace::wf_getitemany(const Grid& adw_toacton, Long al_row, const Text& as_column) const {
    return item_as_text(adw_toacton, static_cast<int>(al_row.or_zero()), as_column);
}

Text w_dw_replace::wf_colstatus(const Grid& adw_toacton, const Text& as_column, Long al_row) const {
    return gridkit::wf_colstatus(adw_toacton, as_column, al_row);
}

Text w_dw_replace::of_replace_all(const Text& as_string1, const Text& as_string2, const Text& as_string3,
                                  Boolean matchcase) {
    return gridkit::of_replace_all(as_string1, as_string2, as_string3, matchcase);
}

int w_dw_replace::wf_replace(Long al_row) {
    if (!idw_active || al_row.is_null() || al_row < 1) return -1;
    Grid& grid = *idw_active;
    const int row = static_cast<int>(al_row.value());
    const Text coltype = grid.describe(is_column + ".ColType");
    const Text edit_style = grid.describe(is_column + ".Edit.Style");
    const Text selected = grid.selected_text();
    const Text searched = sle_value.text();
    const Text replacement = sle_replace.text();
    const bool match_case = cbx_matchcase.is_checked();

    if (left(lower(coltype), 4) != "char") {
        // The replacement is read as the cell reads what the operator types into it, and refused in its
        // words.
        const TypedEntry typed = grid.typed_entry(row, is_column, replacement);
        const bool taken = typed.refusal.is_empty();
        const ValueReplacement value =
            replace_value(coltype, selected, searched, taken ? typed.value.text() : replacement);
        switch (value.verdict) {
            case ValueVerdict::not_a_value_column: return -1;
            case ValueVerdict::unchanged: return 0;
            case ValueVerdict::refused: message_box("替换", value.message); return -2;
            case ValueVerdict::write:
                // A value of the column that the cell refuses all the same, such as 0.001 in a column of
                // cents.
                if (!taken) {
                    message_box("替换", typed.refusal);
                    return -2;
                }
                grid.set_item(row, is_column, value.value);
                return 1;
        }
    }

    // The row must still satisfy the search, which may have changed since the step found it.
    if (wf_find(al_row, al_row) != al_row) return 0;
    const Text stored = grid.item(row, is_column).text();
    const Long start = position_in(stored, searched, match_case);
    // Under an edit mask the selection covers the masked text; compare the stored characters that it covers.
    const Text compared = edit_style == "editmask"
                              ? covered_by_selection(stored, wf_getitemany(grid, al_row, is_column), selected)
                              : selected;
    const bool replaces = match_case ? compared == searched : lower(compared) == lower(searched);
    if (!replaces) return 0;

    const Text changed = rb_3.is_checked() ? of_replace_all(stored, searched, replacement, match_case)
                                           : replaced_part(stored, start, len(searched), replacement);
    // A text that the cell would not take when typed, such as one beyond its limit, is not written either.
    if (const TypedEntry typed = grid.typed_entry(row, is_column, changed); !typed.refusal.is_empty()) {
        message_box("替换", typed.refusal);
        return -2;
    }
    grid.set_item(row, is_column, changed);
    return 1;
}

w_dw_replace::Step w_dw_replace::replace_step() {
    if (refuse_without_direction()) return {-9, true};
    const Long outer_loop_row = loop_row_;
    const Step step = replace_or_pass_over();
    loop_row_ = outer_loop_row;
    return step;
}

w_dw_replace::Step w_dw_replace::replace_or_pass_over() {
    std::optional<Long> first;
    for (;;) {
        il_skiprow -= 1;
        const Long found = trigger("ue_find").value().whole();
        if (found < 0) {
            show({"替换", impossible_search, Icon::exclamation});
            sle_value.set_focus();
            return {-1, true};
        }
        if (found == 0) {
            // Nothing found: the next search starts afresh.
            if (is_allmode == "no" && tell_search_ended({"替换完成", "全部记录已经替换完毕！", "替换"})) {
                il_foundrow = -1;
            }
            is_allmode = "no";
            // A chain that passed over uneditable matches reports its first one.
            return first ? Step{*first} : Step{0, true};
        }

        Grid& grid = *idw_active;
        const int row = static_cast<int>(found.value());
        last_visited_ = found;
        grid.scroll_to_row(row);
        grid.set_row(row);
        grid.set_column(is_column);
        is_searchstate = "ok";
        if (same_name(grid.column_name().str(), is_column.str()) && grid.current_row() == row) {
            const Text searched = sle_value.text();
            const Long start =
                position_in(wf_getitemany(grid, found, is_column), searched, cbx_matchcase.is_checked());
            select_match(grid, start, len(searched));
            focus_grid();
            is_allmode = "no";
            if (wf_colstatus(grid, is_column, found) != "editable") return {first.value_or(found)};
            const int result = wf_replace(found);
            if (rb_3.is_checked()) {
                grid.select_text(1, 255);
            } else {
                select_match(grid, start, len(sle_replace.text()));
            }
            focus_grid();
            if (result > 0) ii_counter += 1;
            return {first ? *first : Long{result}};
        }

        grid.set_row(row);
        is_searchstate = "ok1";
        if (!cbx_1.is_checked()) {
            is_allmode = "no";
            message_box("查找结果", "记录号：" + std::to_string(row) + " 符合条件，但无法编辑!");
            return {first.value_or(found)};
        }
        if (!first) first = found;
        next_in_loop();  // on to the next match, even when the grid would not take this row
    }
}

void w_dw_replace::replace_all() {
    if (refuse_without_direction()) return;
    {
        const BusyPointer busy;
        const auto quiet = redraw_suspended(idw_active);
        // The grid may have closed since the dialog opened; then the first step says so.
        if (idw_active) idw_active->set_column(is_column);
        ii_counter = 0;
        start_loop();
        for (;;) {
            is_allmode = "yes";
            if (replace_step().ends) break;
            next_in_loop();
        }
        end_loop();
        is_allmode = "no";
    }

    if (ii_counter < 1) {
        message_box("替换", not_found_text());
        sle_value.set_focus();
        il_foundrow = -1;
    } else {
        message_box("替换", "替换完成，共替换了 " + std::to_string(ii_counter.or_zero()) + " 条记录。");
        focus_grid();
    }
}

}  // namespace gridkit
