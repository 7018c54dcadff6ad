#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "host_interface/windows/color.h"
#include "host_interface/windows/control.h"

namespace rt {

class Label : public Control {
public:
    struct Options {
        Text text;
        Rect at;
        Alignment alignment = Alignment::left;
        std::optional<Color> color;
        /// In points; 0 is the application's.
        int font_size = 0;
        bool bold = false;
        Stretch stretch = Stretch::none;
        bool visible = true;
    };
    /// Wraps its text when it is high enough for more than one line.
    Label(Container& parent, std::string_view name, const Options& options);

    Text text() const;
    void set_text(const Text& text);
};

class Button : public Control {
public:
    struct Options {
        Text text;
        Rect at;
        int tab_order = 10;
        /// Enter presses the default button, Esc the cancel button.
        bool is_default = false;
        bool is_cancel = false;
        Stretch stretch = Stretch::none;
        bool visible = true;
        bool enabled = true;
    };
    Button(Container& parent, std::string_view name, const Options& options,
           std::function<void()> on_click = {});

    Text text() const;
    void set_text(const Text& text);
    bool is_default() const { return is_default_; }
    bool is_cancel() const { return is_cancel_; }

    Event<> clicked{*this, "clicked"};

private:
    bool is_default_;
    bool is_cancel_;
};

class LineEdit : public Control {
public:
    struct Options {
        Text text;
        Rect at;
        int tab_order = 10;
        /// In characters; 0 is none.
        int limit = 0;
        bool password = false;
        bool display_only = false;
        Stretch stretch = Stretch::none;
        bool visible = true;
        bool enabled = true;
    };
    LineEdit(Container& parent, std::string_view name, const Options& options);

    Text text() const;
    void set_text(const Text& text);

    /// The operator changed the text and left or pressed Enter; raised before the default button is pressed.
    Event<> modified{*this, "modified"};
    /// Each keystroke that changes the text.
    Event<> edited{*this, "edited"};
};

/// Takes a whole number of at most as many digits as its mask has "#".
class EditMask : public Control {
public:
    struct Options {
        Text text;
        Rect at;
        std::string_view mask = "#####";
        /// Buttons, and the arrow keys, step by 1.
        bool spin = false;
        /// Typing the last digit moves on to the next control.
        bool auto_skip = false;
        int tab_order = 10;
        bool visible = true;
        bool enabled = true;
    };
    EditMask(Container& parent, std::string_view name, const Options& options);

    Text text() const;
    void set_text(const Text& text);
};

class MultiLineEdit : public Control {
public:
    struct Options {
        Rect at;
        int tab_order = 10;
        bool display_only = false;
        Stretch stretch = Stretch::none;
        bool visible = true;
    };
    MultiLineEdit(Container& parent, std::string_view name, const Options& options);

    /// Lines end in CR LF.
    Text text() const;
    void set_text(const Text& text);

    struct Font {
        Text face;
        /// In points.
        int size = 0;
        /// 400 is normal, 700 bold.
        int weight = 400;
        bool italic = false;
    };
    void set_font(const Font& font);
    void set_border(bool border);
    /// How many lines the text takes at the edit's width, wrapped at words.
    int line_count() const;
};

class DropDownList : public Control {
public:
    struct Options {
        std::vector<Text> items;
        /// The height is that of the closed list.
        Rect at;
        int tab_order = 10;
        Stretch stretch = Stretch::none;
        bool visible = true;
        bool enabled = true;
    };
    /// Nothing is chosen at first.
    DropDownList(Container& parent, std::string_view name, const Options& options);

    Text text() const;
    void add_item(const Text& item);
    /// From 1; 0 chooses nothing. Raises no event.
    void select_item(int index);

    Event<void(int index)> selectionchanged{*this, "selectionchanged"};
};

/// What check boxes and radio buttons have in common.
class Choice : public Control {
public:
    struct Options {
        Text text;
        Rect at;
        bool checked = false;
        int tab_order = 10;
        Stretch stretch = Stretch::none;
        bool visible = true;
        bool enabled = true;
    };

    bool is_checked() const;
    /// Raises no event.
    void set_checked(bool checked);

    /// The new state is in place by then.
    Event<> clicked{*this, "clicked"};

protected:
    Choice(Container& parent, std::string_view name, const Options& options, std::unique_ptr<Peer> peer);
};

class CheckBox : public Choice {
public:
    CheckBox(Container& parent, std::string_view name, const Options& options);
};

/// Checking one clears the others that lie in the same group box, or in none.
class RadioButton : public Choice {
public:
    RadioButton(Container& parent, std::string_view name, const Options& options);
};

class MonthCalendar : public Control {
public:
    /// The least that shows a whole month.
    static constexpr Size natural_size{1150, 840};

    struct Options {
        Rect at;
        int tab_order = 10;
    };
    /// Starts at today.
    MonthCalendar(Container& parent, std::string_view name, const Options& options);

    Date date() const;
    /// Null stands for today. Raises no event.
    void set_date(Date date);

    /// The operator clicked a day, or pressed Enter on it.
    Event<void(Date date)> picked{*this, "picked"};
    /// While it was in sight, the operator pressed Esc or clicked in the window outside its container.
    Event<> dismissed{*this, "dismissed"};
};

/// A thin rule along the longer side of its place.
class Line : public Control {
public:
    struct Options {
        Rect at;
        Stretch stretch = Stretch::none;
        bool visible = true;
    };
    Line(Container& parent, std::string_view name, const Options& options);
};

class GroupBox : public Control {
public:
    struct Options {
        Text text;
        Rect at;
        /// Of the caption.
        std::optional<Color> color;
        Stretch stretch = Stretch::none;
        bool visible = true;
    };
    /// Lies behind the other controls, whenever it was created.
    GroupBox(Container& parent, std::string_view name, const Options& options);
};

class ProgressBar : public Control {
public:
    struct Options {
        Rect at;
    };
    ProgressBar(Container& parent, std::string_view name, const Options& options);

    /// From 0 to 100.
    int position() const;
    void set_position(int percent);
};

/// Lies behind the other controls, so that buttons may stand beside its tabs.
class Tab : public Control, public Container {
public:
    struct Options {
        Rect at;
        int tab_order = 10;
        Stretch stretch = Stretch::none;
        bool visible = true;
    };
    Tab(Container& parent, std::string_view name, const Options& options);

    /// From 1.
    void select_tab(int page);
};

/// A control on a page that is given no place fills the page.
class TabPage : public Control, public Container {
public:
    TabPage(Tab& tab, std::string_view name, const Text& text);
};

}  // namespace rt
