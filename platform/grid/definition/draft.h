#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/grid/definition/clause.h"
#include "platform/grid/definition/definition.h"

// A definition between reading and layout: its objects say where they want to be, not where they are.

namespace rt::syntax {

enum class Placing {
    /// By coordinates.
    free,
    /// The next column of the table.
    table_column,
    /// Over or under columns of the table.
    under,
    /// In the cells of its section.
    cell,
    /// A line of its section to itself.
    whole_line,
    /// At the right end of another object's cell.
    beside
};

struct DraftObject {
    ReportObject object;
    Placing placing = Placing::free;
    /// The index in `Draft::sections`; 0 is what belongs to no section.
    int section = 0;
    /// From 1; 0 where the text gives none.
    int row = 0;
    int col = 0;
    int span = 0;
    /// Its width in ASCII characters; 0 to go by its type.
    int chars = 0;
    /// Whether the text gives `object.at.width` and `object.at.height`.
    bool has_width = false;
    bool has_height = false;
    std::string beside;

    /// The texts that come with it: in the header over it, and at its left.
    std::optional<ReportObject> heading;
    std::optional<ReportObject> label;
};

struct Section {
    BandId band;
    /// Cells to a line; 0 for as many as its objects name.
    int columns = 0;
    /// Empty room over it.
    int space = 0;
    /// The caption of a frame around it; may be empty.
    std::optional<std::string> frame;
    /// For the objects written in it.
    std::vector<Attribute> defaults;
};

/// The lines that are drawn in a table that is not a grid.
enum class Rules { none, heading, rows, box };

struct Draft {
    /// Complete but for its objects and the heights of its bands.
    Definition definition;
    std::vector<DraftObject> objects;
    std::vector<Section> sections{1};

    /// 0 for what the content needs.
    int width = 0;
    int line_height = 0;
    Rules rules = Rules::none;
    /// Columns without a tab order of their own can be entered, in the order of the text.
    bool editable = false;
    ReportFont font;
};

/// Adds a column, updatable unless it turns out that it cannot be. Throws Mistake when the name is taken.
void declare_column(Draft& draft, const std::string& name, ColumnType type, int line);

/// Whether the clause is one that `read_object` takes.
bool is_object_clause(std::string_view name);

/// Adds the column that the clause declares and the object that it describes, either or both. Throws Mistake.
void read_object(Draft& draft, Clause clause);

/// Places the objects, adds them to the definition with their headings, labels, rules and frames, and sets
/// the heights of the bands. What it adds of its own has no name yet. Throws Mistake.
void lay_out(Draft& draft);

}  // namespace rt::syntax
