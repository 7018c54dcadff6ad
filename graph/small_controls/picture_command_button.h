#pragma once

#include <cstdint>

#include "host_interface/windows/controls.h"
#include "host_interface/windows/pictures.h"
#include "host_interface/windows/user_object.h"

namespace graph {

/// A push button with a picture at the left of its face and the caption beside it. The picture takes the
/// pressed look with the button, under the mouse and under Space; the arrow keys move the focus on, Enter
/// clicks, and every click is posted to the object's own `clicked`, where the window that holds it reacts.
/// The host opens it on its windows by name, sets the public members and calls `of_setproperties`.
class ctl_picture_command_button : public rt::UserObject {
public:
    static constexpr rt::Size designed_size{329, 100};

    ctl_picture_command_button();

    // Set by the host: the caption, the picture (a file ending in "gif", "bmp" or "jpg", or a stock picture
    // ending in "!"), and the button's roles in its window, which construction applies.
    rt::Text buttontext = "None";
    rt::Text bitmapname = "";
    bool default_ = false;
    bool cancel = false;

    /// Gives the button that size in pixels and places the picture again by the object's own size.
    void of_setresize(std::int16_t is_width, std::int16_t is_height);
    /// Applies `bitmapname` and `buttontext`, sets the caption's font, and disables the button along with a
    /// disabled object.
    void of_setproperties();
    void of_setenabled(bool is_enabled);
    /// Nothing to do; every click calls it.
    void of_releasemouse() {}
    /// The desktop's key strokes, declared for scripts of the object; its own arrow keys go through the
    /// host's global declaration instead.
    void keybd_event(std::int16_t bvk, std::int16_t bscan, unsigned dwflags, unsigned dwextrainfo);

    rt::PictureListBox uo_bitmap{*this,
                                 "uo_bitmap",
                                 {.at = {5, 12, 82, 64},
                                  .tab_order = 20,
                                  .border = false,
                                  .mask_color = rt::rgb(192, 192, 192),
                                  .background = rt::transparent_color,
                                  .enabled = false}};
    rt::Button command_button{
        *this, "command_button", {.at = {0, 0, 329, 100}, .tab_order = 10, .face = "宋体", .font_size = 9}};

    /// Posted after each click of the button; the holding window gives it a script.
    rt::Event<std::int32_t(unsigned flags, int xpos, int ypos)> clicked{*this, "clicked"};

private:
    void set_up();
    /// Where the picture rests on a face of the object's size.
    void place_picture(int newwidth, int newheight);
    void rest();
    void press();
    bool is_inside(int xpos, int ypos) const;
    void key_down(int key);
    void key_up(int key);
    void mouse_move(int xpos, int ypos);
    void button_clicked();

    std::int16_t buttonwidth = 0;
    std::int16_t buttonheight = 0;
    std::int32_t il_picx = 0;
    std::int32_t il_picy = 0;
    bool lb_inbounds = false;
    bool lb_keyboard = false;
};

}  // namespace graph
