#pragma once

#include "gridkit/find_replace/find_dialog.h"

namespace gridkit {

/// The find dialog with a replacement: one match at a time in the chosen direction, or every match that is
/// left. It writes the cells of the grid, never the database, and does not block its opener.
class w_dw_replace : public w_dw_find {
public:
    w_dw_replace();

    /// One replace step with its messages: -9 without a direction, -1 for a condition that cannot be built,
    /// 0 when the search has ended, else the row found, or what the cell's replacement gave.
    rt::Long wf_cb_replace() { return replace_step().result; }
    /// Writes the replacement into the cell whose text the step has selected: the SetItem result, 0 when the
    /// cell does not hold what is searched, -1 for a column of another type, -2 after saying that the
    /// replacement does not fit the column.
    int wf_replace(rt::Long al_row);
    rt::Text wf_colstatus(const rt::Grid& adw_toacton, const rt::Text& as_column, rt::Long al_row) const;
    rt::Text wf_getitemany(const rt::Grid& adw_toacton, rt::Long al_row,
                           const rt::Text& as_column) const override;
    static rt::Text of_replace_all(const rt::Text& as_string1, const rt::Text& as_string2,
                                   const rt::Text& as_string3, rt::Boolean matchcase);

    // clang-format off
    rt::Label    st_3         {*this, "st_3", {.text = "替换为(&R):", .at = {133, 248, 370, 76}, .face = "宋体", .font_size = 9}};
    rt::LineEdit sle_replace  {*this, "sle_replace", {.at = {507, 232, 827, 80}, .tab_order = 30, .face = "宋体", .font_size = 9}};
    rt::Button   cb_replace   {*this, "cb_replace", {.text = "替换(&R)", .at = {1390, 132, 434, 92}, .tab_order = 90, .face = "宋体", .font_size = 9, .enabled = false},
                               [this] { wf_cb_replace(); }};
    rt::Button   cb_replaceall{*this, "cb_replaceall", {.text = "全部替换(&A)", .at = {1390, 232, 434, 92}, .tab_order = 100, .face = "宋体", .font_size = 9, .enabled = false},
                               [this] { replace_all(); }};
    // clang-format on

private:
    struct Step {
        rt::Long result;
        /// The search has run out or cannot run: a loop of steps stops here.
        bool ends = false;
    };

    Step replace_step();
    Step replace_or_pass_over();
    void replace_all();
    void enable_replace_buttons();
};

}  // namespace gridkit
