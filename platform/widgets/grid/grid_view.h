#pragma once

#include <QAbstractScrollArea>
#include <QTimer>
#include <functional>
#include <optional>

#include "host_interface/windows/grid_control.h"
#include "platform/grid/grid_model.h"
#include "platform/widgets/grid/grid_mouse.h"
#include "platform/widgets/grid/screen.h"

class QLabel;

namespace rt {

class CellLineEdit;
class ChoiceList;
class PagePreview;

/// The widget of a grid control. All state of rows and editing is the model's, which tells it of changes; it
/// catches up when the script that made them has ended, or when it is asked something before that.
///
/// Losing the focus accepts nothing: the typed text stays in its cell for the script's `accept_text`.
class GridView final : public QAbstractScrollArea, private GridObserver {
public:
    GridView(GridControl& control, GridModel& model, const GridControl::Options& options);
    ~GridView() override;

    GridControl& control() const { return control_; }
    GridModel& model() const { return model_; }
    Screen screen() const;

    /// Runs something that may raise events, and catches up with what it did. False after a fault, or when
    /// the window has closed.
    bool act(const std::function<void()>& action);
    /// Runs something that only evaluates expressions. A fault is reported later and once, since no message
    /// box may open in the middle of painting.
    void look(const std::function<void()>& work) const;
    void catch_up();
    /// Scrolls as little as it takes. A cell without an object stands for its row.
    void reveal(CellAddress cell);

    /// Tab and Shift+Tab, going on to the next control after the last cell.
    void step(CellEditor::Direction direction);
    /// Raises `dropdown` for the current cell, and opens its list unless the script has dealt with it.
    void drop_down();
    /// nullptr unless the current cell takes typing.
    CellLineEdit* line_edit() const;
    /// nullptr unless a drop-down is open.
    ChoiceList* open_list() const;
    /// Why the typed text was refused, as long as the view says so.
    Text refusal_shown() const;
    void dismiss_refusal();
    /// While its window is held, from the moment of the save: its clock stands at that moment
    /// (`GridModel::hold_clock`), and taking the focus opens no cell editor. None lets it go.
    void hold(std::optional<DateTime> moment);
    /// What the view says over its empty rows while its last retrieve has failed.
    Text failed_read_shown() const;

    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

protected:
    bool event(QEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;

private:
    void content_changed() override;
    void editor_changed() override;
    void value_refused(const Text& reason) override;
    void bring_into_view(int row) override;
    int first_row_in_view() const override;
    int horizontal_scroll() const override;
    void set_horizontal_scroll(int position) override;

    /// Also while another window is the active one.
    bool holds_focus() const;
    bool is_refused() const;
    void follow_preview();
    void follow_extent();
    void follow_cursor();
    void place_editor();
    void place_refusal(QRect cell);
    void place_failed_read();

    GridControl& control_;
    GridModel& model_;
    ScrollBars scroll_bars_;
    GridMouse mouse_{*this};
    CellLineEdit* line_edit_;
    QLabel* refusal_;
    QLabel* failed_read_;
    ChoiceList* list_ = nullptr;
    PagePreview* preview_ = nullptr;

    /// Runs while the view is behind the model.
    QTimer behind_;
    bool catching_up_ = false;
    /// The current cell as of the last catching up, and a row that a script wants in sight.
    CellAddress cursor_;
    int wanted_row_ = 0;
    CellAddress refused_cell_;
    mutable std::optional<std::uint64_t> faulty_version_;
};

}  // namespace rt
