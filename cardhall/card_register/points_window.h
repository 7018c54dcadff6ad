#pragma once

#include "cardhall/card_register/points.h"
#include "host_interface/host/controls.h"
#include "host_interface/windows/window.h"

namespace cardhall {

/// Lists the points credits, or the gift redemptions, of the card whose number it is opened with, and takes
/// new ones. Saving closes it: with "1", or after a failure with "0".
class PointsWindow : public rt::Window {
public:
    PointsWindow(const rt::Text& title, rt::WindowKind kind, const PointsRecords& records);

private:
    void add_record();
    void item_changed(int row, const rt::Text& column, const rt::Text& data);
    void save();

    const PointsRecords records_;
    const rt::Text card_ = parameter().text();

    // clang-format off
    host::uo_dw     dw_1{*this, "dw_1", {.data_object = records_.definition, .at = {40, 36, 3320, 1240},
                                         .stretch = rt::Stretch::both}};
    host::u_command cb_1{*this, "cb_1", button("新增", 1720), [this] { add_record(); }};
    host::u_command cb_2{*this, "cb_2", button("删除", 2140), [this] { dw_1.delete_row(); }};
    host::u_command cb_3{*this, "cb_3", button("保存", 2560), [this] { save(); }};
    rt::Button      cb_4{*this, "cb_4", song(button("退出", 2980)), [this] { close(); }};
    // clang-format on

    static rt::Button::Options button(const char* text, int x) {
        return {.text = text, .at = {x, 1316, 380, 116}, .stretch = rt::Stretch::bottom_right};
    }
    /// The command buttons bring their own face; the plain one names it.
    static rt::Button::Options song(rt::Button::Options options) {
        options.face = "宋体";
        return options;
    }
};

}  // namespace cardhall
