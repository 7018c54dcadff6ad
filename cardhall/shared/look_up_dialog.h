#pragma once

#include "host_interface/host/controls.h"
#include "host_interface/windows/window.h"

namespace cardhall {

/// What tells one look-up dialog from another.
struct LookUp {
    const char* title;
    /// The list. It takes two LIKE patterns: the card number's and the plate's.
    const char* definition;
    /// The column whose value is the dialog's result.
    const char* answer;
    const char* search_caption;
    const char* cancel_caption;
    /// Otherwise the cursor starts in the card number.
    bool starts_on_search = false;
};

/// Lists what matches fragments of a card number and a plate, and answers the row that is double-clicked, or
/// nothing. Register it with `add_class<LookUpDialog>(name, LookUp{...})`.
class LookUpDialog : public rt::Window {
public:
    explicit LookUpDialog(const LookUp& kind);

private:
    void search();
    void pick();

    const LookUp kind_;

    // clang-format off
    rt::GroupBox   gb_1 {*this, "gb_1",  {.text = "查询方法：直接输入卡号或车牌点击查询即可", .at = {40, 24, 4520, 260},
                                          .color = rt::rgb(128, 0, 0), .face = "宋体", .font_size = 10,
                                          .stretch = rt::Stretch::width}};
    rt::Label      st_1 {*this, "st_1",  {.text = "卡号", .at = {100, 128, 170, 108}, .face = "宋体", .font_size = 10}};
    rt::LineEdit   sle_1{*this, "sle_1", {.at = {280, 128, 760, 108}, .tab_order = 10, .face = "宋体", .font_size = 10}};
    rt::Label      st_2 {*this, "st_2",  {.text = "车牌", .at = {1140, 128, 170, 108}, .face = "宋体", .font_size = 10}};
    rt::LineEdit   sle_2{*this, "sle_2", {.at = {1320, 128, 760, 108}, .tab_order = 20, .face = "宋体", .font_size = 10}};
    rt::Button     cb_1 {*this, "cb_1",  {.text = kind_.search_caption, .at = {2180, 124, 380, 116},
                                          .tab_order = kind_.starts_on_search ? 5 : 30, .is_default = true,
                                          .face = "宋体", .font_size = 10},
                         [this] { search(); }};
    rt::Button     cb_2 {*this, "cb_2",  {.text = kind_.cancel_caption, .at = {2600, 124, 380, 116},
                                          .tab_order = 40, .is_cancel = true, .face = "宋体", .font_size = 10},
                         [this] { close(); }};
    host::HostGrid dw_1 {*this, "dw_1",  {.data_object = kind_.definition, .at = {40, 316, 4520, 1648},
                                          .tab_order = 50, .stretch = rt::Stretch::both}};
    // clang-format on
};

}  // namespace cardhall
