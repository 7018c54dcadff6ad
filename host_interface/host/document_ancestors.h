#pragma once

#include <set>
#include <string>
#include <vector>

#include "host_interface/host/controls.h"
#include "host_interface/windows/controls.h"
#include "host_interface/windows/tool_bar.h"
#include "host_interface/windows/window.h"

/// The ancestors of the business document windows and their controls.
namespace host {

/// A toolbar whose buttons are known by name. Pressing one raises its window's `toolbar_buttonpressed` with
/// the name.
class main_toolbar : public rt::ToolBar {
public:
    struct Item {
        std::string name;
        std::string_view picture;
        rt::Text caption;
    };

    main_toolbar(rt::Window& window, std::string_view name, int width, const std::vector<Item>& items);

    /// A protected button cannot be pressed. A name that the bar lacks is ignored.
    void set_protect(std::string_view button, bool protect);
    bool is_protected(std::string_view button) const;

private:
    int position_of_name(std::string_view button) const;

    std::vector<Item> items_;
    std::set<std::string> protected_;
};

/// A sheet for documents, under a toolbar of named buttons. The window decides what each name does, in
/// `toolbar_buttonpressed`; the names it leaves go to `press_who`.
class win_main_base : public rt::Window {
public:
    main_toolbar toolbar;

    rt::Event<long()> ue_retrieve{*this, "ue_retrieve"};
    rt::Event<long()> ue_find{*this, "ue_find"};
    rt::Event<long(int abswitch)> ue_save{*this, "ue_save"};
    /// The only one with a script here: it closes the window without a question.
    rt::Event<> ue_close{*this, "ue_close", [this] { close(); }};
    rt::Event<long()> ue_delete{*this, "ue_delete"};
    rt::Event<long()> ue_insert{*this, "ue_insert"};
    rt::Event<long()> ue_copy{*this, "ue_copy"};
    rt::Event<> ue_cancel{*this, "ue_cancel"};
    /// 1 unless it fails.
    rt::Event<int(const rt::Text& pressed_who)> toolbar_buttonpressed{*this, "toolbar_buttonpressed",
                                                                      [] { return 1; }};

    /// What this host does for a toolbar button that its window leaves. "button_others" (其他) offers to
    /// print the lines of the document in front, `dw_2`, under the document's kind, number and supplier, or
    /// to export them as a workbook; the window protects it while the document has no number. Other names do
    /// nothing.
    void press_who(rt::GridControl& grid, const rt::Text& button);

protected:
    explicit win_main_base(const Options& options);
};

/// The header list of a business document window.
class datawin_base : public HostGrid {
public:
    datawin_base(rt::Container& parent, std::string_view name, const Options& options);
};

/// A bar of buttons drawn by a report definition ("d_yw_button" unless the options name another). A click
/// raises `buttonpressed` with the button's name, unless the button is protected.
class datawin_control : public rt::GridControl {
public:
    datawin_control(rt::Container& parent, std::string_view name, const Options& options);

    /// A protected button is greyed and does nothing. A name that the bar lacks is ignored.
    void set_protect(std::string_view button, bool protect);
    bool is_protected(std::string_view button) const;

    rt::Event<int(const rt::Text& pressed_who)> buttonpressed{*this, "buttonpressed", [] { return 1; }};

private:
    std::set<std::string> protected_;
};

/// The bar between two panes of a window, which knows the controls on either side. The windows here keep it
/// hidden, and this host does not let it be dragged.
class u_st_splitbar : public rt::Label {
public:
    /// How a registered control lies to the bar.
    enum Position { left = 1, right = 2, above = 3, below = 4 };

    u_st_splitbar(rt::Container& parent, std::string_view name, rt::Rect at);

    void of_setbarcolor(long color);
    void of_register(rt::Control& control, int position);

    long bar_color() const { return color_; }
    int registered_position(const rt::Control& control) const {
        for (const auto& [each, position] : registered_) {
            if (each == &control) return position;
        }
        return 0;
    }

private:
    long color_ = 0;
    struct Registered {
        rt::Control* control;
        int position;
    };
    std::vector<Registered> registered_;
};

}  // namespace host
