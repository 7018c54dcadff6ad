#include "graph/small_controls/picture_command_button.h"

#include "common/scope_exit.h"
#include "host_interface/objects/registry.h"
#include "host_interface/windows/keyboard.h"

namespace graph {
namespace {

using namespace rt;

/// The offset of the pressed look, in layout units on both axes.
constexpr int pressed_offset = 3;
/// Room for the picture in front of a caption.
constexpr const char* caption_indent = "   ";

/// The arrows synthesise Tab or Shift+Tab through the host's own declaration of the desktop's function.
void stroke(int key, unsigned flags) {
    call_function("keybd_event", {key, 0, flags, 0});
}

bool is_accepted_picture(const Text& name) {
    if (name.is_null() || is_blank(trim(name))) return false;
    // Exact and case-sensitive, on the untrimmed name: only the last three characters count.
    const Text ending = right(name, 3);
    return ending == "gif" || ending == "bmp" || ending == "jpg" || right(name, 1) == "!";
}

}  // namespace

ctl_picture_command_button::ctl_picture_command_button() : UserObject(designed_size) {
    publish_variable("buttontext", buttontext);
    publish_variable("bitmapname", bitmapname);
    publish_variable("default", default_);
    publish_variable("cancel", cancel);
    publish("of_setresize", &ctl_picture_command_button::of_setresize);
    publish("of_setproperties", &ctl_picture_command_button::of_setproperties);
    publish("of_setenabled", &ctl_picture_command_button::of_setenabled);
    publish("of_releasemouse", &ctl_picture_command_button::of_releasemouse);
    publish("keybd_event", &ctl_picture_command_button::keybd_event);

    // The picture lies on the face; being disabled, it lets the mouse through to the button.
    uo_bitmap.bring_to_top();
    command_button.lbuttondown.extend([this] {
        lb_inbounds = true;
        press();
    });
    command_button.lbuttonup.extend([this] {
        lb_inbounds = false;
        rest();
    });
    command_button.mousemove.extend([this](unsigned, int x, int y) { mouse_move(x, y); });
    command_button.keydown.extend([this](int key, unsigned) { key_down(key); });
    command_button.keyup.extend([this](int key, unsigned) { key_up(key); });
    command_button.clicked.extend([this] { button_clicked(); });
    constructor.extend([this] { set_up(); });
}

void ctl_picture_command_button::set_up() {
    command_button.set_bounds({0, 0, command_button.bounds().width, command_button.bounds().height});
    const Rect picture = uo_bitmap.bounds();
    uo_bitmap.set_bounds({0, 0, picture.width, picture.height});
    command_button.set_cancel(cancel);
    command_button.set_default(default_);
    if (buttonwidth == 0 || buttonheight == 0) {
        buttonwidth = static_cast<std::int16_t>(units_to_pixels(bounds().width, Axis::x));
        buttonheight = static_cast<std::int16_t>(units_to_pixels(bounds().height, Axis::y));
    }
    of_setresize(buttonwidth, buttonheight);
    of_setproperties();
}

void ctl_picture_command_button::of_setresize(std::int16_t is_width, std::int16_t is_height) {
    const int width = pixels_to_units(is_width, Axis::x);
    const int height = pixels_to_units(is_height, Axis::y);
    command_button.set_bounds({0, 0, width, height});
    // By the object's size, not the button's.
    place_picture(bounds().width, bounds().height);
}

void ctl_picture_command_button::place_picture(int newwidth, int newheight) {
    // (w - w / 3.75) / 8 and (h - h / 1.75) / 2, exactly, cut to whole units: (30, 21) on 329 x 100.
    il_picx = newwidth * 11 / 120;
    il_picy = newheight * 3 / 14;
    rest();
}

void ctl_picture_command_button::rest() {
    const Rect picture = uo_bitmap.bounds();
    uo_bitmap.set_bounds({il_picx, il_picy, picture.width, picture.height});
}

void ctl_picture_command_button::press() {
    const Rect picture = uo_bitmap.bounds();
    uo_bitmap.set_bounds({il_picx + pressed_offset, il_picy + pressed_offset, picture.width, picture.height});
}

void ctl_picture_command_button::of_setproperties() {
    if (is_accepted_picture(bitmapname)) {
        command_button.set_text(Text{caption_indent} + buttontext);
        uo_bitmap.reset();
        {
            uo_bitmap.set_redraw(false);
            const common::ScopeExit redraw_on{[this] { uo_bitmap.set_redraw(true); }};
            const int picture = uo_bitmap.add_picture(bitmapname.str());
            uo_bitmap.select_item(uo_bitmap.add_item("", picture));
            uo_bitmap.select_item(0);
        }
        // A name given after construction brings back the box that an earlier call hid.
        uo_bitmap.set_visible(true);
    } else {
        uo_bitmap.set_visible(false);
        command_button.set_text(buttontext);
    }
    command_button.set_face_name("宋体");
    command_button.set_text_size(12);
    if (!is_enabled()) command_button.set_enabled(false);
}

void ctl_picture_command_button::keybd_event(std::int16_t bvk, std::int16_t bscan, unsigned dwflags,
                                             unsigned dwextrainfo) {
    rt::keybd_event(bvk, bscan, dwflags, dwextrainfo);
}

void ctl_picture_command_button::of_setenabled(bool is_enabled) {
    command_button.set_enabled(is_enabled);
    set_enabled(is_enabled);
}

bool ctl_picture_command_button::is_inside(int xpos, int ypos) const {
    const Rect button = command_button.bounds();
    return xpos >= button.x && ypos >= button.y && xpos < button.x + button.width &&
           ypos < button.y + button.height;
}

void ctl_picture_command_button::mouse_move(int xpos, int ypos) {
    if (lb_keyboard) return;
    if (is_inside(xpos, ypos) && is_key_down(key::left_button) && lb_inbounds) return press();
    rest();
}

void ctl_picture_command_button::key_down(int key) {
    switch (key) {
        case key::space:
            if (!lb_inbounds) {
                lb_keyboard = true;
                press();
            }
            break;
        case key::down:
        case key::right:
            stroke(key::tab, 0);
            stroke(key::tab, key::key_up_flag);
            break;
        case key::up:
        case key::left:
            stroke(key::shift, 0);
            stroke(key::tab, 0);
            stroke(key::tab, key::key_up_flag);
            stroke(key::shift, key::key_up_flag);
            break;
        case key::enter: command_button.clicked(); break;
        default: break;
    }
}

void ctl_picture_command_button::key_up(int key) {
    if (key != key::space) return;
    lb_keyboard = false;
    rest();
}

void ctl_picture_command_button::button_clicked() {
    post("clicked");
    of_releasemouse();
}

}  // namespace graph
