#pragma once

#include <vector>

#include "host_interface/grid/grid.h"
#include "host_interface/windows/controls.h"
#include "host_interface/windows/window.h"

namespace gridkit {

/// Searches one column of the grid that it is opened with, from hit to hit or counting every hit. It moves
/// the grid's current row, column and selected text and never changes the data. It does not block its opener,
/// so every step takes the grid's current row afresh, and tests that the grid is still there.
class w_dw_find : public rt::Window {
public:
    w_dw_find();

    rt::Event<> ue_center{*this, "ue_center", [this] { center(); }};
    /// Works out the rows of one step from the direction and the search state, and searches them: the next
    /// hit, 0 when the search has run past its end, -1 when there is no grid or the condition cannot be
    /// built.
    rt::Event<rt::Long()> ue_find{*this, "ue_find", [this] { return find_range(); }};

    rt::Text wf_buildexpre(const rt::Text& as_column, const rt::Text& as_value) const;
    /// The cell's stored value as text; null for a null cell.
    virtual rt::Text wf_getitemany(const rt::Grid& adw_toacton, rt::Long al_row,
                                   const rt::Text& as_column) const;
    /// Loses one trailing ASCII ":".
    static void wf_strip(rt::Text& as_zarg);
    /// The first matching row from `al_start` towards `al_end`, 0 for none, -1 when the search cannot run. It
    /// is kept in `il_rowcur`.
    rt::Long wf_find(rt::Long al_start, rt::Long al_end);
    /// One find step with its messages: -9 without a direction, else what `ue_find` of `win` gave.
    rt::Long wf_cb_find(rt::Window& win);
    /// The next step starts afresh.
    void wf_rb();
    static rt::Text of_globalreplace(const rt::Text& as_source, const rt::Text& as_old,
                                     const rt::Text& as_new, rt::Boolean ab_ignorecase);
    static rt::Text of_globalreplace(const rt::Text& as_source, const rt::Text& as_old,
                                     const rt::Text& as_new);

protected:
    explicit w_dw_find(const Options& options);

    /// No direction chosen: says so and gives true.
    bool refuse_without_direction();
    void focus_grid() const;
    /// Loops of steps go on after the row that the last step visited, whether the grid took it or not.
    void start_loop() { loop_row_ = last_visited_ = 0; }
    void next_in_loop() { loop_row_ = last_visited_; }
    void end_loop() { loop_row_ = 0; }
    void enable_search_buttons();
    rt::Text not_found_text() const;
    /// The words with which a dialog's steps end.
    struct EndWords {
        const char* done_title;
        const char* done_text;
        const char* not_found_title;
    };
    static constexpr EndWords find_words{"查找完成", "全部记录已经搜索完毕！", "查找完成"};
    /// Says that the search has ended: after a hit, that every row has been searched, or else that nothing
    /// was found. Gives true for the latter.
    bool tell_search_ended(const EndWords& words);

    static constexpr const char* impossible_search =
        "查找条件不正确，\n可能因为查找内容与查找位置的数据类型不匹配。";

    // The search state lives as long as the dialog; the replace dialog shares it.
    rt::Text is_column;
    rt::Ref<rt::Grid> idw_active;
    std::vector<rt::Text> is_columnname;
    rt::Long il_rowcur = 0;
    /// Hits counted, or replacements; as wide as the rows.
    rt::Long ii_counter = 0;
    int ii_findnext = 0;
    rt::Long il_foundrow = 0;
    rt::Text is_searchstate = "bad";
    /// Not 0: a continuing step starts past the current row. A replace step lowers it, a hit sets it to 1.
    rt::Long il_skiprow = 1;
    rt::Text is_allmode = "no";

public:
    // The directions' designed boxes touch, which would leave a caption within 3 px of the next button, so
    // the last two stand a few units aside; the match modes' reach over one another, so the first two are
    // narrower.
    // clang-format off
    rt::Button      cb_1         {*this, "cb_1", {.text = "查找统计(&S)", .at = {1385, 140, 430, 92}, .tab_order = 90, .face = "宋体", .font_size = 9, .enabled = false},
                                  [this] { count_hits(); }};
    rt::CheckBox    cbx_1        {*this, "cbx_1", {.text = "忽略无法编辑的字段", .at = {503, 428, 635, 76}, .tab_order = 0, .face = "宋体", .font_size = 9}};
    rt::RadioButton rb_3         {*this, "rb_3", {.text = "所有匹配字符", .at = {928, 632, 411, 76}, .tab_order = 0, .face = "宋体", .font_size = 9, .visible = false}};
    rt::RadioButton rb_2         {*this, "rb_2", {.text = "最先匹配字符", .at = {443, 632, 470, 76}, .checked = true, .tab_order = 0, .face = "宋体", .font_size = 9, .visible = false}};
    rt::RadioButton rb_1         {*this, "rb_1", {.text = "顶头字符", .at = {78, 632, 360, 76}, .tab_order = 0, .face = "宋体", .font_size = 9, .visible = false}};
    rt::RadioButton rb_all       {*this, "rb_all", {.text = "全部(&A)", .at = {1085, 312, 274, 76}, .checked = true, .tab_order = 0, .face = "宋体", .font_size = 9}};
    rt::DropDownList ddlb_column {*this, "ddlb_column", {.at = {507, 32, 832, 80}, .tab_order = 10, .face = "宋体", .font_size = 9}};
    rt::CheckBox    cbx_wholeword{*this, "cbx_wholeword", {.text = "全字匹配(&W)", .at = {32, 344, 411, 76}, .tab_order = 40, .face = "宋体", .font_size = 9}};
    rt::RadioButton rb_down      {*this, "rb_down", {.text = "向下(&D)", .at = {807, 312, 274, 76}, .tab_order = 70, .face = "宋体", .font_size = 9}};
    rt::RadioButton rb_up        {*this, "rb_up", {.text = "向上(&U)", .at = {530, 312, 274, 76}, .tab_order = 50, .face = "宋体", .font_size = 9}};
    rt::CheckBox    cbx_matchcase{*this, "cbx_matchcase", {.text = "区别大小写(&C)", .at = {32, 268, 466, 76}, .tab_order = 30, .face = "宋体", .font_size = 9}};
    rt::Button      cb_cancel    {*this, "cb_cancel", {.text = "取消(&C)", .at = {1385, 248, 430, 92}, .tab_order = 90, .is_cancel = true, .face = "宋体", .font_size = 9},
                                  [this] { close(); }};
    rt::Button      cb_ok        {*this, "cb_ok", {.text = "查找下一个(&F)", .at = {1385, 32, 430, 92}, .tab_order = 80, .is_default = true, .face = "宋体", .font_size = 9, .enabled = false},
                                  [this] { wf_cb_find(*this); }};
    rt::LineEdit    sle_value    {*this, "sle_value", {.at = {507, 140, 827, 76}, .tab_order = 20, .face = "宋体", .font_size = 9}};
    rt::Label       st_2         {*this, "st_2", {.text = "查找内容(&N):", .at = {123, 144, 370, 76}, .face = "宋体", .font_size = 9, .enabled = false}};
    rt::Label       st_1         {*this, "st_1", {.text = "查找位置(&E):", .at = {123, 48, 370, 76}, .face = "宋体", .font_size = 9, .enabled = false}};
    rt::GroupBox    gb_2         {*this, "gb_2", {.text = "字符串高级替换", .at = {32, 576, 1339, 148}, .face = "宋体", .font_size = 9, .visible = false}};
    rt::GroupBox    gb_1         {*this, "gb_1", {.text = "方向", .at = {512, 260, 859, 148}, .face = "宋体", .font_size = 9}};
    // clang-format on

    /// An event of `sle_value`, raised as the operator types: the find buttons follow the search text.
    rt::Event<> ue_keyup{sle_value, "ue_keyup", [this] { enable_search_buttons(); }};

private:
    void take_grid();
    rt::Long find_range();
    void count_hits();
    bool has_direction() const { return rb_up.is_checked() || rb_down.is_checked() || rb_all.is_checked(); }

protected:
    /// Inside a loop of steps: the row after which the next step goes on.
    rt::Long loop_row_ = 0;
    /// The last row that a step has landed on or passed over.
    rt::Long last_visited_ = 0;
};

}  // namespace gridkit
