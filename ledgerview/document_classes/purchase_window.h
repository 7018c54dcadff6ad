#pragma once

#include "host_interface/host/document_ancestors.h"
#include "host_interface/host/structures.h"
#include "host_interface/host/windows.h"

namespace ledgerview {

/// The two versions of the purchase document window, which differ in their toolbars and in a few steps.
enum class PurchaseVersion { first, second };

/// The ancestor of the host's purchase documents: one document's header above its lines. A descendant gives
/// both grids their definitions and scripts the hooks, which are raised by name.
class PurchaseWindow : public host::w_public_window {
public:
    /// Where a popup starts below a column of the header; see `common::popup_x`. Every alignment is taken as
    /// left, the only one that is asked for.
    long uf_get_x(const rt::Text& arg_object, rt::Alignment arg_alignment, int arg_width,
                  rt::Window* iw_parent);
    long uf_get_y(const rt::Text& arg_object, int arg_height, rt::Window* iw_parent);

    rt::Text is_yw_code;
    rt::Text is_message;
    /// Which grid last had the focus, as `dw1` to `dw5` number them.
    int ii_win = 0;
    static constexpr int dw1 = 1, dw2 = 2, dw3 = 3, dw4 = 4, dw5 = 5;
    host::str_query istr_query;
    host::str_print istr_print;
    rt::Ref<rt::GridControl> idw;
    /// The list of the lines' `pjmc`, which a descendant binds.
    rt::Ref<rt::Grid> ldw_child;

    // clang-format off
    host::u_dw          dw_2    {*this, "dw_2",    {.at = {14, 728, 3557, 944}, .tab_order = 20,
                                                    .stretch = rt::Stretch::both, .scroll_bars = rt::ScrollBars::vertical}};
    host::HostGrid      dw_time {*this, "dw_time", {.data_object = "d_databasetime", .at = {5, 712, 494, 360},
                                                    .tab_order = 30, .visible = false}};
    host::HostGrid      dw_3    {*this, "dw_3",    {.at = {274, 1208, 494, 360}, .tab_order = 40, .visible = false}};
    host::HostGrid      dw_4    {*this, "dw_4",    {.at = {951, 1244, 494, 360}, .tab_order = 50, .visible = false}};
    host::HostGrid      dw_5    {*this, "dw_5",    {.at = {1550, 1248, 494, 360}, .tab_order = 60, .visible = false}};
    host::u_st_splitbar st_1111 {*this, "st_1111", {14, 1828, 3625, 48}};
    host::u_dw          dw_1    {*this, "dw_1",    {.at = {46, 208, 3538, 504}, .tab_order = 20, .border = false,
                                                    .stretch = rt::Stretch::width}};

    rt::Event<>              ue_gettime  {*this, "ue_gettime"};
    rt::Event<void(bool)>    ue_f_insert {*this, "ue_f_insert"};
    rt::Event<>              ue_deletedw1{*this, "ue_deletedw1", [this] { delete_document(); }};
    rt::Event<>              ue_deletedw2{*this, "ue_deletedw2", [this] { delete_line(); }};
    rt::Event<>              ue_deletedw3{*this, "ue_deletedw3"};
    rt::Event<int()>         ue_insertdw1{*this, "ue_insertdw1", [this] { return start_document(); }};
    rt::Event<int(bool)>     ue_insertdw2{*this, "ue_insertdw2", [this] { return add_line(); }};
    rt::Event<>              ue_prefind  {*this, "ue_prefind"};
    rt::Event<>              ue_preprint {*this, "ue_preprint"};
    rt::Event<>              ue_aftersave{*this, "ue_aftersave"};
    rt::Event<>              ue_presave  {*this, "ue_presave"};
    rt::Event<>              ue_gys      {*this, "ue_gys"};
    rt::Event<>              ue_add      {*this, "ue_add"};
    rt::Event<>              ue_sh       {*this, "ue_sh"};
    rt::Event<>              ue_fsh      {*this, "ue_fsh"};
    rt::Event<>              ue_deleteall{*this, "ue_deleteall"};
    rt::Event<long(int)>     ue_shsave   {*this, "ue_shsave"};

    // The line grid's own
    rt::Event<>              dw_2_ue_sum   {dw_2, "ue_sum",    [this] { copy_total(); }};
    rt::Event<>              dw_2_ue_add   {dw_2, "ue_add",    [this] { dw_2.insert_row(0); }};
    rt::Event<>              dw_2_ue_delete{dw_2, "ue_delete", [this] { dw_2.delete_row(0); }};
    rt::Event<long()>        dw_1_ue_dropdown{dw_1, "ue_dropdown", [this] { return drop_down() ? 1L : 0L; }};
    // clang-format on

protected:
    explicit PurchaseWindow(PurchaseVersion version);

    PurchaseVersion version() const { return version_; }

private:
    void build_toolbar();
    void delete_document();
    void delete_line();
    int start_document();
    int add_line();
    void copy_total();
    bool drop_down();

    PurchaseVersion version_;
};

/// The first version: its " 新增单" only enables the document buttons, and its lines work out their amounts
/// at every keystroke.
class w_jh_class : public PurchaseWindow {
public:
    w_jh_class();

    rt::Event<> ue_barcode{*this, "ue_barcode"};

private:
    void enable_document_buttons();
    void follow_line(int row, const rt::Text& column, const rt::Text& data);
};

/// The second version: it numbers documents by the clock, reminds the operator to save before a new one,
/// sends the host's insert and delete to the grid that last had the focus, and fills lines from the stock.
class w_jh_class2 : public PurchaseWindow {
public:
    w_jh_class2();

private:
    void take_number();
    void new_header(bool abswitch);
    void new_document_from_toolbar();
    void check_supplier();
    void insert_where_focused();
    void delete_where_focused();
    void print();

    void line_changed(int row, const rt::Text& column, const rt::Text& data);
    void fill_from_stock(int row, const rt::Text& part);
    void take_pinyin(int row, const rt::Text& name);
    void search_part_names(const rt::Text& typed);
    void bind_part_list(rt::Grid* list);

    /// The number that the last new header row was given.
    rt::Text given_number_;
};

}  // namespace ledgerview
