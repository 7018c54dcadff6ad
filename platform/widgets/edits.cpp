// The controls that are typed in or chosen from.

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QToolTip>
#include <QValidator>
#include <algorithm>

#include "host_interface/windows/controls.h"
#include "platform/grid/layout/text_lines.h"
#include "platform/widgets/keyboard.h"
#include "platform/widgets/peer.h"
#include "platform/widgets/theme.h"

namespace rt {
namespace {

// Starts from the edit's own palette, so that its other colours stay as they are.
void shade(QWidget& edit) {
    QPalette colors = edit.palette();
    colors.setColor(QPalette::Base, theme::shade);
    edit.setPalette(colors);
}

/// Says beside the edit why a key was not taken; the next key or a click takes it away.
void tell_refused_key(QWidget& edit, const QString& reason) {
    QToolTip::showText(edit.mapToGlobal(QPoint{0, edit.height()}), reason, &edit);
}

/// A limit on what the operator types, which never cuts the text that a script sets: the maximum length of
/// the toolkit would drop keys without a word, and cut a pasted text.
class TypedLimit : public QValidator {
public:
    // The edit is the parent and so deletes the limit with itself; the reference to it cannot
    // outlive it.
    TypedLimit(QWidget& edit, int most) : QValidator(&edit), edit_(edit), most_(most) {}

    // A text over the limit still passes when it is no longer than the one before, so that a long
    // text from a script can be shortened. With a limit of 10 and 14 characters set, deleting one
    // gives 13 and is taken; typing one more would give 14 against 13 and is refused. Characters
    // count as one each here, unlike in `select_text`.
    State validate(QString& text, int&) const override {
        if (text.size() <= most_ || text.size() <= before.size()) return Acceptable;
        tell_refused_key(edit_, QStringLiteral("最多只能输入%1个字符！").arg(most_));
        return Invalid;
    }

    /// What the edit held before the key.
    QString before;

private:
    QWidget& edit_;
    int most_;
};

// Turns the toolkit's events into the calls that `LineEdit` fills in. The functions are called
// without a check, so all of them must be set before the edit receives focus or keys.
class LineEditWidget : public QLineEdit {
public:
    // A limit of 0 or less means none, and `limit_` then stays nullptr. The connection keeps
    // `before` up to date after every change, so the next key is measured against the text as it
    // stands.
    void set_limit(int most) {
        if (most <= 0) return;
        limit_ = new TypedLimit{*this, most};
        setValidator(limit_);
        connect(this, &QLineEdit::textChanged, this, [this](const QString& now) { limit_->before = now; });
    }

    // `before` is set first because the toolkit runs the validator during `setText`: the text is
    // then no longer than `before` and passes at any length. Setting a text also clears the
    // modified mark, so a script's own text does not lead to `modified`.
    void set_text(const QString& text) {
        if (limit_) limit_->before = text;
        setText(text);
    }

    /// False when the script failed.
    std::function<bool()> on_modified;
    std::function<void()> on_focus_in;
    std::function<void()> on_focus_out;
    std::function<void(int key, unsigned flags)> on_key_released;

private:
    TypedLimit* limit_ = nullptr;

    // The mark is cleared before the script runs. If the script moves the focus away, the second
    // call finds nothing to report and `modified` is not raised twice for one change. An unchanged
    // text counts as success.
    bool finish_editing() {
        if (!isModified()) return true;
        setModified(false);
        return on_modified();
    }

    // Enter does not reach the toolkit's edit. When the script fails, the key is accepted and
    // stops here, so the default button is not pressed with a value that was just refused.
    void keyPressEvent(QKeyEvent* event) override {
        const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
        if (!enter) return QLineEdit::keyPressEvent(event);
        // Left unaccepted, the key goes on to the default button.
        event->setAccepted(!finish_editing());
    }

    // A window that becomes active again, or a popup that closes, returns the focus without the
    // operator having come to the box. `focusOutEvent` leaves out the same two reasons, which
    // keeps the events in pairs.
    void focusInEvent(QFocusEvent* event) override {
        QLineEdit::focusInEvent(event);
        const auto why = event->reason();
        if (why != Qt::ActiveWindowFocusReason && why != Qt::PopupFocusReason) on_focus_in();
    }

    void focusOutEvent(QFocusEvent* event) override {
        QLineEdit::focusOutEvent(event);
        const auto why = event->reason();
        if (why == Qt::ActiveWindowFocusReason || why == Qt::PopupFocusReason) return;
        // The script behind `finish_editing` may close the window and delete this edit, so the
        // pointer is checked before a member is touched again.
        const QPointer<LineEditWidget> self{this};
        finish_editing();
        if (self) on_focus_out();
    }

    void keyReleaseEvent(QKeyEvent* event) override {
        QLineEdit::keyReleaseEvent(event);
        // A key held down can send a release for each repeat; the script hears the last one, when
        // the key is really let go.
        if (!event->isAutoRepeat()) on_key_released(virtual_key_of(*event), key_flags_of(*event));
    }
};

class MultiLineWidget : public QPlainTextEdit {
public:
    /// The style stays while the border is off, for when it comes back.
    void set_border(bool on, Edge style) {
        // With `Edge::none` there is no border even when `on` is true, but the style from before
        // is kept. After lowered, then none, a later `set_border(true, style)` with the kept value
        // brings the lowered border back.
        has_border = on && style != Edge::none;
        if (style != Edge::none) this->style = style;
        setFrameShape(!has_border ? QFrame::NoFrame : QFrame::StyledPanel);
    }

    /// The width that lines have inside the frame and the margins that the grid's texts keep.
    int line_width() const {
        // The frame is reckoned at 2 pixels a side whatever the style draws, so a bordered edit
        // has 4 pixels less for its lines than one without.
        constexpr int edge = 2;
        return width() - 2 * text_padding - (has_border ? 2 * edge : 0);
    }

    bool has_border = true;
    Edge style = Edge::lowered;
};

class DropDownWidget : public QComboBox {
public:
    std::function<void(unsigned flags, int x, int y)> on_right_button;

private:
    void mousePressEvent(QMouseEvent* event) override {
        // The right button is kept from the toolkit, so it raises the script's event and does not
        // open the list.
        if (event->button() != Qt::RightButton) return QComboBox::mousePressEvent(event);
        const QPoint at = event->position().toPoint();
        on_right_button(2, pixels_to_units(at.x(), Axis::x), pixels_to_units(at.y(), Axis::y));
    }

    // Accepted so that the request for a menu does not travel on to the parent.
    void contextMenuEvent(QContextMenuEvent* event) override { event->accept(); }
};

// A box for digits, with or without arrows. `digits` must be set before any text, since with 0 the
// validator refuses everything but an empty text.
class MaskWidget : public QAbstractSpinBox {
public:
    using QAbstractSpinBox::focusNextChild;
    using QAbstractSpinBox::lineEdit;

    int digits = 0;

private:
    // An empty text is acceptable, so the box can be cleared. The comparison takes the digits 0 to
    // 9 alone, where `isDigit` would also let through those of other scripts.
    QValidator::State validate(QString& text, int&) const override {
        const bool only_digits = std::ranges::all_of(text, [](QChar c) { return c >= u'0' && c <= u'9'; });
        if (only_digits && text.size() <= digits) return QValidator::Acceptable;
        // The toolkit also asks of the text that a script set, which nobody typed.
        auto* self = const_cast<MaskWidget*>(this);
        if (self->hasFocus())
            tell_refused_key(*self, only_digits ? QStringLiteral("最多只能输入%1位数字！").arg(digits)
                                                : QStringLiteral("请输入数字！"));
        return QValidator::Invalid;
    }

    // Without the arrows nothing may step, or the up and down keys would still change the number.
    StepEnabled stepEnabled() const override {
        return buttonSymbols() == NoButtons ? StepEnabled{StepNone} : StepUpEnabled | StepDownEnabled;
    }

    // The highest value is as many nines as there are digits: with 3, stepping up from 999 stays
    // at 999, and stepping down from 0 stays at 0. An empty text counts as 0. Leading zeros are
    // lost: "007" becomes "8".
    void stepBy(int steps) override {
        const qlonglong most = QString(digits, u'9').toLongLong();
        lineEdit()->setText(QString::number(std::clamp(text().toLongLong() + steps, 0LL, most)));
    }
};

}  // namespace

LineEdit::LineEdit(Container& parent, std::string_view name, const Options& options)
    : Control(parent, name, make_peer<LineEditWidget>(options)) {
    auto& edit = widget_of<LineEditWidget>(*this);
    // The limit must exist before the text is set, as `set_text` notes the length there. Otherwise
    // a text longer than the limit could not be shortened key by key.
    edit.set_limit(options.limit);
    edit.set_text(to_qt(options.text));
    edit.setReadOnly(options.display_only);
    if (options.display_only) shade(edit);
    if (options.password) edit.setEchoMode(QLineEdit::Password);
    edit.on_modified = [this] { return run_event(*this, [this] { modified(); }); };
    edit.on_focus_in = [this] { run_event(*this, [this] { getfocus(); }); };
    edit.on_focus_out = [this] { run_event(*this, [this] { losefocus(); }); };
    edit.on_key_released = [this](int key, unsigned flags) { run_event(*this, [&] { keyup(key, flags); }); };
    // `textEdited` is sent for the operator's changes and not for `setText`, so a script that sets
    // the text does not set off its own `edited`.
    QObject::connect(&edit, &QLineEdit::textEdited, [this] { run_event(*this, [this] { edited(); }); });
}

Text LineEdit::text() const {
    return from_qt(widget_of<QLineEdit>(*this).text());
}

void LineEdit::set_text(const Text& text) {
    widget_of<LineEditWidget>(*this).set_text(to_qt(text));
}

// `start` counts from 1, and anything lower is taken as 1. A negative length selects nothing, and
// an end beyond the text stops at its last character.
void LineEdit::select_text(int start, int length) {
    auto& edit = widget_of<QLineEdit>(*this);
    // Positions count as `mid` does: two for a character beyond ASCII.
    const QString all = edit.text();
    // Turns a count into an index of the toolkit's. In "a中b", start 2 and length 2 ask for counts
    // 1 and 3: the first gives index 1, the second index 2, so just the 中 is selected.
    const auto position_of = [&](int counted) {
        int at = 0;
        for (int seen = 0; at < all.size() && seen < counted; ++at) seen += all[at].unicode() < 0x80 ? 1 : 2;
        return at;
    };
    const int from = position_of(std::max(start, 1) - 1);
    const int to = std::max(from, position_of(std::max(start, 1) - 1 + std::max(length, 0)));
    edit.setSelection(from, to - from);
}

Text LineEdit::selected_text() const {
    return from_qt(widget_of<QLineEdit>(*this).selectedText());
}

EditMask::EditMask(Container& parent, std::string_view name, const Options& options)
    : Control(parent, name, make_peer<MaskWidget>(options)) {
    auto& mask = widget_of<MaskWidget>(*this);
    // Each '#' stands for one digit and other characters of the mask are ignored, so "##:##" gives
    // 4. This comes before `set_text`, whose text is checked against it.
    mask.digits = static_cast<int>(std::ranges::count(options.mask, '#'));
    mask.setButtonSymbols(options.spin ? QAbstractSpinBox::UpDownArrows : QAbstractSpinBox::NoButtons);
    set_text(options.text);
    if (!options.auto_skip) return;
    // Moves on once the cursor stands behind the last possible digit: with 4 digits, after the
    // fourth is typed at the end. A correction in the middle leaves the focus here.
    QObject::connect(mask.lineEdit(), &QLineEdit::textEdited, [&mask] {
        if (mask.lineEdit()->cursorPosition() == mask.digits) mask.focusNextChild();
    });
}

Text EditMask::text() const {
    return from_qt(widget_of<MaskWidget>(*this).text());
}

void EditMask::set_text(const Text& text) {
    widget_of<MaskWidget>(*this).lineEdit()->setText(to_qt(text));
}

MultiLineEdit::MultiLineEdit(Container& parent, std::string_view name, const Options& options)
    : Control(parent, name, make_peer<MultiLineWidget>(options)) {
    auto& edit = widget_of<MultiLineWidget>(*this);
    edit.set_border(options.border != Edge::none, options.border);
    edit.setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    // Tab leaves the edit, as it leaves a single-line box, and is not put into the text.
    edit.setTabChangesFocus(true);
    edit.setReadOnly(options.display_only);
    if (options.display_only) shade(edit);
}

// The toolkit parts lines with a single line feed; scripts get a carriage return before each one.
Text MultiLineEdit::text() const {
    return from_qt(widget_of<QPlainTextEdit>(*this).toPlainText().replace(u'\n', QStringLiteral("\r\n")));
}

void MultiLineEdit::set_text(const Text& text) {
    widget_of<QPlainTextEdit>(*this).setPlainText(to_qt(text));
}

void MultiLineEdit::set_face_name(const Text& face) {
    auto& edit = widget_of<QPlainTextEdit>(*this);
    // The Word export names a face for every cell that it measures, mostly the one that is already there.
    const Face& named = face_named(face.or_empty().str());
    // The comparison is by address, so it relies on both functions giving the same object for the
    // same face. Leaving early spares the edit a new layout.
    if (&named == &theme::face_of(edit.font())) return;
    QFont font = theme::font(named);
    // The new font knows just its face; size, weight and slant are carried over from the present
    // one.
    font.setPixelSize(edit.font().pixelSize());
    font.setWeight(edit.font().weight());
    font.setItalic(edit.font().italic());
    edit.setFont(font);
}

void MultiLineEdit::set_text_size(int size) {
    auto& edit = widget_of<QPlainTextEdit>(*this);
    QFont face = theme::font_of_text_size(theme::face_of(edit.font()), size);
    // `font_of_text_size` is given a face and a size, so weight and slant have to be put back.
    face.setWeight(edit.font().weight());
    face.setItalic(edit.font().italic());
    edit.setFont(face);
}

void MultiLineEdit::set_weight(int weight) {
    auto& edit = widget_of<QPlainTextEdit>(*this);
    QFont face = edit.font();
    // Values outside the range are brought to its ends: 0 becomes 100 and 1000 becomes 900.
    face.setWeight(static_cast<QFont::Weight>(std::clamp(weight, 100, 900)));
    edit.setFont(face);
}

void MultiLineEdit::set_italic(bool italic) {
    auto& edit = widget_of<QPlainTextEdit>(*this);
    QFont face = edit.font();
    face.setItalic(italic);
    edit.setFont(face);
}

void MultiLineEdit::set_border(bool border) {
    auto& edit = widget_of<MultiLineWidget>(*this);
    // Passes the remembered style, so that switching the border off and on again does not change
    // its look.
    edit.set_border(border, edit.style);
}

void MultiLineEdit::set_border_style(Edge style) {
    auto& edit = widget_of<MultiLineWidget>(*this);
    // A style given while the border is off is remembered but does not switch it on. `Edge::none`
    // takes the border away, and `set_border(true)` then restores the style from before.
    edit.set_border(edit.has_border && style != Edge::none, style);
}

int MultiLineEdit::line_count() const {
    // By the grid's measure rather than the edit's own layout, so that it agrees with the printed pages.
    const auto& edit = widget_of<MultiLineWidget>(*this);
    const std::string text = edit.toPlainText().toStdString();
    // An edit narrower than its margins would give a width of 0 or less, hence the least width of
    // 1.
    return static_cast<int>(
        wrap_lines(text, std::max(edit.line_width(), 1), theme::measured(edit.font())).size());
}

int MultiLineEdit::grown_height(int lines) const {
    // The `rt::` is needed: the bare name would find this member, which hides the function of the
    // same name.
    return rt::grown_height(lines, theme::measured(widget_of<MultiLineWidget>(*this).font()));
}

DropDownList::DropDownList(Container& parent, std::string_view name, const Options& options)
    : Control(parent, name, make_peer<DropDownWidget>(options)) {
    auto& list = widget_of<DropDownWidget>(*this);
    list.on_right_button = [this](unsigned flags, int x, int y) {
        run_event(*this, [&] { rbuttondown(flags, x, y); });
    };
    list.setMaxVisibleItems(16);
    for (const Text& item : options.items) add_item(item);
    // `activated` is sent when the operator chooses and not when a script calls `select_item` or
    // `set_text`. Scripts count the items from 1.
    QObject::connect(&list, &QComboBox::activated,
                     [this](int index) { run_event(*this, [&] { selectionchanged(index + 1); }); });
}

// The counterpart of `set_text`: with no item chosen, the text is the one kept in the placeholder.
Text DropDownList::text() const {
    const auto& list = widget_of<QComboBox>(*this);
    return from_qt(list.currentIndex() < 0 ? list.placeholderText() : list.currentText());
}

// A text that is not among the items is kept and shown as the placeholder, with no item chosen. A
// text that is found clears the placeholder, so that an old one cannot come back later.
void DropDownList::set_text(const Text& text) {
    auto& list = widget_of<QComboBox>(*this);
    const int found = list.findText(to_qt(text), Qt::MatchExactly);
    list.setPlaceholderText(found < 0 ? to_qt(text.or_empty()) : QString{});
    list.setCurrentIndex(found);
}

void DropDownList::insert_item(const Text& item, int index) {
    auto& list = widget_of<QComboBox>(*this);
    // An index outside the present items appends, and in an empty list every index does.
    if (index < 1 || index > list.count()) return add_item(item);
    const int chosen = list.currentIndex();
    list.insertItem(index - 1, to_qt(item));
    // The same item stays chosen. With the second of three chosen (1 from 0) and an insertion at
    // index 2, the choice moves to 2; an insertion at index 3 leaves it at 1. No choice stays no
    // choice.
    list.setCurrentIndex(chosen < 0 ? -1 : chosen + (chosen >= index - 1 ? 1 : 0));
}

int DropDownList::total_items() const {
    return widget_of<QComboBox>(*this).count();
}

Text DropDownList::item_text(int index) const {
    const auto& list = widget_of<QComboBox>(*this);
    return index >= 1 && index <= list.count() ? from_qt(list.itemText(index - 1)) : Text{""};
}

void DropDownList::add_item(const Text& item) {
    auto& list = widget_of<QComboBox>(*this);
    const int chosen = list.currentIndex();  // the toolkit would choose the first item by itself
    list.addItem(to_qt(item));
    list.setCurrentIndex(chosen);
}

// Index 0 becomes -1, which chooses nothing. The placeholder is cleared first, so `text` then
// gives an empty text and not one left by `set_text`.
void DropDownList::select_item(int index) {
    auto& list = widget_of<QComboBox>(*this);
    list.setPlaceholderText({});
    list.setCurrentIndex(index - 1);
}

}  // namespace rt
