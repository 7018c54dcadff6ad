// One clause for a column or an object: what it declares, where it goes, and how it looks unless it says
// otherwise.

#include "platform/grid/definition/draft.h"
#include "platform/grid/definition/property_values.h"

namespace rt::syntax {
namespace {

constexpr int bold = 700;
// Points, negative as ReportFont::height keeps them; the larger the number below zero, the larger
// the letters.
constexpr int title_font_height = -14;
constexpr int row_number_chars = 4;
constexpr int tab_step = 10;
constexpr Color heading_background = rgb(240, 243, 247);
constexpr Color entry_background = rgb(255, 255, 255);
constexpr Color display_background = rgb(245, 246, 248);

// Counts from 0 up to ObjectKind::report, so report has to stay the last kind: one added after it
// would never be found.
std::optional<ObjectKind> kind_of(const std::string_view name) {
    for (int i = 0; i <= static_cast<int>(ObjectKind::report); ++i) {
        if (name == clause_name(static_cast<ObjectKind>(i))) return static_cast<ObjectKind>(i);
    }
    return std::nullopt;
}

// Without a column the display format decides: "#,##0.00" holds a digit placeholder and counts as
// a number, the usual "[general]" does not. A numeric column shown through a code table, a
// drop-down grid or a check box presents something other than its number, so it does not count.
bool shows_number(const ReportObject& object, const Column* column) {
    if (!column) return object.format.value.find_first_of("0#") != std::string::npos;
    return column->type.is_numeric() && !column->shows_code_table() &&
           column->edit.kind != EditKind::drop_down_grid && column->edit.kind != EditKind::check_box;
}

class ObjectReader {
public:
    ObjectReader(Draft& draft, Clause clause) : draft_(draft), clause_(std::move(clause)) {}

    // The order matters. A shorthand must become a real kind before kind_of is dereferenced,
    // placing looks for x, y and label before they are taken, the usual alignment needs the
    // placing, and a heading copies the alignment and visibility that read_properties has settled.
    void read() {
        expand_shorthand();
        object_.kind = *kind_of(clause_.name);
        object_.line = clause_.line;
        join_section();
        // Leaves without expect_no_more, as only attributes inherited from the section can remain
        // here.
        if (object_.kind == ObjectKind::column && !read_column()) return;

        read_placing();
        read_properties();
        item_.heading = read_caption("heading");
        item_.label = read_caption("label");
        clause_.expect_no_more();
        check();
        draft_.objects.push_back(std::move(item_));
    }

private:
    // The clause's own value wins. This runs before join_section, so a section default does not
    // hold back a suggestion.
    void suggest(std::string name, std::string value) {
        if (!clause_.has(name))
            clause_.attributes.push_back({std::move(name), std::move(value), clause_.line});
    }

    void expand_shorthand() {
        if (clause_.name == "title") {
            // With an expression a title is computed, else it is fixed text. Its band is the
            // header unless the clause names another, which takes it out of a detail section and
            // past that section's defaults.
            clause_.name = clause_.has("expression") ? "compute" : "text";
            suggest("band", "header");
            suggest("font.height", std::to_string(title_font_height));
            suggest("font.weight", std::to_string(bold));
        } else if (clause_.name == "rownumber") {
            clause_.name = "compute";
            suggest("expression", "getrow()");
            suggest("chars", std::to_string(row_number_chars));
        } else {
            return;
        }
        suggest("alignment", "center");
    }

    /// An object that names another band than its section's steps out of the section.
    void join_section() {
        const Section& section = draft_.sections.back();
        object_.band = clause_.take<BandName>("band").value_or(section.band);
        if (object_.band != section.band) return;
        item_.section = static_cast<int>(draft_.sections.size()) - 1;
        // The defaults go ahead of the clause's own attributes; has_own_attributes tells them
        // apart by their inherited mark.
        clause_.attributes.insert(clause_.attributes.begin(), section.defaults.begin(),
                                  section.defaults.end());
    }

    bool has_own_attributes() const {
        return !std::ranges::all_of(clause_.attributes, &Attribute::inherited);
    }

    /// False when the clause only speaks of the column's data, so that no object shows it.
    bool read_column() {
        const auto name = clause_.take<Name>("name");
        if (!name) throw Mistake("a column needs a name", clause_.line);
        object_.name = *name;
        // Asked once the name is taken: column(name=id) alone is bare and shows the column. With a
        // type added it is not bare, and after the type and the column's properties are taken
        // nothing of its own is left, so it only declares data. A remaining x, or a different
        // column name, makes it an object.
        const bool is_bare = !has_own_attributes();
        const std::string column_name = clause_.take<Name>("column").value_or(*name);
        if (const auto type = clause_.take<TypeName>("type"))
            declare_column(draft_, column_name, *type, clause_.line);

        std::vector<Column>& columns = draft_.definition.columns;
        // Searched after declare_column, which may move the vector's elements as it grows. column_
        // then points into the vector and holds because this reader adds no further column.
        const auto found = std::ranges::find(columns, column_name, &Column::name);
        if (found == columns.end())
            throw Mistake("column " + cited(column_name) + " needs a type", clause_.line);
        // An index rather than a pointer, as later clauses may still move the columns.
        object_.column = static_cast<int>(found - columns.begin());
        column_ = &*found;
        clause_.take_properties(column_properties(), *found);
        return is_bare || column_name != *name || has_own_attributes();
    }

    // BandId{} is the detail band. A line, shape, text or nested report qualifies only with a
    // heading.
    bool fits_table() const {
        const ReportStyle style = draft_.definition.style;
        const bool can_be_column = object_.is_field() || object_.kind == ObjectKind::button ||
                                   object_.kind == ObjectKind::picture || clause_.has("heading");
        return (style == ReportStyle::grid || style == ReportStyle::tabular) && object_.band == BandId{} &&
               can_be_column && draft_.sections[item_.section].columns == 0;
    }

    // The first match wins: a position beats beside, beside beats under, and under beats the cell
    // attributes. In a grid's detail band a column that gives none of them can become a table
    // column; with row=2 it becomes a cell, while a rectangle without a heading gets a whole line.
    Placing placing() const {
        const bool has_x = clause_.has("x") || clause_.has("x1");
        if (has_x != (clause_.has("y") || clause_.has("y1")))
            throw Mistake("x and y go together", clause_.line);
        if (has_x) return Placing::free;
        if (!item_.beside.empty()) return Placing::beside;
        if (!object_.under_first.empty()) return Placing::under;
        if (clause_.has("label") || item_.col > 0 || item_.span > 0) return Placing::cell;
        if (item_.row == 0 && fits_table()) return Placing::table_column;
        const bool is_small = object_.kind == ObjectKind::column || object_.kind == ObjectKind::button;
        return is_small ? Placing::cell : Placing::whole_line;
    }

    void read_placing() {
        // 0 stands for a number that was not given; placing() tests row, col and span against it.
        item_.row = clause_.take<Ordinal>("row").value_or(0);
        item_.col = clause_.take<Ordinal>("col").value_or(0);
        item_.span = clause_.take<Ordinal>("span").value_or(0);
        item_.chars = clause_.take<Ordinal>("chars").value_or(0);
        item_.beside = clause_.take<Name>("beside").value_or("");
        if (const auto under = clause_.take("under")) {
            const auto names = under->read(list_items);
            // under=amount makes first and last the same name, and under=(price, amount) spans
            // from price to amount. An empty list or three names is a mistake.
            if (names.empty() || names.size() > 2)
                throw Mistake("under is a name or (first, last)", under->line);
            object_.under_first = folded(names.front());
            object_.under_last = folded(names.back());
        }
        item_.has_width = clause_.has("width") || clause_.has("x2");
        item_.has_height = clause_.has("height") || clause_.has("y2");
        item_.placing = placing();
    }

    bool in_table() const {
        return item_.placing == Placing::table_column || item_.placing == Placing::under;
    }
    bool is_form_field() const {
        return draft_.definition.style == ReportStyle::form && object_.is_field() &&
               item_.placing != Placing::whole_line;
    }

    Alignment usual_alignment() const {
        const bool is_tick = column_ && column_->edit.kind == EditKind::check_box;
        if (object_.kind == ObjectKind::button || (is_tick && in_table())) return Alignment::center;
        if (item_.placing == Placing::under && !column_) {
            // An object without a column, such as a total, takes the alignment of the first object
            // it stands under. That object must already be in the draft; if it is not found, the
            // rules below decide.
            for (const DraftObject& other : draft_.objects) {
                if (other.object.name == object_.under_first) return other.object.alignment.value;
            }
        }
        // On paper a number stays next to its label.
        if (clause_.has("label") && !is_form_field()) return Alignment::left;
        return shows_number(object_, column_) ? Alignment::right : Alignment::left;
    }

    int next_tab_order() const {
        // Steps on from the highest order so far: 10 for the first object, 35 after one that set
        // 25 itself. Objects with order 0 do not raise it.
        int last = 0;
        for (const DraftObject& other : draft_.objects) last = std::max(last, other.object.tab_order);
        return last + tab_step;
    }

    // Defaults are filled in first, so that what take_properties finds in the clause overwrites
    // them.
    void read_properties() {
        object_.font = draft_.font;
        object_.auto_height = object_.kind == ObjectKind::report;
        if (column_) {
            if (column_->type.value == ValueType::datetime) object_.format.value = "[shortdate] [time]";
            if (column_->type.value == ValueType::date) object_.format.value = "[shortdate]";
            const bool is_entered = draft_.editable && object_.band == BandId{} && !column_->identity;
            if (is_entered) object_.tab_order = next_tab_order();
        }
        const bool is_boxed = is_form_field() && !(column_ && column_->edit.kind == EditKind::check_box);
        const bool is_ruled = item_.placing == Placing::table_column && draft_.rules == Rules::box;
        // The two never meet: is_boxed needs the form style, while a table column exists only in
        // grid or tabular style.
        if (is_boxed || is_ruled) object_.border.value = is_boxed ? Border::lowered : Border::box;

        // These two defaults depend on what the clause says.
        const bool has_alignment = clause_.has("alignment");
        const bool has_background = clause_.has("background.color") || clause_.has("background.mode") ||
                                    clause_.has("background.color.expression");
        clause_.take_properties(object_properties(), object_);
        if (!has_alignment) object_.alignment.value = usual_alignment();
        if (!has_background && is_boxed) {
            // Chosen after the clause has been applied, so a form field whose tab order ends up 0
            // gets the display colour.
            object_.background.value = object_.tab_order > 0 ? entry_background : display_background;
        }
    }

    void style_heading(ReportObject& heading) const {
        heading.band = {BandKind::header};
        heading.alignment.value = Alignment::center;
        if (draft_.rules == Rules::box) heading.border.value = Border::box;
        if (draft_.definition.style == ReportStyle::grid) {
            heading.background.value = heading_background;
            heading.visible = {true};  // A grid takes it away and brings it back with its column.
        } else {
            heading.font.weight.value = bold;
            // Without lines between the columns, only its alignment ties a heading to its values.
            if (draft_.rules != Rules::box) heading.alignment.value = object_.alignment.value;
        }
    }

    /// The text for `heading="..."` or `label="..."`, with its properties `heading.x=...`.
    std::optional<ReportObject> read_caption(std::string_view role) {
        const auto text = clause_.take(role);
        // Taken out before the text is looked at, so that a heading.color without a heading is
        // left for expect_no_more instead of being dropped silently.
        Clause properties = clause_.take_prefixed(role);
        if (!text || text->value.empty()) {
            properties.expect_no_more();
            return std::nullopt;
        }
        ReportObject caption;
        caption.line = text->line;
        caption.band = object_.band;
        caption.text.value = text->value;
        // Copied after read_properties, so a label appears and disappears by the same condition as
        // its object.
        caption.visible = object_.visible;
        caption.font = draft_.font;
        if (role == "heading")
            style_heading(caption);
        else if (draft_.definition.style == ReportStyle::form)
            caption.alignment.value = Alignment::right;
        properties.take_properties(object_properties(), caption);
        properties.expect_no_more();
        return caption;
    }

    // Runs before the object joins the draft, so a clause that fails here adds no object, though a
    // column it declared stays.
    void check() const {
        const auto need = [&](bool holds, const char* reason) {
            if (!holds) throw Mistake(reason, clause_.line);
        };
        need(object_.kind != ObjectKind::compute || !object_.expression.empty(),
             "a compute needs an expression");
        need(object_.kind != ObjectKind::report || !object_.data_object.empty(),
             "a nested report needs a dataobject");
        need(!item_.heading || item_.placing == Placing::table_column || item_.placing == Placing::free,
             "only a column of a table has a heading; a field of a form has a label");
        need(!item_.label || item_.placing == Placing::cell || item_.placing == Placing::free,
             "an object under or beside another has no label");
    }

    Draft& draft_;
    Clause clause_;
    DraftObject item_;
    // Refers into item_, which therefore has to be declared first. A copied reader would still
    // write to the first one's object.
    ReportObject& object_ = item_.object;
    const Column* column_ = nullptr;
};

}  // namespace

void declare_column(Draft& draft, const std::string& name, ColumnType type, int line) {
    std::vector<Column>& columns = draft.definition.columns;
    if (std::ranges::find(columns, name, &Column::name) != columns.end()) {
        throw Mistake("column " + cited(name) + " is declared twice", line);
    }
    // The reference holds only until the next column is added. read_column applies the clause's
    // column properties after these starting values.
    Column& column = columns.emplace_back();
    column.name = column.db_name = name;
    column.type = type;
    column.updatable = true;
}

bool is_object_clause(std::string_view name) {
    return kind_of(name) || name == "title" || name == "rownumber";
}

// The clause's name must have passed is_object_clause, since read() dereferences the answer of
// kind_of.
void read_object(Draft& draft, Clause clause) {
    ObjectReader{draft, std::move(clause)}.read();
}

}  // namespace rt::syntax
