#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host_interface/database/transaction.h"
#include "host_interface/grid/code_table.h"
#include "host_interface/objects/object.h"

namespace rt {

class Grid;
class GridModel;
namespace expression {
class Expression;
}

/// A column or computed field by its name in any case, or a column by its number from 1. Using one that the
/// definition lacks faults.
struct Field {
    Field(const char* name) : name(name) {}
    Field(std::string_view name) : name(name) {}
    Field(const std::string& name) : name(name) {}
    Field(const Text& name) : name(name.str()) {}
    Field(int number) : number(number) {}

    std::string_view name;
    int number = 0;
};

/// One row of a grid, by its number: `line["dj"].decimal()`, `line.set("ssje", amount)`.
class GridRow {
public:
    GridRow(Grid& grid, int number) : grid_(&grid), number_(number) {}

    int number() const { return number_; }
    /// Whether the grid has such a row. One that it lacks reads as null and ignores writes.
    explicit operator bool() const;
    Value operator[](Field field) const;
    void set(Field column, const Value& value) const;

private:
    Grid* grid_;
    int number_;
};

/// `added` rows are neither counted as modified nor written until something is set or typed in them.
enum class RowStatus : std::uint8_t { unchanged, modified, added, added_modified };

/// The answer of `itemchanged`.
enum class EditVerdict { accept, reject, reject_and_leave };

/// The answer of `itemerror`. Either way the value is refused and the typed text stays in the cell.
enum class ItemErrorVerdict { show_reason, refuse_quietly };

enum class GridKind { control, data_store, child };

/// What a cell makes of a text that the operator types into it: see `Grid::typed_entry`.
struct TypedEntry {
    /// The value that the cell would take; null when it refuses the text.
    Value value;
    /// Why it refuses the text, in the words that it says beside the cell; empty when it takes it.
    Text refusal;
};

/// The file formats of `Grid::save_as`, numbered as scripts pass them.
enum class SaveAsType {
    /// Tab-separated, UTF-8 with a byte-order mark.
    text = 1,
    /// Comma-separated, quoted where needed, UTF-8 with a byte-order mark.
    csv = 2,
    /// A worksheet of the old spreadsheet format, its texts in GBK.
    wks = 4,
    /// Both write the dBASE III layout that every reader of the format opens, its texts in GBK and the
    /// code page said in the header.
    dbase2 = 7,
    dbase3 = 8,
    /// One insert statement a row, into the update table, in the server's dialect.
    sql_insert = 9,
    /// The definition as "DataWindow.Syntax" answers it, followed by the rows.
    report = 11,
    /// A vector picture of the printed pages, one below the other.
    wmf = 12,
    /// A UTF-8 page that declares its character set.
    html_table = 13,
    xml = 15,
    /// The printed pages.
    pdf = 17,
};

/// The header of a group that a printed page shows again between its header and its body, as the group goes
/// on from the page before: see `Grid::repeated_group_headers`.
struct RepeatedGroupHeader {
    int level = 0;
    /// The group's first row, whose values it shows.
    int row = 0;
    /// How far below the page's header it begins, in layout units.
    int top = 0;
};

/// What one printed page shows of a text that runs on over several: see `Grid::printed_parts`.
struct PrintedPart {
    /// From 1.
    int page = 0;
    /// Where the page shows the object's box and how far down it reaches there, in layout units below the top
    /// margin.
    int top = 0;
    int height = 0;
    /// How many of the lines into which the grid wraps the text the page shows.
    int lines = 0;
    /// The text of those lines as the grid shows it, from the first one's start to the next part's, so that
    /// the parts together hold the whole text in order; the last part to show a line also holds what a box of
    /// fixed height leaves out of sight.
    Text text;
};

/// A line of a text as the grid prints it in its object's box: see `Grid::box_lines`.
struct BoxLine {
    /// As it is printed: ending in "…" where the grid leaves the rest out.
    Text text;
    /// What it holds of the text, from where it begins to where the next line begins, a line end of the
    /// text included: the lines' together are the whole text, in order.
    Text source;
    /// False for a line below those that the box has room for, which the grid leaves out.
    bool shown = true;
    /// From the box's left edge to where the line begins and where it ends as printed, in pixels.
    double start = 0, end = 0;
    /// The width of its letters against their own: below 1 where the grid prints the line narrower to fit.
    double scale = 1;
};

/// An expression that `Grid::compile` has made ready to be evaluated for many rows, on that grid or on any
/// other with the same definition. Cheap to copy.
class Formula {
    friend class Grid;
    explicit Formula(std::shared_ptr<const expression::Expression> compiled)
        : compiled_(std::move(compiled)) {}

    std::shared_ptr<const expression::Expression> compiled_;
};

/// The rows of one report definition, with their editing state. A grid control, a data store and the child
/// behind a drop-down or a nested report are all grids. Rows count from 1.
class Grid : public virtual Object {
public:
    ~Grid() override;

    GridKind kind() const { return kind_; }

    // The definition

    /// Takes a registered definition and drops rows, filter, transaction and modifications. An unknown or
    /// faulty one faults, with its name, line and reason.
    void set_data_object(std::string_view definition_name);
    const std::string& data_object() const;
    /// Takes a definition from its text, as "DataWindow.Syntax" answers it. Gives "" or what is wrong with
    /// it.
    [[nodiscard]] Text create(std::string_view syntax);
    /// Answers one or more property requests or `evaluate('expression', row)`: "!" when unknown, "?" when the
    /// property has no value.
    Text describe(const Text& request) const;
    /// Sets properties, all or none. Gives "" or what is wrong with the request.
    [[nodiscard]] Text modify(const Text& request);
    /// The same for a request that the code builds from the definition's own names, where a refusal can only
    /// be a fault: it faults with the reason.
    void set_properties(const Text& request);
    /// The same for one property, with a value that needs no quoting: `set_property("t_1", "text", name)`.
    /// Faults when it is refused.
    void set_property(std::string_view object, std::string_view property, const Value& value);
    /// "DataWindow.ReadOnly": no cell takes the cursor, while scripts can still set items.
    void set_read_only(bool read_only);
    bool is_read_only() const;

    // Reading and writing the database

    /// Until then the grid can neither retrieve nor update, and its drop-downs stay empty.
    void set_trans_object(Transaction& transaction);
    /// Replaces the rows, applies the filter and the sort, and gives the row count. After a failure it raises
    /// `dberror`, gives -1 and leaves no rows. Surplus arguments are ignored and missing ones are null.
    template <class... A>
    [[nodiscard]] int retrieve(const A&... arguments) {
        return retrieve_with({Value{arguments}...});
    }
    [[nodiscard]] int retrieve_with(const std::vector<Value>& arguments);
    /// What the last retrieve gave the retrieval argument `name` (in any case), as its declared type; null
    /// before the first retrieve and for a name that the definition does not declare. Unlike in an
    /// expression, a column of the same name does not hide it.
    Value retrieval_argument(std::string_view name) const;
    /// Accepts the pending edit and writes deleted, changed and added rows, filtered ones too, as part of
    /// `work`. The rows count as saved only when the work commits; after a rollback they are as before,
    /// identity values included. A failure fails the work and then raises `dberror`. Does nothing in a work
    /// that has failed.
    [[nodiscard]] bool update(UnitOfWork& work);
    /// Counts every change as saved.
    void reset_update();

    // Files

    /// Writes the rows that the grid shows, every column of the definition, to a file of that format;
    /// `headings` puts the columns' headings over them where the format has room for them. The file is
    /// written beside the target, synced to the disk, and replaces it only when it is complete. Gives 1, or
    /// -1 with any earlier file as it was: the path cannot be written, or a value does not fit the format;
    /// `save_as_failure` then says which.
    [[nodiscard]] int save_as(const Text& path, SaveAsType type, bool headings = true);
    /// Why the last `save_as` gave -1, in words for the operator: "磁盘空间已满", or the row and column of
    /// a value that the format cannot hold. "" after one that gave 1.
    const Text& save_as_failure() const { return save_as_failure_; }

    // Rows

    int row_count() const;
    int filtered_count() const;
    int modified_count() const;
    int deleted_count() const;
    bool has_changes() const { return modified_count() + deleted_count() > 0; }

    GridRow row(int number) { return {*this, number}; }
    GridRow current() { return row(current_row()); }
    /// The rows as they are numbered now, for a range-for that neither adds nor deletes any.
    std::vector<GridRow> rows();

    /// Inserts a row with the initial values before row `before`, or last for 0. The current row stays unless
    /// the grid was empty. Throws `DatabaseError`, and inserts nothing, when a drop-down cannot be read.
    GridRow insert_row(int before = 0);
    /// 0 is the current row. False when there is no such row.
    bool delete_row(int row = 0);
    /// Drops all rows, deleted ones too, and the pending edit.
    void reset();
    /// Appends a row for each line of the text, whose fields, separated by tabs, fill the columns in the
    /// order of the definition; surplus fields are ignored and missing ones leave the initial value. A
    /// line break at the very end starts no further row, but an empty line elsewhere is a row. Gives the
    /// number of rows added, 0 for an empty text, and -1, with nothing added, when a field is not a value
    /// of its column's type or the grid has no definition.
    [[nodiscard]] int import_string(const Text& text);

    Value item(int row, Field field) const;
    /// The same as the printed page `page` (from 1) shows it: a computed field is worked out as on that
    /// page, with its page(), its rows "for page" and no current or selected row, as the footer of a page
    /// that a tall row runs on to shows that row. Page 0 is the row's own page as `item` gives it.
    Value printed_item(int row, Field field, int page) const;
    /// The same as `item(row, column)` into `value`, which keeps its memory: for code that reads every cell
    /// of a large grid.
    void item_into(int row, int column, Value& value) const;
    /// Converts the value to the column's type. Raises no event and leaves an open editor alone.
    void set_item(int row, Field column, const Value& value);
    /// What the cell held when it was last retrieved or saved.
    Value original_item(int row, Field column) const;
    bool is_item_modified(int row, Field column) const;
    RowStatus row_status(int row) const;
    /// `added_modified` turns a stored row into a new one; `unchanged` makes a new row plain `added`.
    void set_row_status(int row, RowStatus status);

    /// Only stores the expression; `filter` and `retrieve` apply it. A refused one gives false and changes
    /// nothing. Build a value into an expression with `literal`.
    [[nodiscard]] bool set_filter(const Text& expression);
    /// Why `set_filter` would refuse the expression, as Modify of "DataWindow.Table.Filter" says it after
    /// the place in the request; "" when it would be taken. A dialog asks this before it applies what the
    /// operator built.
    Text filter_refusal(const Text& expression) const;
    void filter();
    /// "a A, b D"; like the filter it is only stored.
    [[nodiscard]] bool set_sort(const Text& order);
    void sort();
    /// The first row from `from` to `to`, backwards if need be, for which the condition holds; 0 for none, -1
    /// for a malformed condition.
    [[nodiscard]] int find(const Text& condition, int from, int to) const;

    /// The first row at or after `row` that starts a group of that level (from 1); 0 when there is none.
    /// Groups always follow the rows as they are, so nothing has to recalculate them.
    int find_group_change(int row, int level) const;

    // Reading many rows: `item` by column number and the following cost no look-up by name.

    /// The cell as its code table or drop-down shows it, without display format; an unlisted value as it is.
    Text lookup_display(int row, Field column) const;
    /// What the cell would hold if the operator typed the text into it and left it, under the rules of its
    /// column as the first object that shows it applies them, before `itemchanged`. Changes nothing.
    TypedEntry typed_entry(int row, Field column, const Text& text) const;
    /// The code table of the column, or of the column that an object shows, in its order; empty when the
    /// column has none or the name is no column.
    CodeTable code_table(Field column) const;
    /// Takes an expression, or just the name of a column or computed field. Nothing for a malformed one.
    std::optional<Formula> compile(std::string_view expression) const;
    Value evaluate(const Formula& formula, int row) const;
    /// The height of the row's detail band in layout units, with what has grown to fit.
    int row_height(int row) const;
    /// How the printed pages share out the text of an object of the row's detail band that runs past the
    /// end of the row's page: a part for each page over which the object's box runs, in order. A line that
    /// the end of a page cuts goes on the next one. Empty when the row's page holds the box, and for an
    /// object that is hidden for the row, shows no text or lies in another band.
    std::vector<PrintedPart> printed_parts(int row, std::string_view object) const;
    /// The lines into which the grid breaks that text in the object's box of `width` by `height` pixels, in
    /// the object's font and alignment for the row: those that it prints, where each begins and ends and how
    /// narrow, and then those that the box has no room for. Empty for an empty text and for a name that is
    /// no object.
    std::vector<BoxLine> box_lines(std::string_view object, int row, const Text& text, int width,
                                   int height) const;
    /// How far the body of the printed page runs on with the rows of the pages before it, in layout units:
    /// the end of a line taller than a page and the bands that close it. 0 when the page begins with a row
    /// of its own or the summary, and for a page that the grid does not print.
    int carried_over(int page) const;
    /// The headers of the groups that go on from the page before, which the printed page shows again above
    /// its body, outermost first. Empty when it shows none, and for a page that the grid does not print.
    std::vector<RepeatedGroupHeader> repeated_group_headers(int page) const;
    /// How far the headers that the printed page shows again push its body down, in layout units: those of
    /// the groups and of the nested reports that go on from the page before. 0 when it shows none.
    int repeated_headers_height(int page) const;

    // The operator's place

    /// 0 when there are no rows.
    int current_row() const;
    void set_row(int row);
    /// Also brings it into view; clamps to the rows there are. The grid then stands on the printed page of
    /// that row, which "DataWindow.FirstRowOnPage" answers, in preview or not, until the cursor moves.
    void scroll_to_row(int row);
    /// Goes on to the next printed page, or stays on the last one, and gives its first row; -1 without
    /// rows. The current row stays and no row event is raised.
    int scroll_next_page();
    /// Off, the screen does not follow the changes that a script makes until it is switched on again.
    void set_redraw(bool redraw);
    /// False, and no change, when the cell cannot take the cursor.
    bool set_column(Field column);
    /// In lower case.
    Text column_name() const;
    /// Row 0 stands for all.
    void select_row(int row, bool selected);
    bool is_selected(int row) const;
    /// Validates the text in the editor, raises `itemchanged` and stores it. False when it is refused. Inside
    /// an item event it stores the value without raising the event again.
    [[nodiscard]] bool accept_text();
    /// Enters a value into the current cell as if the operator had picked it from a list, so that it passes
    /// through `itemchanged`. False when it is refused or no cell is open.
    [[nodiscard]] bool enter(const Value& value);

    // The text in the current cell's editor: the typed text, or else the stored value as it is edited,
    // without its display format. Positions and lengths are measured as `len` and `pos` measure, from 1;
    // a cell that has just been entered has all of its text selected.

    /// Selects `length` from `start`, cut to the text there is. Gives the length selected, 0 when no cell
    /// can take the cursor.
    int select_text(int start, int length);
    /// Empty when nothing is selected or no cell is open.
    Text selected_text() const;
    /// Where the selection starts, or the caret stands; 0 when no cell is open.
    int selected_start() const;
    int selected_length() const;
    /// Puts the text in place of the selection as if the operator had typed it, so that `editchanged` is
    /// raised and `accept_text` stores it. Ignored when the cell cannot be changed.
    void replace_text(const Text& text);

    // Other grids

    /// The grid behind a drop-down column, or the nested report of that row (without rows when there is no
    /// such row). Invalid for any other name.
    Ref<Grid> child(std::string_view name, int row = 1);

    /// Lets `secondary` show this grid's rows, with their order, filter and retrieval arguments, in place of
    /// its own. Columns are matched by name; one that this grid lacks reads as null.
    void share_data(Grid& secondary);
    /// Ends the sharing: the grids that were given this one's rows, or this one if it was given them, are
    /// left empty.
    void share_data_off();
    /// Copies the rows from `first` to `last` before row `before` of `target` (last when there is no such
    /// row), where they count as new. Nested reports go along. False, and no change, when the range is empty
    /// or the two grids' columns differ in number or type.
    [[nodiscard]] bool rows_copy(int first, int last, Grid& target, int before = 0) const;
    /// Moves them instead. Within one grid they keep their state; otherwise they count as deleted here.
    [[nodiscard]] bool rows_move(int first, int last, Grid& target, int before = 0);
    /// Takes the full state of `source`: its definition as modified, copies of all rows with their states,
    /// filter, sort and retrieval arguments. Drop-down lists and nested reports are shared with it.
    void copy_full_state(const Grid& source);

    /// For the run time itself.
    GridModel& model() const { return *model_; }

    // Events. Names of columns and objects arrive in lower case.

    /// The operator leaves an edited cell, or picks from a list. The row still holds the old value.
    Event<EditVerdict(int row, const Text& column, const Text& data)> itemchanged{*this, "itemchanged"};
    /// Each keystroke, with the editor's whole text, which is not yet stored.
    Event<void(int row, const Text& column, const Text& data)> editchanged{*this, "editchanged"};
    Event<void(int row)> rowfocuschanged{*this, "rowfocuschanged"};
    /// The current cell has moved to another column or row, after `rowfocuschanged`.
    Event<void(int row, const Text& column)> itemfocuschanged{*this, "itemfocuschanged"};
    /// The text being accepted is no value of its column, such as letters in a number. The grid says why
    /// beside the cell unless the script answers `refuse_quietly`.
    Event<ItemErrorVerdict(int row, const Text& column, const Text& data)> itemerror{*this, "itemerror"};
    /// A retrieve or update failed. By now the transaction holds no lock.
    Event<void(const Text& error_text)> dberror{*this, "dberror"};
    /// A retrieve has read its rows, filtered and sorted them; not raised after a failure.
    Event<void(int row_count)> retrieveend{*this, "retrieveend"};

protected:
    explicit Grid(GridKind kind = GridKind::control);

private:
    GridKind kind_;
    std::unique_ptr<GridModel> model_;
    Text save_as_failure_{""};
};

/// A grid without a window.
class DataStore : public Grid {
public:
    DataStore() : Grid(GridKind::data_store) {}
    explicit DataStore(std::string_view definition_name) : DataStore() { set_data_object(definition_name); }
};

/// The value as it is written in a grid expression, quoted and escaped so that it can only ever be a value.
Text literal(const Value& value);

/// A word that a definition can give a column as its type ("char", "long", "decimal"...; a text or a decimal
/// takes its size in brackets after it), and whether the column holds numbers.
struct ColumnTypeWord {
    std::string word;
    bool numeric = false;
};

/// Every word that a column's type can be declared with, in alphabetical order.
std::vector<ColumnTypeWord> column_type_words();

/// A report definition, as `create` takes it, that retrieves `select` on the transaction and shows each of
/// its columns under its name. `style` is like "style(type=grid)" and may name grid, tabular or form. The
/// statement is run once, to learn its columns; anything but a query is refused. After a failure `error`
/// holds the database's or the refusal's words and the answer is "".
[[nodiscard]] Text syntax_from_sql(Transaction& transaction, const Text& select, const Text& style,
                                   Text& error);

inline GridRow::operator bool() const {
    return number_ >= 1 && number_ <= grid_->row_count();
}

inline Value GridRow::operator[](Field field) const {
    return grid_->item(number_, field);
}

inline void GridRow::set(Field column, const Value& value) const {
    grid_->set_item(number_, column, value);
}

}  // namespace rt
