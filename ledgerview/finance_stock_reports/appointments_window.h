/*
 * Declares the appointments window with its controls and toolbar events as members, each built
 * with *this as its parent and a string name. The date pickers and the two text boxes supply the
 * four arguments of the query, which the button cb_1 starts. The toolbar events act on the grid
 * afterwards and do not read the database themselves.
 */
#pragma once

#include "host_interface/host/controls.h"
#include "host_interface/host/report_frame.h"
#include "host_interface/host/windows.h"

namespace ledgerview {

/// The appointments booked to come in within a range, with the grid tools on the list. Nothing typed into
/// its cells is saved.
class w_repair_car_yuyue : public host::w_public_window_new {
public:
    w_repair_car_yuyue();

    // The toolbar's own events; finding, printing and closing are the ancestor's.
    rt::Event<> ue_search{*this, "ue_search", [this] { open_on_list("w_set_dwfilter"); }};
    // The lambda looks up dw_1 when the event fires, not when this member is initialised, so it
    // may name a control declared further down.
    rt::Event<> ue_daochu{*this, "ue_daochu", [this] { open_on_list("w_dw_export"); }};
    rt::Event<> ue_sort{*this, "ue_sort", [this] { sort_again(); }};
    // Opens a dialog on the grid, while ue_totalcount only reports the number of rows.
    rt::Event<> ue_statistic{*this, "ue_statistic", [this] { open_on_list("w_dw_statistic"); }};
    rt::Event<> ue_totalcount{*this, "ue_totalcount", [this] { count_rows(); }};

private:
    void fill_toolbar();
    void query();
    rt::Any open_on_list(std::string_view dialog);
    void sort_again();
    void count_rows();
    void print();
    void lay_out(int width, int height);

    // clang-format off
    host::u_dw_grid dw_1{*this, "dw_1", {.data_object = "dw_repair_search_yuyue", .at = {9, 436, 4585, 1512},
                                         .tab_order = 10}};
    rt::Label    st_1 {*this, "st_1", {.text = "预约日期", .at = {78, 276, 347, 72}, .alignment = rt::Alignment::right,
                                       .font_size = 9}};
    rt::Label    st_2 {*this, "st_2", {.text = "单号", .at = {1966, 276, 347, 72}, .alignment = rt::Alignment::right,
                                       .font_size = 9}};
    rt::Label    st_3 {*this, "st_3", {.text = "车牌", .at = {2952, 276, 339, 72}, .alignment = rt::Alignment::right,
                                       .font_size = 9}};
    rt::LineEdit sle_1{*this, "sle_1", {.at = {2313, 248, 635, 120}, .tab_order = 40}};
    rt::LineEdit sle_2{*this, "sle_2", {.at = {3333, 248, 581, 128}, .tab_order = 50}};
    // Tab order starts at the grid with 10, then runs through start day, end day, number and plate
    // to the button at 60.
    host::uo_comctl_datetime uo_1{*this, "uo_1", {.at = {462, 260, 626, 88}, .tab_order = 20}};
    host::uo_comctl_datetime uo_2{*this, "uo_2", {.at = {1312, 260, 626, 88}, .tab_order = 30}};
    // Fills the gap between the pickers: uo_1 ends at 462 + 626 = 1088, this label spans 1115 to
    // 1280, and uo_2 starts at 1312.
    rt::Label    st_4 {*this, "st_4", {.text = "到", .at = {1115, 276, 165, 48}, .alignment = rt::Alignment::right,
                                       .font_size = 9}};
    rt::Button   cb_1 {*this, "cb_1", {.text = "检索", .at = {4073, 268, 411, 112}, .tab_order = 60}, [this] { query(); }};
    rt::GroupBox gb_1 {*this, "gb_1", {.at = {27, 192, 4562, 220}}};
    // clang-format on
};

}  // namespace ledgerview
