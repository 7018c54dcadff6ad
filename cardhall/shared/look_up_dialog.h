#pragma once

#include "host_interface/host/controls.h"
#include "host_interface/windows/window.h"

namespace cardhall {

/// What tells one look-up dialog from another, apart from the order in which it makes its controls.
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
/// nothing. The dialogs make the same controls in orders of their own, so each declares them and hands them
/// to `connect`.
class LookUpDialog : public rt::Window {
protected:
    explicit LookUpDialog(const LookUp& kind);

    /// Wires the search and the pick to the dialog's controls, once they have been made.
    void connect(rt::LineEdit& card, rt::LineEdit& plate, rt::Button& search, host::HostGrid& list);
    void search();

    // The strip across the top: "卡号" with its field, "车牌" with its field, the search and the cancel; the
    // list fills the dialog below.
    // clang-format off
    static rt::GroupBox::Options frame() {
        return {.text = "查询方法：直接输入卡号或车牌点击查询即可", .at = {40, 24, 4520, 260}, .color = rt::rgb(128, 0, 0),
                .face = "宋体", .font_size = 10, .stretch = rt::Stretch::width};
    }
    static rt::Label::Options card_caption() { return {.text = "卡号", .at = {100, 128, 170, 108}, .face = "宋体", .font_size = 10}; }
    static rt::LineEdit::Options card_field() { return {.at = {280, 128, 760, 108}, .tab_order = 10, .face = "宋体", .font_size = 10}; }
    static rt::Label::Options plate_caption() { return {.text = "车牌", .at = {1140, 128, 170, 108}, .face = "宋体", .font_size = 10}; }
    static rt::LineEdit::Options plate_field() { return {.at = {1320, 128, 760, 108}, .tab_order = 20, .face = "宋体", .font_size = 10}; }
    rt::Button::Options search_button() const {
        return {.text = kind_.search_caption, .at = {2180, 124, 380, 116}, .tab_order = kind_.starts_on_search ? 5 : 30,
                .is_default = true, .face = "宋体", .font_size = 10};
    }
    rt::Button::Options cancel_button() const {
        return {.text = kind_.cancel_caption, .at = {2600, 124, 380, 116}, .tab_order = 40, .is_cancel = true,
                .face = "宋体", .font_size = 10};
    }
    rt::GridControl::Options list() const {
        return {.data_object = kind_.definition, .at = {40, 316, 4520, 1648}, .tab_order = 50, .stretch = rt::Stretch::both};
    }
    // clang-format on

    const LookUp kind_;

private:
    void pick();

    rt::LineEdit* card_ = nullptr;
    rt::LineEdit* plate_ = nullptr;
    rt::Button* search_ = nullptr;
    host::HostGrid* list_ = nullptr;
};

/// Picks a member card; it answers the card number.
class w_hygl_find : public LookUpDialog {
public:
    w_hygl_find();

private:
    // clang-format off
    rt::Button     cb_2 {*this, "cb_2",  cancel_button(), [this] { close(); }};
    host::HostGrid dw_1 {*this, "dw_1",  list()};
    rt::Label      st_2 {*this, "st_2",  plate_caption()};
    rt::Label      st_1 {*this, "st_1",  card_caption()};
    rt::Button     cb_1 {*this, "cb_1",  search_button(), [this] { search(); }};
    rt::LineEdit   sle_2{*this, "sle_2", plate_field()};
    rt::LineEdit   sle_1{*this, "sle_1", card_field()};
    rt::GroupBox   gb_1 {*this, "gb_1",  frame()};
    // clang-format on
};

/// Picks a count-recharge document; it answers the document number.
class w_hygl_find_cz : public LookUpDialog {
public:
    w_hygl_find_cz();

private:
    // clang-format off
    rt::Button     cb_2 {*this, "cb_2",  cancel_button(), [this] { close(); }};
    rt::LineEdit   sle_2{*this, "sle_2", plate_field()};
    rt::LineEdit   sle_1{*this, "sle_1", card_field()};
    rt::Label      st_2 {*this, "st_2",  plate_caption()};
    rt::Label      st_1 {*this, "st_1",  card_caption()};
    host::HostGrid dw_1 {*this, "dw_1",  list()};
    rt::Button     cb_1 {*this, "cb_1",  search_button(), [this] { search(); }};
    rt::GroupBox   gb_1 {*this, "gb_1",  frame()};
    // clang-format on
};

}  // namespace cardhall
