#pragma once

#include <functional>

#include "host_interface/host/controls.h"
#include "host_interface/host/toolbar.h"
#include "host_interface/windows/window.h"

/// The ancestors of the libraries' windows.
namespace host {

/// A sheet or popup with a toolbar along its top:
///
///     w_tyres() : w_public_window({.title = "轮胎", .size = {3000, 1800}, .kind = WindowKind::sheet},
///                                 {{"pics\\wtb_save.bmp", "保存", "ue_save"},
///                                  {},
///                                  {"pics\\wtb_exit.bmp", "退出", "ue_close"}}) {
///         ue_save.extend([this] { return save(); });
///     }
class w_public_window : public rt::Window {
public:
    datawin_toolbar dw_button;

    rt::Event<> ue_insert{*this, "ue_insert"};
    rt::Event<> ue_delete{*this, "ue_delete"};
    rt::Event<> ue_modi{*this, "ue_modi"};
    rt::Event<> ue_audit{*this, "ue_audit"};
    rt::Event<> ue_find{*this, "ue_find"};
    rt::Event<> ue_other{*this, "ue_other"};
    rt::Event<> ue_print{*this, "ue_print"};
    rt::Event<> ue_prior{*this, "ue_prior"};
    rt::Event<int(int abswitch)> ue_save{*this, "ue_save"};
    rt::Event<> ue_sum{*this, "ue_sum"};
    rt::Event<> ue_retrieve{*this, "ue_retrieve"};
    rt::Event<> ue_cancel{*this, "ue_cancel"};
    /// The only one with a script here: it closes the window without a question.
    rt::Event<> ue_close{*this, "ue_close", [this] { close(); }};

protected:
    w_public_window(const Options& options, const std::vector<datawin_toolbar::Item>& toolbar);
};

/// A sheet whose toolbar `dw_button` starts empty: a descendant fills it, in the toolbar's constructor or
/// its own. Its `ue_close` has no script of its own, so that closing is the descendant's to decide.
class w_public_window_new : public rt::Window {
public:
    datawin_toolbar dw_button;

    rt::Event<> ue_find{*this, "ue_find"};
    rt::Event<> ue_print{*this, "ue_print"};
    rt::Event<> ue_close{*this, "ue_close"};

protected:
    /// A sheet, whatever `options.kind` says.
    explicit w_public_window_new(Options options);
};

/// A modal dialog.
class w_response : public rt::Window {
public:
    /// Hidden; the ancestor brings it, and no dialog of the libraries uses it.
    rt::Tab tab_1{*this, "tab_1", {.tab_order = 0, .visible = false}};
    rt::TabPage tabpage_1{tab_1, "tabpage_1", ""};

protected:
    w_response(const rt::Text& title, rt::Size size);
    /// Modal, whatever `options.kind` says.
    explicit w_response(Options options);
};

/// A modal dialog that centres itself when it opens and then raises `ue_postopen`, once its own and its
/// descendants' `open` have run. Its parameter is there all the while.
class w_center : public rt::Window {
public:
    rt::Event<> ue_postopen{*this, "ue_postopen"};

protected:
    /// Modal, whatever `options.kind` says.
    explicit w_center(Options options);
    w_center(const rt::Text& title, rt::Size size);
};

/// A window that stays open beside the one that opened it, above the main window.
class w_popup : public rt::Window {
protected:
    /// A popup, whatever `options.kind` says.
    explicit w_popup(Options options);
    w_popup(const rt::Text& title, rt::Size size);
};

/// A sheet that keeps one table in an editable list. It reads the list when it opens, and its toolbar adds
/// and deletes rows, saves, reads the list and its drop-downs again, and closes; the last two, like the close
/// box, ask before they drop changes.
class w_base_template_basic : public rt::Window {
public:
    datawin_toolbar dw_toolbar;
    u_dw dw_main;

    rt::Event<> ue_insert{*this, "ue_insert", [this] { add_row(); }};
    rt::Event<> ue_delete{*this, "ue_delete", [this] { dw_main.delete_row(); }};
    rt::Event<> ue_save{*this, "ue_save", [this] { save(); }};
    rt::Event<> ue_retrieve{*this, "ue_retrieve", [this] { read_again(); }};
    rt::Event<> ue_close{*this, "ue_close", [this] { leave(); }};

    /// `definition` is the name of the list's report definition.
    w_base_template_basic(const rt::Text& title, std::string_view definition);

protected:
    /// The whole of `ue_save`; a list with a save of its own overrides it. This one stores the changes, if
    /// there are any, and says "数据保存成功！" or "数据保存失败！" under "提示"; after a failure they stay
    /// in the list.
    virtual void save();
    /// Writes the list's changes as one unit of work and says how that went. `after_stored` is what the
    /// caller does next after a save told stored at once, beyond the grid's own settling, which a save
    /// told stored only later does in its place.
    void store(const std::function<void()>& after_stored = {});

private:
    void add_row();
    void read_again();
    void leave();
    bool may_drop_changes();
};

/// The second list template. This host makes no difference between the two.
using w_base_template_basic_other = w_base_template_basic;

/// Both place the window in the middle of the main window or, without one, of the screen.
inline void window_center(rt::Window& window) {
    window.center();
}
inline void gf_center_window(rt::Window& window) {
    window.center();
}

}  // namespace host
