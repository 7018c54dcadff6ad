#pragma once

#include "host_interface/windows/color.h"
#include "host_interface/windows/controls.h"
#include "host_interface/windows/user_object.h"
#include "host_interface/windows/window.h"

namespace gridkit {

/// A raised panel with a line of information and a blue bar that grows under its percentage. It stands on the
/// window of the grid being exported; sizes are layout units.
class uo_hprogressbar : public rt::UserObject {
    static constexpr rt::Color blue = rt::rgb(0, 0, 255);
    static rt::Label::Options panel(rt::Rect at, rt::Edge edge) {
        return {
            .at = at, .background = rt::button_face_color, .border = edge, .face = "Arial", .font_size = 9};
    }

public:
    uo_hprogressbar();

    void set_info(const rt::Text& text);
    /// The percentage as it is, and the bar no longer than the well.
    void show_fraction(double fraction);

    /// True while the percentage repaints over the bar.
    bool ib_painting = false;

    rt::Label st_position{*this,
                          "st_position",
                          {.text = "0%",
                           .at = {613, 136, 178, 60},
                           .alignment = rt::Alignment::right,
                           .color = 134217857,
                           .background = rt::button_face_color,
                           .face = "Arial",
                           .font_size = 9,
                           .bold = true}};
    rt::Label st_positionbar{*this,
                             "st_positionbar",
                             {.at = {23, 132, 0, 68}, .background = blue, .face = "Arial", .font_size = 9}};
    rt::Label st_maxbar{
        *this,
        "st_maxbar",
        {.at = {23, 132, 1399, 52}, .background = blue, .face = "Arial", .font_size = 9, .visible = false}};
    rt::Label st_info{*this,
                      "st_info",
                      {.text = "正在创建WORD文档....",
                       .at = {165, 16, 1088, 76},
                       .alignment = rt::Alignment::right,
                       .background = rt::button_face_color,
                       .border = rt::Edge::lowered,
                       .face = "Arial",
                       .font_size = 9}};
    rt::Label st_1{*this, "st_1", panel({0, 0, 1449, 112}, rt::Edge::raised)};
    rt::Label st_2{*this, "st_2", panel({14, 124, 1417, 84}, rt::Edge::lowered)};
    rt::Label st_3{*this, "st_3", panel({0, 112, 1449, 112}, rt::Edge::raised)};

private:
    /// Lets the bar and the well repaint beneath the percentage, then draws it again on top.
    long ue_paint();
};

/// Opens one on the window with its corner there, in front of the other controls.
rt::Ref<uo_hprogressbar> open_progress_bar(rt::Window& window, int x, int y);

}  // namespace gridkit
