#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host_interface/grid/code_table.h"
#include "host_interface/values/value.h"

namespace rt {

/// The declared type of a column, argument or computed field. The size only informs layout and ColType: it
/// never cuts or rounds a value.
struct ColumnType {
    /// Of the types that hold the same kind of value, the one that the definition named: "ulong" and "int"
    /// hold whole numbers as "long" does, "real" a fraction as "number" does, "timestamp" a moment as
    /// "datetime" does. Dialogs that test a column's type tell them apart.
    enum class Named : std::uint8_t { usual, ulong, int_, real, timestamp };

    /// `text`, `whole`, `decimal`, `real`, `date`, `time` or `datetime`.
    ValueType value = ValueType::text;
    /// The width of a text, the places of a decimal.
    int size = 0;
    Named named = Named::usual;

    bool is_numeric() const { return rt::is_numeric(value); }
    /// As ColType answers it: "char(20)", "decimal(2)", "long", "ulong", "int", "number", "real", "date",
    /// "time", "datetime", "timestamp".
    std::string name() const;
    /// The reverse, in any case; also takes "string" and "integer". Nothing when it is no type.
    static std::optional<ColumnType> parse(std::string_view name);
};

/// Reads "display<TAB>data/display<TAB>data/"; the last slash is optional.
CodeTable parse_code_table(std::string_view text);
std::string code_table_text(const CodeTable& table);

enum class EditKind { edit, mask, check_box, radio_buttons, drop_down_list, drop_down_grid };

/// How a column's value is shown and entered, by every object that shows the column.
struct EditStyle {
    EditKind kind = EditKind::edit;
    /// The most that can be typed; 0 for no limit.
    int limit = 0;
    bool password = false;
    /// The cell takes the cursor but no typing.
    bool display_only = false;
    /// The cell cannot be left empty.
    bool required = false;
    /// An emptied text cell becomes null rather than "".
    bool empty_is_null = false;
    /// A drop-down also takes typed values that it does not list.
    bool allow_edit = false;
    /// A plain edit or mask shows the display texts of the column's code table; lists always do.
    bool use_code_table = false;
    std::string mask;

    /// A check box: its caption and the values that it stores.
    std::string check_text;
    std::string check_on = "1";
    std::string check_off = "0";

    /// A drop-down grid: the definition of its list and the two columns of that list.
    std::string list_definition;
    std::string display_column;
    std::string data_column;
};

/// One column of the rows, whether or not an object shows it. Columns take the SELECT's items by position.
struct Column {
    /// In lower case.
    std::string name;
    /// Its name in the update table, without a table prefix.
    std::string db_name;
    ColumnType type;
    bool key = false;
    /// Given by the database: never written, read back after an insert.
    bool identity = false;
    /// Written by Update. Never true for an identity column or without an update table.
    bool updatable = false;
    /// The value of an inserted row, as text; "today" in a date, time or datetime column is the workstation's
    /// date. Without one the cell is null.
    std::optional<std::string> initial;
    CodeTable code_table;
    EditStyle edit;

    /// Takes `updatable` back where the column cannot be written.
    void settle_updatable(bool has_update_table) { updatable = updatable && has_update_table && !identity; }
    /// Whether the cell shows the code table's text in place of the value.
    bool shows_code_table() const {
        return edit.kind == EditKind::drop_down_list || edit.kind == EditKind::radio_buttons ||
               edit.use_code_table;
    }
};

}  // namespace rt
