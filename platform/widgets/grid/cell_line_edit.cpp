#include "platform/widgets/grid/cell_line_edit.h"

#include <QValidator>
#include <algorithm>

#include "platform/grid/grid_model.h"
#include "platform/widgets/peer.h"
#include "platform/widgets/theme.h"

namespace rt {

namespace {

/// The toolkit's form of a mask. A number is typed freely and takes the mask's form when it is shown.
QString input_mask(const Column& column) {
    if (column.edit.kind != EditKind::mask || column.type.is_numeric()) return {};
    const bool for_text = column.type.value == ValueType::text;
    QString mask;
    for (const QChar mark : to_qt(column.edit.mask).toLower()) {
        if (for_text ? mark == u'#' : QStringView{u"ymdhsf"}.contains(mark)) {
            mask += u'0';
        } else if (for_text && (mark == u'!' || mark == u'^')) {
            mask += mark == u'!' ? u">x!" : u"<x!";
        } else if (for_text && (mark == u'a' || mark == u'x')) {
            mask += mark == u'a' ? u'n' : u'x';
        } else if (mark == u'[') {
            return {};  // a named format has no fixed places
        } else {
            mask += QString{u'\\'} + mark;
        }
    }
    return mask.isEmpty() ? mask : mask + QStringLiteral(";_");
}

/// How far `length` characters of the text reach as `len` measures: 1 for ASCII, 2 for anything else.
int measured(const QString& text, int length) {
    int measure = 0;
    for (int i = 0; i < std::min<int>(length, text.size()); ++i) {
        if (text[i].isLowSurrogate()) continue;
        measure += text[i].unicode() < 0x80 ? 1 : 2;
    }
    return measure;
}

/// The reverse: how many characters of the text take up `measure`, never ending inside one.
int characters(const QString& text, int measure) {
    int i = 0;
    for (int taken = 0; i < text.size(); ++i) {
        if (text[i].isLowSurrogate()) continue;
        taken += text[i].unicode() < 0x80 ? 1 : 2;
        if (taken > measure) break;
    }
    return i;
}

/// A cell that is shown as asterisks must not give its text away while it is edited.
bool is_secret(const Column& column, const ReportObject& object) {
    const std::string& format = object.format.value;
    return column.edit.password || (!format.empty() && format.find_first_not_of('*') == std::string::npos);
}

}  // namespace

/// Unlike a maximum length, it never cuts a stored text that is longer than what may be typed, and it says
/// why a key is not taken. A number has no limit of its own here: the cell refuses one that is too long when
/// it is left, in its own words, rather than lose the keys that the operator cannot see.
class CellLineEdit::Limit : public QValidator {
public:
    Limit(QObject* parent, std::function<void(const Text&)> refused)
        : QValidator(parent), refused_(std::move(refused)) {}

    State validate(QString& text, int&) const override {
        const auto typeable = [](QChar c) { return c.isDigit() || QStringView{u"+-.,"}.contains(c); };
        if (text == before) return Acceptable;
        if (numbers_only && !std::ranges::all_of(text, typeable)) return Invalid;
        if (most == 0 || characters_in(text) <= most || text.size() < before.size()) return Acceptable;
        refused_("最多只能输入" + std::to_string(most) + "个字符！");
        return Invalid;
    }

    int most = 0;
    bool numbers_only = false;
    QString before;

private:
    /// As the cell counts them when it reads the text: a character beyond the first plane is one.
    static int characters_in(const QString& text) {
        return static_cast<int>(std::ranges::count_if(text, [](QChar c) { return !c.isLowSurrogate(); }));
    }

    std::function<void(const Text&)> refused_;
};

CellLineEdit::CellLineEdit(QWidget* parent, std::function<void(const Text&)> typed,
                           std::function<void(int, int)> selected, std::function<void(const Text&)> refused)
    : QLineEdit(parent), limit_(new Limit{this, std::move(refused)}) {
    setFrame(false);
    setTextMargins(1, 0, 0, 2);
    setValidator(limit_);
    setFocusProxy(parent);
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    hide();
    connect(this, &QLineEdit::textEdited, this, [this, typed = std::move(typed)] {
        limit_->before = text();
        // An input method reports each step of composing a character, which changes nothing yet.
        if (const Text now = typed_text(); now != known_) {
            known_ = now;
            typed(now);
        }
    });
    const auto tell_selection = [this, selected = std::move(selected)] {
        const QString shown = text();
        const bool any = hasSelectedText();
        const int start = any ? selectionStart() : cursorPosition();
        const int length = any ? static_cast<int>(selectedText().size()) : 0;
        const int measured_start = measured(shown, start);
        selected(measured_start + 1, measured(shown, start + length) - measured_start);
    };
    connect(this, &QLineEdit::selectionChanged, this, tell_selection);
    connect(this, &QLineEdit::cursorPositionChanged, this, tell_selection);
}

void CellLineEdit::follow(const GridModel& model) {
    const CellAddress cell = current_cell(model);
    const Text held = model.editor().text().or_empty();
    const bool moved = cell != cell_;
    take_style(model, model.definition().objects[cell.object]);
    const CellEditor& editor = model.editor();
    const bool reselected = editor.selection_version() != selection_version_;
    selection_version_ = editor.selection_version();
    if (!moved && held == known_ && !reselected) return;

    // Setting the text tells the editor of a selection of its own, so the wanted one is taken first.
    const int wanted_start = editor.selected_start() - 1;
    const int wanted_end = wanted_start + editor.selected_length();
    if (moved || held != known_) {
        cell_ = cell;
        limit_->before = to_qt(held);
        setText(limit_->before);
        known_ = held;
        selectAll();
    }
    if (reselected) {
        const QString shown = text();
        const int start = characters(shown, wanted_start);
        const int end = characters(shown, wanted_end);
        if (end > start) {
            setSelection(start, end - start);
        } else {
            setCursorPosition(start);
        }
    }
}

void CellLineEdit::take_style(const GridModel& model, const ReportObject& object) {
    const Column& column = model.definition().columns[object.column];
    const TextLook look = text_look(model, object, model.editor().row());
    setFont(look.font);
    setAlignment(to_qt(look.alignment));
    QPalette colors = palette();
    colors.setColor(QPalette::Base, Qt::transparent);
    colors.setColor(QPalette::Text, look.color == Qt::black ? theme::text : look.color);
    colors.setColor(QPalette::Highlight, theme::accent.lighter(200));
    colors.setColor(QPalette::HighlightedText, theme::text);
    setPalette(colors);

    setReadOnly(column.edit.display_only);
    limit_->most = column.edit.limit;
    limit_->numbers_only = column.edit.kind == EditKind::mask && column.type.is_numeric();
    if (const QString mask = input_mask(column); mask != inputMask()) setInputMask(mask);
    const bool secret = is_secret(column, object);
    if (const EchoMode echo = secret ? Password : Normal; echo != echoMode()) setEchoMode(echo);
    if (!secret) {
        const bool words = column.type.value == ValueType::text || column.shows_code_table();
        setInputMethodHints(words ? Qt::ImhNone : Qt::ImhPreferLatin | Qt::ImhPreferNumbers);
    }
}

Text CellLineEdit::typed_text() const {
    const QString shown = text();
    const bool only_separators = !inputMask().isEmpty() &&
                                 std::ranges::none_of(shown, [](QChar c) { return c.isDigit(); }) &&
                                 !inputMask().contains(u'x') && !inputMask().contains(u'n');
    return only_separators ? Text{} : from_qt(shown);
}

}  // namespace rt
