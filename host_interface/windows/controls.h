#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "host_interface/windows/color.h"
#include "host_interface/windows/control.h"

namespace rt {

/// The frame round a label, a picture or an edit: a thin line, or a 3-D edge that stands out or sinks in.
enum class Edge { none, box, raised, lowered };

/// A static text.
class Label : public Control {
public:
    struct Options {
        Text text;
        Rect at;
        Alignment alignment = Alignment::left;
        /// Of the text.
        std::optional<Color> color;
        /// Nothing, like a transparent colour, lets what lies behind show through.
        std::optional<Color> background;
        Edge border = Edge::none;
        /// Drawn and measured in the face that stands for it here; none is the application's.
        Text face;
        /// In points; 0 is the application's.
        int font_size = 0;
        bool bold = false;
        /// A label takes no clicks, which go to what lies beneath it, unless it raises `clicked`.
        bool clickable = false;
        Stretch stretch = Stretch::none;
        bool visible = true;
        /// A disabled label is drawn greyed.
        bool enabled = true;
    };
    /// Wraps its text when it is high enough for more than one line.
    Label(Container& parent, std::string_view name, const Options& options);

    Text text() const;
    void set_text(const Text& text);
    void set_color(Color color);
    void set_background(Color color);

    /// Only for a clickable label.
    Event<> clicked{*this, "clicked"};
    /// Raised after the label has been drawn anew because its text, size or place changed, once the toolkit
    /// is idle; showing or hiding it does not raise it.
    Event<> paint{*this, "paint"};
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
        /// Drawn and measured in the face that stands for it here; none is the application's.
        Text face;
        /// In points; 0 is the application's.
        int font_size = 0;
        bool bold = false;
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
    void set_default(bool is_default);
    void set_cancel(bool is_cancel);
    /// Drawn in the face that stands for it here; an unknown one is the application's.
    void set_face_name(const Text& face);
    /// Negative in points, positive in pixels of a 96-dpi screen, as scripts give it.
    void set_text_size(int size);
    /// 400 is normal and 700 bold.
    void set_weight(int weight);

    Event<> clicked{*this, "clicked"};
    /// The mouse on the button: `x` and `y` in layout units from its top left corner. `mousemove` comes
    /// also without a mouse button held.
    Event<void(unsigned flags, int x, int y)> lbuttondown{*this, "lbuttondown"};
    Event<void(unsigned flags, int x, int y)> lbuttonup{*this, "lbuttonup"};
    Event<void(unsigned flags, int x, int y)> mousemove{*this, "mousemove"};
    Event<void(unsigned flags, int x, int y)> rbuttondown{*this, "rbuttondown"};
    /// A key on the button that has the focus, by its virtual-key code (`rt::key`). A button whose
    /// `keydown` has a script leaves Enter and the arrow keys to it: Enter presses it only when the script
    /// says so, and the arrows move the focus only when the script does.
    Event<void(int key, unsigned flags)> keydown{*this, "keydown"};
    Event<void(int key, unsigned flags)> keyup{*this, "keyup"};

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
        /// Drawn in the face that stands for it here; none is the application's.
        Text face;
        /// In points; 0 is the application's.
        int font_size = 0;
        bool bold = false;
        Stretch stretch = Stretch::none;
        bool visible = true;
        bool enabled = true;
    };
    LineEdit(Container& parent, std::string_view name, const Options& options);

    Text text() const;
    void set_text(const Text& text);
    /// Selects `length` characters from `start`, which counts from 1 as `mid` does.
    void select_text(int start, int length);
    Text selected_text() const;

    /// The operator changed the text and left or pressed Enter; raised before the default button is pressed.
    Event<> modified{*this, "modified"};
    /// Each keystroke that changes the text.
    Event<> edited{*this, "edited"};
    Event<> getfocus{*this, "getfocus"};
    /// After `modified`, when that is raised too.
    Event<> losefocus{*this, "losefocus"};
    /// Each key that is released in the edit, by its virtual-key code (`rt::key`).
    Event<void(int key, unsigned flags)> keyup{*this, "keyup"};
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
        /// Drawn in the face that stands for it here; none is the application's.
        Text face;
        /// In points; 0 is the application's.
        int font_size = 0;
        bool bold = false;
        bool visible = true;
        bool enabled = true;
    };
    EditMask(Container& parent, std::string_view name, const Options& options);

    Text text() const;
    void set_text(const Text& text);
};

/// Wraps its lines at its width.
class MultiLineEdit : public Control {
public:
    struct Options {
        Rect at;
        int tab_order = 10;
        bool display_only = false;
        Edge border = Edge::lowered;
        /// Drawn and measured in the face that stands for it here; none is the application's.
        Text face;
        /// In points; 0 is the application's.
        int font_size = 0;
        bool bold = false;
        Stretch stretch = Stretch::none;
        bool visible = true;
    };
    MultiLineEdit(Container& parent, std::string_view name, const Options& options);

    /// Lines end in CR LF.
    Text text() const;
    void set_text(const Text& text);

    /// Drawn and measured in the face that stands for it here; an unknown one is the application's.
    void set_face_name(const Text& face);
    /// Negative in points, positive in pixels of a 96-dpi screen, as scripts give it; 0 is the application's.
    void set_text_size(int size);
    /// 400 is normal and 700 bold.
    void set_weight(int weight);
    void set_italic(bool italic);
    /// Off, the lines have the frame's width too.
    void set_border(bool border);
    /// Of the border, which it does not put on; `none` takes it off.
    void set_border_style(Edge border);

    /// How many lines the text takes at the present width, face, text size, weight and border, hidden or not;
    /// at least 1. It is measured as the grids measure their texts, so that it agrees with their rows and
    /// pages; the slant takes no room of its own.
    int line_count() const;
    /// The height in pixels of a grid's box that grows to hold so many lines in the present face and text
    /// size, as the grids lay out their texts.
    int grown_height(int lines) const;
};

class DropDownList : public Control {
public:
    struct Options {
        std::vector<Text> items;
        /// The height is that of the closed list.
        Rect at;
        int tab_order = 10;
        /// Of the list and its items, drawn in the face that stands for it here; none is the application's.
        Text face;
        /// In points; 0 is the application's.
        int font_size = 0;
        bool bold = false;
        Stretch stretch = Stretch::none;
        bool visible = true;
        bool enabled = true;
    };
    /// Nothing is chosen at first.
    DropDownList(Container& parent, std::string_view name, const Options& options);

    Text text() const;
    /// Chooses the item that has the text; a text that no item has is shown with none chosen. Raises no
    /// event.
    void set_text(const Text& text);
    void add_item(const Text& item);
    /// At `index` from 1; one past the last, or 0, appends.
    void insert_item(const Text& item, int index);
    int total_items() const;
    /// Empty for an index that it lacks.
    Text item_text(int index) const;
    /// From 1; 0 chooses nothing. Raises no event.
    void select_item(int index);

    Event<void(int index)> selectionchanged{*this, "selectionchanged"};
    /// The right mouse button went down on the closed list, `x` and `y` in layout units.
    Event<void(unsigned flags, int x, int y)> rbuttondown{*this, "rbuttondown"};
};

/// What check boxes and radio buttons have in common.
class Choice : public Control {
public:
    struct Options {
        Text text;
        Rect at;
        bool checked = false;
        int tab_order = 10;
        /// Drawn in the face that stands for it here; none is the application's.
        Text face;
        /// In points; 0 is the application's.
        int font_size = 0;
        bool bold = false;
        Stretch stretch = Stretch::none;
        bool visible = true;
        bool enabled = true;
    };

    Text text() const;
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
        /// Drawn in the face that stands for it here; none is the application's.
        Text face;
        /// In points; 0 is the application's.
        int font_size = 0;
        bool bold = false;
        Stretch stretch = Stretch::none;
        bool visible = true;
    };
    /// Lies behind the other controls, whenever it was created.
    GroupBox(Container& parent, std::string_view name, const Options& options);

    Text text() const;
};

class ProgressBar : public Control {
public:
    struct Options {
        Rect at;
        /// It takes no focus; the number only keeps its place among the window's controls.
        int tab_order = 0;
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
        /// Of the tabs' captions, which are drawn in the face that stands for it here; none is the
        /// application's. The pages' controls keep their own.
        Text caption_face;
        /// In points; 0 is the application's.
        int caption_font_size = 0;
        bool caption_bold = false;
        Stretch stretch = Stretch::none;
        bool visible = true;
    };
    Tab(Container& parent, std::string_view name, const Options& options);

    /// From 1: the page's place among the tabs, whatever its name.
    void select_tab(int page);
    int selected_tab() const;

    /// Another page came to the front, by the operator or by `select_tab`.
    Event<void(int oldindex, int newindex)> selectionchanged{*this, "selectionchanged"};
};

/// A control on a page that is given no place fills the page.
class TabPage : public Control, public Container {
public:
    TabPage(Tab& tab, std::string_view name, const Text& text);

    /// The caption of its tab.
    Text text() const;
};

}  // namespace rt
