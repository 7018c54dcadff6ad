/*
 * Handles selecting text in the open cell editor, with positions that count from 1. The grid's
 * functions only pass through to the model's editor, where an editor without a selection yields
 * its whole text.
 */
#include "host_interface/grid/grid.h"
#include "platform/grid/grid_model.h"

namespace rt {

void CellEditor::select(Long start, Long length) {
    if (start.is_null() || length.is_null()) return;
    if (start < 1) {
        selection_ = Selection{1, 0};  // before the text there is nothing to select
        return notify();
    }
    const Long whole = len(text()).or_zero();
    // In a text of 5, a start of 9 becomes 6, just behind the last character, and the length is
    // then cut to 0.
    const Long first = std::clamp<std::int64_t>(start.value(), 1, whole.value() + 1);
    selection_ =
        Selection{first, std::clamp<std::int64_t>(length.value(), 0, whole.value() - first.value() + 1)};
    notify();
}

Text CellEditor::selected_text() const {
    if (!is_open()) return "";
    if (!selection_) return text();
    return mid(text(), selection_->start, selection_->length);
}

int Grid::select_text(int start, int length) {
    CellEditor& editor = model().editor();
    if (!editor.is_open()) return 0;
    editor.select(start, length);
    return static_cast<int>(len(editor.selected_text()).or_zero());
}

Text Grid::selected_text() const {
    return model().editor().selected_text();
}

}  // namespace rt
