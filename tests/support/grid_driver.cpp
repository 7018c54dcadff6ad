/*
 * Turns a test's wishes about grid cells into mouse and key events on the grid's view, and reads
 * back what the view shows. Each action goes through `step_on`, which runs it as a named step of
 * the current `Operator` on a `Target`, the cell found by row and object name. Actions build on
 * one another there: `type` and `drop_down` start with `enter`, which starts with `click`. The
 * reading methods use a `Target` or the grid directly, without a step. Since events can run
 * scripts, the grid's validity is asked again after them.
 */
#include "tests/support/grid_driver.h"

#include <gtest/gtest.h>
#include <qtestkeyboard.h>
#include <qtestmouse.h>

#include <QApplication>
#include <QClipboard>
#include <algorithm>

#include "platform/widgets/grid/cell_line_edit.h"
#include "platform/widgets/grid/choice_list.h"
#include "platform/widgets/grid/grid_view.h"
#include "platform/widgets/peer.h"
#include "tests/support/operator.h"
#include "tests/support/test_database.h"

namespace support {
namespace {

/// One cell under the operator's hand. Any click may run a script that closes the window.
class Target {
public:
    // `keep_alive` comes first, so that the grid can still be asked `is_valid` after a script has
    // closed its window.
    Target(rt::GridControl& grid, int row, std::string_view object)
        : alive_(grid.keep_alive()),
          grid_(grid),
          view_(rt::widget_of<rt::GridView>(grid)),
          cell_{row, grid.model().definition().object_index(object)},
          name_(grid.name() + '.' + std::string{object} + " of row " + std::to_string(row)) {
        // A negative index means an unknown name. It throws instead of failing the test, and does
        // so before anything can index `objects` with it.
        if (cell_.object < 0) throw std::logic_error(grid.name() + " has no object " + std::string{object});
        // Brings the view up to date first, as the areas and hits read later come from its screen.
        view_.catch_up();
    }

    const std::string& name() const { return name_; }
    rt::GridView& view() const { return view_; }
    const rt::ReportObject& object() const { return grid_.model().definition().objects[cell_.object]; }
    const rt::EditStyle* style() const { return rt::edit_style(grid_.model().definition(), object()); }
    bool is_shown() const { return view_.screen().area_of(cell_).has_value(); }
    // Validity is tested first, because the model is not to be read once the grid has gone.
    bool is_current() const { return grid_.is_valid() && rt::current_cell(grid_.model()) == cell_; }
    // The style is read only after the editor has accepted the cell, so the order of these
    // conditions matters.
    bool can_enter() const {
        return grid_.is_enabled() && !grid_.model().definition().page.preview &&
               grid_.model().editor().can_enter(cell_.row, cell_.object) && !style()->display_only;
    }

    /// Fails the test unless the condition holds, and gives it.
    bool require(bool condition, std::string_view complaint) const {
        if (!condition) ADD_FAILURE() << name_ << ' ' << complaint;
        return condition;
    }

    /// False when the cell is out of reach.
    bool click(Qt::MouseButton button = Qt::LeftButton, bool on_arrow = false) {
        // Taking the focus can already run scripts, hence the check of validity right after it.
        view_.setFocus(Qt::MouseFocusReason);
        if (!grid_.is_valid() || !require(is_shown(), "is not shown")) return false;
        // Scrolling moves the cells, so the screen is taken only after this.
        view_.reveal(cell_);
        const rt::Screen screen = view_.screen();
        const QRect area = *screen.area_of(cell_);
        // Clicks the middle of the part that lies inside the band's window. A cell from y 90 to
        // 109 in a window that ends at 99 is clicked at y 94, not at 99, its own middle.
        spot_ = ((on_arrow ? rt::arrow_area(area) : area) & screen.window_of(object().band.kind)).center();
        // Compares only the object, not the row that the hit gives.
        if (!require(screen.hit(spot_).cell.object == cell_.object, "is out of sight or covered"))
            return false;
        QTest::mouseClick(view_.viewport(), button, {}, spot_);
        // True says that the click was sent; the grid may have closed because of it.
        return true;
    }

    /// The second half of a double click, as the toolkit delivers it.
    void click_again() const {
        // Relies on a `click` that succeeded before it, which set `spot_` and sent the first press
        // and release.
        if (!grid_.is_valid()) return;
        QMouseEvent again{QEvent::MouseButtonDblClick,
                          spot_,
                          view_.viewport()->mapToGlobal(spot_),
                          Qt::LeftButton,
                          Qt::LeftButton,
                          {}};
        QApplication::sendEvent(view_.viewport(), &again);
        // The double click may have closed the window, and then there is nothing left to release
        // on.
        if (grid_.is_valid()) QTest::mouseRelease(view_.viewport(), Qt::LeftButton, {}, spot_);
    }

    /// Clicks, and makes sure that the cursor has arrived.
    bool enter(bool on_arrow = false) {
        // Leaving the previous cell may be what opens this one.
        if (!click(Qt::LeftButton, on_arrow) || !grid_.is_valid()) return false;
        // Taken before the complaints, so that a cell that can never be entered is reported as
        // such and not as a refusal elsewhere.
        const bool arrived = is_current() && grid_.model().editor().is_open();
        return require(can_enter(), "cannot be entered") &&
               require(arrived, "did not get the cursor: the text of another cell was refused");
    }

    void send_key(Qt::Key key, const QString& text = {}, Qt::KeyboardModifiers held = {}) const {
        // Sends the press alone, to the view and not to its line edit. Any key may close the grid,
        // so each one asks first.
        if (grid_.is_valid()) QTest::simulateEvent(&view_, true, key, held, text, false);
    }

    bool type(const rt::Text& text) {
        if (!enter() || !require(view_.line_edit(), "takes no typing")) return false;
        // Selects the old text, so that the first character typed replaces it. An empty text has
        // no such character, and Backspace deletes the selection instead.
        send_key(Qt::Key_A, {}, Qt::ControlModifier);
        if (text.is_empty()) send_key(Qt::Key_Backspace);
        // Goes by whole code points, so a character outside the basic plane arrives as one key and
        // not as two surrogates.
        for (const char32_t character : rt::to_qt(text).toUcs4()) {
            // A letter's key code is that of its capital: "a" is sent as `Key_A` with the text
            // "a". Beyond ASCII the text alone carries the character.
            const auto key =
                character < 0x7f ? static_cast<Qt::Key>(QChar::toUpper(character)) : Qt::Key_unknown;
            send_key(key, QString::fromUcs4(&character, 1));
        }
        return true;
    }

    // The style is checked before the click, so a cell without a list is left untouched.
    bool drop_down() { return require(style() && rt::has_list(*style()), "has no drop-down") && enter(true); }

private:
    std::shared_ptr<rt::Object> alive_;
    rt::GridControl& grid_;
    rt::GridView& view_;
    rt::CellAddress cell_;
    std::string name_;
    QPoint spot_;
};

std::vector<std::string> entries_of(const rt::ChoiceList* list) {
    std::vector<std::string> entries;
    if (!list) return entries;
    for (const rt::ListEntry& choice : list->choices()) entries.push_back(choice.display.str());
    return entries;
}

/// The name is looked up outside the step, where a wrong one is not taken for a script's fault.
void step_on(rt::GridControl& grid, int row, std::string_view object, const std::string& what,
             const std::function<void(Target&)>& action) {
    // This first `Target` serves only for the name and is gone before the step starts.
    const std::string name = Target{grid, row, object}.name();
    Operator::current().step(what + ' ' + name, [&] {
        if (!Operator::reach(grid)) return;
        // Built after `reach`, so that the view catches up with whatever that changed.
        Target target{grid, row, object};
        action(target);
    });
}

}  // namespace

GridDriver Operator::grid(std::string_view name) const {
    return GridDriver{control<rt::GridControl>(name)};
}

void GridDriver::type(int row, std::string_view object, const rt::Text& text) const {
    step_on(*grid_, row, object, "type \"" + text.str() + "\" in", [&](Target& cell) { cell.type(text); });
}

void GridDriver::fill(int row, std::string_view object, const rt::Text& text) const {
    step_on(*grid_, row, object, "fill \"" + text.str() + "\" into", [&](Target& cell) {
        // Tab is pressed only if the typing succeeded; otherwise it would leave some other cell.
        if (cell.type(text)) cell.send_key(Qt::Key_Tab, "\t");
    });
}

void GridDriver::paste(std::string_view object, const rt::Text& text) const {
    step_on(*grid_, current_row(), object, "paste into", [&](Target& cell) {
        // Typing nothing enters the cell and empties it, so the clipboard's text stands alone.
        if (!cell.type("")) return;
        QApplication::clipboard()->setText(rt::to_qt(text));
        cell.send_key(Qt::Key_V, {}, Qt::ControlModifier);
        cell.send_key(Qt::Key_Tab, "\t");
    });
}

void GridDriver::choose(int row, std::string_view object, const rt::Text& entry) const {
    step_on(*grid_, row, object, "choose \"" + entry.str() + "\" in", [&](Target& cell) {
        if (!cell.drop_down()) return;
        rt::ChoiceList* list = cell.view().open_list();
        const auto entries = entries_of(list);
        // Finds the first entry of that text if several show the same.
        const auto found = std::ranges::find(entries, entry.str());
        if (!cell.require(found != entries.end(), "offers only " + testing::PrintToString(entries))) {
            // Closes the list, so that a failed choice does not leave it open over the steps that
            // follow.
            if (list) list->hide();
            return;
        }
        // The position among the choices serves as the item's index, so the tree must hold its
        // top-level items in the order of `choices`.
        QTreeWidgetItem* item = list->topLevelItem(static_cast<int>(found - entries.begin()));
        // Scrolled before its rectangle is read, as that depends on the scroll position.
        list->scrollToItem(item);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, {4, list->visualItemRect(item).center().y()});
    });
}

void GridDriver::drop_down(int row, std::string_view object) const {
    step_on(*grid_, row, object, "drop down", [](Target& cell) { cell.drop_down(); });
}

std::vector<std::string> GridDriver::choices(int row, std::string_view object) const {
    std::vector<std::string> entries;
    // Fills `entries` by reference, which stays empty when the list cannot be opened.
    step_on(*grid_, row, object, "read the choices of", [&](Target& cell) {
        rt::ChoiceList* list = cell.drop_down() ? cell.view().open_list() : nullptr;
        entries = entries_of(list);
        if (list) QTest::keyClick(list, Qt::Key_Escape);
    });
    return entries;
}

void GridDriver::tick(int row, std::string_view object, bool ticked) const {
    step_on(*grid_, row, object, ticked ? "tick" : "clear", [&](Target& cell) {
        if (!cell.require(cell.style() && cell.style()->kind == rt::EditKind::check_box, "is no check box"))
            return;
        const bool before = grid_->model().values().is_checked(row, cell.object().column);
        // A click only toggles the box: asked to tick one that is ticked already, it would clear
        // it.
        if (cell.require(before != ticked, "is in that state already") &&
            cell.require(cell.can_enter(), "cannot be entered")) {
            cell.click();
        }
    });
}

void GridDriver::click(int row, std::string_view object) const {
    step_on(*grid_, row, object, "click", [](Target& cell) { cell.click(); });
}

void GridDriver::double_click(int row, std::string_view object) const {
    step_on(*grid_, row, object, "double-click", [](Target& cell) {
        if (cell.click()) cell.click_again();
    });
}

void GridDriver::right_click(int row, std::string_view object) const {
    step_on(*grid_, row, object, "right-click", [](Target& cell) { cell.click(Qt::RightButton); });
}

void GridDriver::press(int row, std::string_view button) const {
    step_on(*grid_, row, button, "press", [](Target& cell) {
        if (cell.require(cell.object().kind == rt::ObjectKind::button, "is no button")) cell.click();
    });
}

std::string GridDriver::shown(int row, std::string_view object) const {
    const Target cell{*grid_, row, object};
    if (!cell.require(cell.is_shown(), "is not shown")) return {};
    const rt::GridModel& model = grid_->model();
    if (cell.style() && cell.style()->kind == rt::EditKind::check_box) {
        return model.values().is_checked(row, cell.object().column) ? "☑" : "☐";
    }
    // Text being typed is not among the model's values yet, so it comes from the line edit.
    if (cell.is_current() && model.editor().is_dirty() && cell.view().line_edit()) {
        return cell.view().line_edit()->displayText().toStdString();
    }
    const auto strip = model.layout().find(cell.object().band, row);
    // A detail object shows the row asked for. One in another band shows the row of its strip: if
    // the strip found for row 5 has row 4, the value of row 4 is read.
    const bool own_row = !strip || strip->band.kind == rt::BandKind::detail;
    return model.values().shown(cell.object(), own_row ? row : strip->row).text.str();
}

std::vector<std::string> GridDriver::column(std::string_view object) const {
    std::vector<std::string> texts;
    // Rows count from 1, and the last one is included.
    for (int row = 1; row <= grid_->row_count(); ++row) texts.push_back(shown(row, object));
    return texts;
}

bool GridDriver::is_shown(int row, std::string_view object) const {
    return Target{*grid_, row, object}.is_shown();
}

bool GridDriver::can_enter(int row, std::string_view object) const {
    return Target{*grid_, row, object}.can_enter();
}

std::string GridDriver::held(std::initializer_list<const char*> columns) const {
    std::string line;
    for (const char* column : columns) line += "|" + cell_text(grid_->current()[column]);
    // Drops the bar before the first value: "|a|b" becomes "a|b". At least one column is needed,
    // since `substr(1)` throws on an empty string.
    return line.substr(1);
}

std::vector<std::pair<std::string, rt::ValueType>> GridDriver::typed_cells() const {
    std::vector<std::pair<std::string, rt::ValueType>> cells;
    const rt::Definition& definition = grid_->model().definition();
    for (const rt::ReportObject& object : definition.objects) {
        const rt::EditStyle* style = rt::edit_style(definition, object);
        // Objects without an edit style are passed over first, because `can_enter` reads the
        // style.
        if (!style || !is_shown(object.name) || !can_enter(object.name)) continue;
        // Other styles, such as a drop-down, count only if they allow typing as well.
        if (style->kind == rt::EditKind::edit || style->kind == rt::EditKind::mask || style->allow_edit) {
            cells.emplace_back(object.name, definition.columns[object.column].type.value);
        }
    }
    return cells;
}

std::string GridDriver::refusal() const {
    return rt::widget_of<rt::GridView>(*grid_).refusal_shown().str();
}

std::string GridDriver::failed_read() const {
    return rt::widget_of<rt::GridView>(*grid_).failed_read_shown().str();
}

}  // namespace support
