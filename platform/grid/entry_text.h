#pragma once

#include "host_interface/values/value.h"

// Between a cell's value and the text in its editor.

namespace rt {

class GridModel;
struct Column;
struct ReportObject;

/// The value of a column object as it is offered for editing: plain, but a fraction that is shown as a
/// percentage reads "90%", a listed value as its list shows it, and a date has no time that its format hides.
Text text_for_editing(const GridModel& model, const ReportObject& object, int row);

/// A half-typed text as scripts get it. They work out amounts from it, so a number is spelled as the cell
/// will read it, in ASCII and without separators; one that the cell refuses, with an exponent or too many
/// digits, is empty.
Text text_for_scripts(const Column& column, const Text& typed);

struct TypedValue {
    Value value;
    /// Why the text cannot be stored, for the operator; empty when it can.
    Text refusal;
};

/// The value that a typed text stands for. Nothing is cut or rounded: what does not fit is refused.
TypedValue read_typed_text(const GridModel& model, const ReportObject& object, int row, const Text& text);

}  // namespace rt
