#pragma once

#include "host_interface/host/document_ancestors.h"
#include "host_interface/host/structures.h"

namespace ledgerview {

/// The ancestor of the host's business documents: the list of documents above the lines of the current one,
/// and a bar of line buttons below. A descendant gives both grids their definitions, sets the prefix of new
/// numbers and the kinds of its look-ups, and scripts the hooks. Hooks and dispatched events are raised by
/// name, so that a descendant's scripts take part.
class w_yw_class : public host::win_main_base {
public:
    w_yw_class();

    // Kinds of document, for descendants.
    static constexpr int jh = 1, xs = 2, jhd = 1, jhthd = 2, xkj = 3, dj = 4, ptsp = 5, kcdb = 6;

    host::str_query istr_query;
    /// The prefix of new document numbers.
    rt::Text is_yw_name;
    /// Which codes the stock and the price-history look-ups take; see `look_up`.
    int ii_type = 0;
    int ii_history = 0;

    // clang-format off
    rt::GroupBox          gb_1{*this, "gb_1", {.at = {64, 210, 3493, 544}, .face = "Arial", .font_size = 12,
                                                  .stretch = rt::Stretch::width}};
    host::datawin_base    dw_1{*this, "dw_1", {.at = {155, 282, 3223, 452}, .border = false,
                                               .stretch = rt::Stretch::width}};
    host::u_dw            dw_2{*this, "dw_2", {.at = {69, 814, 3493, 1004}, .tab_order = 30, .stretch = rt::Stretch::both}};
    host::datawin_control dw_3{*this, "dw_3", {.data_object = "d_yw_button", .at = {0, 1854, 3561, 180}, .tab_order = 40,
                                               .border = false, .stretch = rt::Stretch::bottom_width}};

    rt::Event<>    ue_set_sum      {*this, "ue_set_sum"};
    rt::Event<>    ue_f_insert     {*this, "ue_f_insert",      [this] { start_document(); }};
    rt::Event<>    ue_f_delete     {*this, "ue_f_delete"};
    rt::Event<>    ue_f_copy       {*this, "ue_f_copy"};
    rt::Event<>    ue_prefind      {*this, "ue_prefind"};
    rt::Event<int()> ue_presave    {*this, "ue_presave",       [this] { return stamp(); }};
    rt::Event<int()> ue_aftersave  {*this, "ue_aftersave",     [] { return 1; }};
    rt::Event<>    ue_f_find       {*this, "ue_f_find",        [this] { dw_2.ctl_finddlg(); }};
    rt::Event<>    ue_f_replace    {*this, "ue_f_replace",     [this] { dw_2.ctl_replacedlg(); }};
    rt::Event<>    ue_f_sort       {*this, "ue_f_sort",        [this] { dw_2.post("ctl_SortDlg"); }};
    rt::Event<>    ue_f_filter     {*this, "ue_f_filter",      [this] { open_filter(); }};
    rt::Event<>    ue_f_kucun      {*this, "ue_f_kucun",       [this] { look_up(stock); }};
    rt::Event<>    ue_f_history    {*this, "ue_f_history",     [this] { look_up(history); }};
    rt::Event<>    ue_pre_f_kucun  {*this, "ue_pre_f_kucun"};
    rt::Event<>    ue_pre_f_history{*this, "ue_pre_f_history"};
    // clang-format on

private:
    enum LookUp { stock, history };

    void open_list();
    long read_list();
    void list_read();
    void show_document(int row);
    void dispatch_tool(const rt::Text& button);
    void dispatch_line_button(const rt::Text& button);

    long save();
    int stamp();
    bool keep_open();

    void start_document();
    /// Lines added to a document whose stored lines could not be read would be numbered as those are: shows
    /// why not, and gives true.
    bool refuse_unread_lines();
    long add_line();
    long copy_line();
    long delete_line();
    void open_filter();
    void look_up(LookUp kind);

    /// The current document's lines could not be read: the line grid is empty, but the document is not.
    bool lines_unread_ = false;
    /// The save runs because the operator closes the window and wants the changes kept.
    bool saving_to_close_ = false;
    /// Lines get their number from here.
    int line_number(int row) { return static_cast<int>(dw_2.item(row, 1).whole().or_zero()); }
};

}  // namespace ledgerview
