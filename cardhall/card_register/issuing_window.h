#pragma once

#include "cardhall/shared/card_sector.h"
#include "host_interface/windows/controls.h"
#include "host_interface/windows/window.h"

namespace cardhall {

/// Shows what will be printed on the card whose number it is opened with, and drives the card printer. Its
/// five device functions can be called by name; each opens the port and closes it again.
class w_hygl_fk : public rt::Window {
public:
    w_hygl_fk();

    /// See `write_card_sector` and `read_card_sector`.
    int writecarddata(const rt::Text& carddata);
    int readcarddata(rt::Text& carddata);
    /// Empty, after a message, when the printer does not answer.
    rt::Text getserialnumber();

    // These two give 1, or 0 when the printer refuses, or -1 after saying that the port did not open.

    /// Loads the preview unless a text is loaded, takes a card in, treats it as `printtype` says and ejects
    /// it.
    int printcardischarge(int printtype);
    /// Loads a text into the printer. A direction outside 0 to 3 is refused with a message.
    int printdatasetting(int local_x, int local_y, int print_mode, const rt::Text& print_text);

private:
    void show_card();
    void write_and_print();
    bool load_preview();
    void take_card_in();
    bool pass_card(int printtype);
    void show_print_count();

    const rt::Text card_ = parameter().text();
    int printed_ = 0;

    /// The printer's port and its speed code.
    const int ckh = 100;
    const int btl = 0;
    /// The text that the printer holds.
    rt::Text sendtxt;

    static constexpr rt::Color dark_red = rt::rgb(128, 0, 0);
    static constexpr rt::Color red = rt::rgb(200, 0, 0);

    // clang-format off
    rt::Label         st_1 {*this, "st_1",  {.text = "设备号:", .at = {1280, 1100, 1371, 92}, .color = red, .face = "Arial", .font_size = 10, .bold = true,
                                             .visible = false}};
    rt::DropDownList ddlb_1{*this, "ddlb_1", {.items = {"横向", "纵向"}, .at = {1458, 292, 352, 96}, .face = "Arial", .font_size = 9}};
    rt::Label         st_4 {*this, "st_4",  {.at = {1326, 640, 1403, 480}, .color = red, .face = "宋体", .font_size = 9}};
    rt::MultiLineEdit mle_1{*this, "mle_1", {.at = {50, 580, 1189, 724}, .face = "Arial", .font_size = 9}};
    rt::LineEdit     sle_10{*this, "sle_10", {.text = "5", .at = {718, 292, 192, 96}, .face = "Arial", .font_size = 9}};
    rt::LineEdit     sle_9 {*this, "sle_9",  {.text = "25", .at = {297, 292, 219, 96}, .face = "Arial", .font_size = 9}};
    rt::Label        st_9  {*this, "st_9",   {.text = "打印方向：纵/横向", .at = {965, 300, 462, 72}, .face = "Arial", .font_size = 9}};
    rt::Label        st_8  {*this, "st_8",   {.text = "Y坐标", .at = {530, 304, 188, 72}, .face = "Arial", .font_size = 9}};
    rt::Label        st_7  {*this, "st_7",   {.text = "X坐标", .at = {50, 308, 233, 72}, .face = "Arial", .font_size = 9}};
    rt::Button       cb_16 {*this, "cb_16",  {.text = "确认修改", .at = {1874, 272, 311, 112}, .face = "Arial", .font_size = 9}, [this] { load_preview(); }};
    rt::Button cb_13{*this, "cb_13", {.text = "写卡（打印）", .at = {55, 36, 489, 112}, .face = "Arial", .font_size = 9, .bold = true}, [this] { write_and_print(); }};
    rt::Button cb_11{*this, "cb_11", {.text = "擦除", .at = {1541, 32, 270, 112}, .face = "Arial", .font_size = 9, .bold = true}, [this] { pass_card(host::erase_only); }};
    rt::Button cb_9 {*this, "cb_9",  {.text = "退出", .at = {1851, 32, 265, 112}, .is_cancel = true, .face = "Arial", .font_size = 9, .bold = true}, [this] { close(); }};
    rt::Button cb_7 {*this, "cb_7",  {.text = "出卡", .at = {905, 32, 261, 112}, .face = "Arial", .font_size = 9, .bold = true}, [this] { pass_card(host::feed_out); }};
    rt::Button cb_6 {*this, "cb_6",  {.text = "弹卡", .at = {1221, 32, 270, 112}, .face = "Arial", .font_size = 9, .bold = true}, [this] { pass_card(host::eject); }};
    rt::Button cb_5 {*this, "cb_5",  {.text = "进卡", .at = {603, 32, 247, 112}, .face = "Arial", .font_size = 9, .bold = true},  [this] { take_card_in(); }};
    rt::Button       cb_4  {*this, "cb_4",   {.text = "已打印次数", .at = {2231, 272, 320, 112}, .face = "Arial", .font_size = 9}, [this] { show_print_count(); }};
    rt::GroupBox     gb_1  {*this, "gb_1",   {.text = "参数位置调整区", .at = {32, 204, 2569, 248}, .color = dark_red, .face = "Arial", .font_size = 9}};
    rt::GroupBox      gb_2 {*this, "gb_2",  {.text = "打印内容编辑预览区", .at = {32, 500, 1230, 832}, .color = dark_red, .face = "Arial", .font_size = 9}};
    // clang-format on
};

}  // namespace cardhall
