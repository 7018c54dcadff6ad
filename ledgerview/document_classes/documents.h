#pragma once

#include <optional>

#include "host_interface/grid/grid.h"

/// What the document windows do with their header and line grids, apart from any window.
namespace ledgerview {

/// Modified and deleted rows of both grids: what a save would write, and what closing would drop. An
/// untouched new row does not count.
int pending_changes(const rt::Grid& header, const rt::Grid& lines);

/// The number of a new business document: the prefix and a seven-digit serial. The serial starts at one more
/// than the rows the list holds, hidden ones included, and steps on past any number that the list already
/// has, so that two documents of one list never share their lines. The database is not asked.
rt::Text next_document_number(const rt::Grid& list, const rt::Text& prefix);

/// The number of the header's current document, as the operator knows it; empty without one.
rt::Text shown_number(const rt::Grid& header);

/// Takes every header row out of sight before the next document is started, so that the header shows that
/// one alone and no edit, total or save reaches another. The rows stay in the grid, hidden by its filter,
/// which is left empty for what is read or added later. A change that was not saved is given up: its lines
/// have gone, and it is saved neither with the next document nor without it.
void put_aside_documents(rt::Grid& header);

/// Writes the number into every line that is shown; lines hidden by a filter keep theirs.
void stamp_lines(rt::Grid& lines, const rt::Value& number);

enum class [[nodiscard]] Stored{
    yes,
    /// The database refused a grid's statement, and the grid has raised `dberror`.
    refused,
    /// Anything else failed, the commit for one; nobody has told the operator yet.
    failed,
};

/// Stores the header list's current document and then the lines as one unit of work. A header that is new and
/// untouched is written too when lines are, so that no line is stored without its document. Another new
/// header of the list, a document started and left before its lines, is not written with it: it keeps its
/// changes until it is saved as the current document itself. After a failure the grids
/// keep their changes; stored, they hold what the database holds, with what it gave them. When the outcome
/// is unknown they show what the save wrote, and follow the outcome once the desk learns it.
Stored store_document(rt::Grid& header, rt::Grid& lines);

/// Removes the current document and its lines as one unit of work: the lines that the grid holds and, for a
/// stored document, every line stored under its number, read or not. After a failure both grids hold what
/// they held before, and so does the database. When the outcome is unknown the grids show the document
/// gone, as the deletion wrote, until the desk learns it: stored, it stays gone; not stored, both grids
/// hold what they held before.
Stored delete_document(rt::Grid& header, rt::Grid& lines);

/// Removes one line and stores that at once. After a failure the line is back where it was; when the
/// outcome is unknown it stays out of the grid until the desk learns it, and comes back if it was not
/// stored.
Stored delete_line(rt::Grid& lines, int row);

/// Reads the document's lines anew. When they cannot be read, the grid has said so and keeps the lines that
/// it held, so that the document is still shown whole; gives false.
bool reread_lines(rt::Grid& lines, const rt::Text& number);

/// The amount of a purchase line when its quantity or price has been changed to `data`: the typed text
/// (0 when it is no number) times the other factor, in the two places that the line's amount keeps, so that
/// what is stored and totalled is what the line shows. Empty for any other column.
std::optional<rt::Decimal> line_amount(const rt::Grid& lines, int row, const rt::Text& column,
                                       const rt::Text& data);

/// The total that the line definition's `sum` holds, as the header's `zje` should show it.
rt::Decimal lines_total(const rt::Grid& lines);

}  // namespace ledgerview
