// The controls that are typed in or chosen from.

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <algorithm>

#include "host_interface/windows/controls.h"
#include "platform/widgets/peer.h"
#include "platform/widgets/theme.h"

namespace rt {
namespace {

void shade(QWidget& edit) {
    QPalette colors = edit.palette();
    colors.setColor(QPalette::Base, theme::shade);
    edit.setPalette(colors);
}

class LineEditWidget : public QLineEdit {
public:
    /// The limit is the operator's: a script's text is never cut.
    void set_text(const QString& text) {
        if (limit > 0) setMaxLength(std::max(limit, static_cast<int>(text.size())));
        setText(text);
    }

    int limit = 0;
    /// False when the script failed.
    std::function<bool()> on_modified;

private:
    bool finish_editing() {
        if (!isModified()) return true;
        setModified(false);
        return on_modified();
    }

    void keyPressEvent(QKeyEvent* event) override {
        const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
        if (!enter) return QLineEdit::keyPressEvent(event);
        // Left unaccepted, the key goes on to the default button.
        event->setAccepted(!finish_editing());
    }

    void focusOutEvent(QFocusEvent* event) override {
        QLineEdit::focusOutEvent(event);
        const auto why = event->reason();
        if (why != Qt::ActiveWindowFocusReason && why != Qt::PopupFocusReason) finish_editing();
    }
};

class MaskWidget : public QAbstractSpinBox {
public:
    using QAbstractSpinBox::focusNextChild;
    using QAbstractSpinBox::lineEdit;

    int digits = 0;

private:
    QValidator::State validate(QString& text, int&) const override {
        const bool only_digits = std::ranges::all_of(text, [](QChar c) { return c >= u'0' && c <= u'9'; });
        return only_digits && text.size() <= digits ? QValidator::Acceptable : QValidator::Invalid;
    }

    StepEnabled stepEnabled() const override {
        return buttonSymbols() == NoButtons ? StepEnabled{StepNone} : StepUpEnabled | StepDownEnabled;
    }

    void stepBy(int steps) override {
        const qlonglong most = QString(digits, u'9').toLongLong();
        lineEdit()->setText(QString::number(std::clamp(text().toLongLong() + steps, 0LL, most)));
    }
};

}  // namespace

LineEdit::LineEdit(Container& parent, std::string_view name, const Options& options)
    : Control(parent, name, make_peer<LineEditWidget>(options)) {
    auto& edit = widget_of<LineEditWidget>(*this);
    edit.limit = options.limit;
    edit.set_text(to_qt(options.text));
    edit.setReadOnly(options.display_only);
    if (options.display_only) shade(edit);
    if (options.password) edit.setEchoMode(QLineEdit::Password);
    edit.on_modified = [this] { return run_event(*this, [this] { modified(); }); };
    QObject::connect(&edit, &QLineEdit::textEdited, [this] { run_event(*this, [this] { edited(); }); });
}

Text LineEdit::text() const {
    return from_qt(widget_of<QLineEdit>(*this).text());
}

void LineEdit::set_text(const Text& text) {
    widget_of<LineEditWidget>(*this).set_text(to_qt(text));
}

EditMask::EditMask(Container& parent, std::string_view name, const Options& options)
    : Control(parent, name, make_peer<MaskWidget>(options)) {
    auto& mask = widget_of<MaskWidget>(*this);
    mask.digits = static_cast<int>(std::ranges::count(options.mask, '#'));
    mask.setButtonSymbols(options.spin ? QAbstractSpinBox::UpDownArrows : QAbstractSpinBox::NoButtons);
    set_text(options.text);
    if (!options.auto_skip) return;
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
    : Control(parent, name, make_peer<QPlainTextEdit>(options)) {
    auto& edit = widget_of<QPlainTextEdit>(*this);
    edit.setTabChangesFocus(true);
    edit.setReadOnly(options.display_only);
    if (options.display_only) shade(edit);
}

Text MultiLineEdit::text() const {
    return from_qt(widget_of<QPlainTextEdit>(*this).toPlainText().replace(u'\n', QStringLiteral("\r\n")));
}

void MultiLineEdit::set_text(const Text& text) {
    widget_of<QPlainTextEdit>(*this).setPlainText(to_qt(text));
}

DropDownList::DropDownList(Container& parent, std::string_view name, const Options& options)
    : Control(parent, name, make_peer<QComboBox>(options)) {
    auto& list = widget_of<QComboBox>(*this);
    list.setMaxVisibleItems(16);
    for (const Text& item : options.items) add_item(item);
    QObject::connect(&list, &QComboBox::activated,
                     [this](int index) { run_event(*this, [&] { selectionchanged(index + 1); }); });
}

Text DropDownList::text() const {
    return from_qt(widget_of<QComboBox>(*this).currentText());
}

void DropDownList::add_item(const Text& item) {
    auto& list = widget_of<QComboBox>(*this);
    const int chosen = list.currentIndex();  // the toolkit would choose the first item by itself
    list.addItem(to_qt(item));
    list.setCurrentIndex(chosen);
}

void DropDownList::select_item(int index) {
    widget_of<QComboBox>(*this).setCurrentIndex(index - 1);
}

}  // namespace rt
