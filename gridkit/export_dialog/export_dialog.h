#pragma once

#include "host_interface/grid/grid.h"
#include "host_interface/windows/controls.h"
#include "host_interface/windows/grid_control.h"
#include "host_interface/windows/window.h"

namespace gridkit {

/// Writes the grid it is opened with to a file of the operator's choice: a spreadsheet, or one of the grid's
/// own file formats. It stays open for further exports until the operator closes it.
class w_dw_export : public rt::Window {
public:
    w_dw_export();

    /// The grid to export; the dialog does not own it.
    rt::Ref<rt::GridControl> idw_data;
    /// The chosen export type; its codes are compared exactly.
    rt::Text is_type;

private:
    void export_chosen();
    void export_excel();
    void export_pdf(int ai_type);
    void export_word();
    void export_other_format(rt::Text as_type);

    void choose(const char* type) { is_type = type; }

    // clang-format off
    // The choices carry no tab order, as drawn. WKS is wider than drawn: the face that stands for 宋体 here
    // has wider Latin letters.
    rt::RadioButton rb_11{*this, "rb_11", {.text = "WKS(Lotus 1-2-3 format)", .at = {128, 384, 900, 60}, .tab_order = 0, .face = "宋体", .font_size = 9}};
    rt::RadioButton rb_10{*this, "rb_10", {.text = "SQL(Syntax )", .at = {987, 256, 603, 60}, .tab_order = 0, .face = "宋体", .font_size = 9, .visible = false}};
    rt::RadioButton rb_7 {*this, "rb_7",  {.text = "XML文档", .at = {987, 180, 603, 60}, .tab_order = 0, .face = "宋体", .font_size = 9, .visible = false}};
    rt::RadioButton rb_6 {*this, "rb_6",  {.text = "HTM文档", .at = {987, 96, 603, 60}, .tab_order = 0, .face = "宋体", .font_size = 9}};
    rt::RadioButton rb_5 {*this, "rb_5",  {.text = "PSR报表", .at = {128, 288, 603, 60}, .tab_order = 0, .face = "宋体", .font_size = 9}};
    rt::RadioButton rb_4 {*this, "rb_4",  {.text = "文本文档", .at = {128, 192, 603, 60}, .tab_order = 0, .face = "宋体", .font_size = 9}};
    rt::RadioButton rb_1 {*this, "rb_1",  {.text = "EXCEL文档", .at = {128, 96, 402, 60}, .tab_order = 0, .face = "宋体", .font_size = 9}};
    rt::Button      cb_2 {*this, "cb_2",  {.text = "&X退出", .at = {1586, 644, 302, 88}, .tab_order = 30,
                                           .is_cancel = true, .face = "宋体", .font_size = 9}, [this] { close(); }};
    rt::Button      cb_1 {*this, "cb_1",  {.text = "&E导出", .at = {1243, 644, 302, 88}, .tab_order = 20,
                                           .is_default = true, .face = "宋体", .font_size = 9}, [this] { export_chosen(); }};
    rt::GroupBox    gb_1 {*this, "gb_1",  {.text = "导出类型选择", .at = {32, 28, 1861, 588}, .face = "宋体", .font_size = 9}};
    // clang-format on

public:
    rt::Event<> ue_export_excel{*this, "ue_export_excel", [this] { export_excel(); }};
    /// 1 saves with the grid's own settings, anything else through the formatting-objects method.
    rt::Event<void(int)> ue_export_pdf{*this, "ue_export_pdf", [this](int ai_type) { export_pdf(ai_type); }};
    rt::Event<> ue_export_word{*this, "ue_export_word", [this] { export_word(); }};
    rt::Event<void(rt::Text)> export_other{*this, "export_other",
                                           [this](rt::Text as_type) { export_other_format(as_type); }};
};

}  // namespace gridkit
