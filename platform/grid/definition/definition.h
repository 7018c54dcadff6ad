#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/grid/definition/column.h"
#include "platform/grid/definition/name_map.h"
#include "platform/grid/definition/report_object.h"

namespace rt {

/// `grid` is a table with lines between its cells and columns that can be resized, `tabular` a table without
/// either, `form` fields with labels, `composite` nothing but nested reports on one row, `graph` a chart of
/// the rows in place of them.
enum class ReportStyle { tabular, grid, form, composite, graph };

/// The chart of a graph report: one series, a bar for each category.
struct GraphSetup {
    /// An expression over a row; rows with the same value make one category, in the order in which the
    /// categories first appear.
    std::string category;
    /// An aggregate over the rows of a category, such as "count(code for graph)" or "sum(amount for graph)";
    /// a plain expression is summed.
    std::string value;
    std::string title;
    std::string category_label;
    std::string value_label;
    /// Where the definition's text has it.
    int line = 0;
};

struct RetrievalArgument {
    /// In lower case.
    std::string name;
    ColumnType type;
};

/// Which original values the WHERE of an UPDATE or DELETE compares.
enum class UpdateWhere { key, key_and_updatable, key_and_modified };

struct Table {
    /// In the server's dialect, with :arguments and no trailing blanks. Empty when rows come only from code.
    std::string select;
    std::vector<RetrievalArgument> arguments;
    /// Empty when the rows cannot be saved.
    std::string update_table;
    UpdateWhere update_where = UpdateWhere::key;
    /// What a grid starts with; the sort is like "a A, b D".
    std::string filter;
    std::string sort;
    /// Where the definition's text has it, for reporting a faulty expression.
    int line = 0;
};

struct Band {
    BandId id;
    /// In layout units; 0 for a band that is not used.
    int height = 0;
    /// Grows with its objects that have `auto_height`.
    bool auto_height = false;
    Conditional<Color> color{transparent_color};
    /// Where the definition's text has it; 0 for a band that it does not mention.
    int line = 0;
};

/// Adjacent rows that agree in the `by` columns. The first group is level 1, the outermost.
struct Group {
    std::vector<std::string> by;
    bool new_page = false;
    Band header;
    Band trailer;
    /// Where the definition's text has it.
    int line = 0;
};

struct PageSetup {
    /// In layout units, upright; A4 unless the definition says otherwise.
    Size paper{3608, 4490};
    bool landscape = false;
    int margin_left = 172;
    int margin_right = 172;
    int margin_top = 152;
    int margin_bottom = 152;
    bool preview = false;

    /// The paper as it is turned.
    Size page() const;
    /// What the margins leave of it.
    Size printable() const;
};

/// How `save_as` writes a PDF. Both methods give the printed pages here; the settings are kept, and written
/// with the report, so that a script that sets them reads them back.
struct ExportSetup {
    /// "distill" or "xslfop".
    std::string pdf_method = "distill";
    bool xslfop_print = false;
};

/// A report definition with every object placed. It is a plain value: a grid that modifies one has a copy.
class Definition {
public:
    /// The registered name; empty for one made from text.
    std::string name;
    ReportStyle style = ReportStyle::grid;
    /// Behind everything.
    Color color = rgb(255, 255, 255);
    bool read_only = false;
    /// Above 1 for an N-up report: how many rows one detail band shows side by side.
    int rows_per_detail = 1;
    /// What the lengths of its text, Describe and Modify are measured in: 0 layout units, 1 pixels, 2
    /// thousandths of an inch, 3 thousandths of a centimetre. The members below keep layout units.
    int units = 0;
    PageSetup page;
    ExportSetup export_setup;

    Table table;
    /// Only for the graph style.
    GraphSetup graph;
    std::vector<Column> columns;
    /// In drawing order, which is also the order of the Objects property.
    std::vector<ReportObject> objects;

    Band header{{BandKind::header}};
    Band detail{{BandKind::detail}};
    Band summary{{BandKind::summary}};
    Band footer{{BandKind::footer}};
    std::vector<Group> groups;

    /// nullptr for a layer or a level that does not exist.
    const Band* find_band(BandId id) const;
    Band* find_band(BandId id);
    /// From top to bottom.
    std::vector<const Band*> bands() const;

    // Names are found in any case and in constant time. An index counts from 0 and is -1 for none.

    int column_index(std::string_view column_name) const;
    int object_index(std::string_view object_name) const;
    const ReportObject* find_object(std::string_view object_name) const;
    /// The first object that shows the column; nullptr when none does.
    const ReportObject* object_of_column(int column) const;
    /// Must follow any change to the names or the order of columns or objects.
    void index_names();

    /// The right edge of what can be seen.
    int width() const;

private:
    NameMap<int> column_indexes_;
    NameMap<int> object_indexes_;
    std::vector<int> column_objects_;
};

}  // namespace rt
