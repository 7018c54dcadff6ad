#pragma once

#include <QLineEdit>
#include <functional>

#include "platform/widgets/grid/object_look.h"

namespace rt {

/// The text editor that lies over the current cell. It never has the focus itself: the view keeps that, and
/// hands it keys, input method events and the mouse.
class CellLineEdit : public QLineEdit {
public:
    /// `typed` gets the whole text after each change that the operator makes, `selected` the selection
    /// after each move of the caret, measured as the cell editor measures it, and `refused` the reason why
    /// a key was not taken.
    CellLineEdit(QWidget* parent, std::function<void(const Text&)> typed,
                 std::function<void(int start, int length)> selected,
                 std::function<void(const Text&)> refused);

    /// Takes on the current cell's style and text. The caret and a half-typed text stay as they are while the
    /// model still holds what was typed.
    void follow(const GridModel& model);
    /// The next `follow` starts afresh, with the text selected.
    void leave_cell() { cell_ = {}; }

private:
    class Limit;

    void take_style(const GridModel& model, const ReportObject& object);
    Text typed_text() const;

    Limit* limit_;
    CellAddress cell_;
    /// What the model was last known to hold.
    Text known_;
    std::uint64_t selection_version_ = 0;
};

}  // namespace rt
