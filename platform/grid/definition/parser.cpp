/*
 * Turns the text of a definition into a Definition. The text is split into clauses, which a Parser
 * reads in their order into a Draft; the report clause has to come first, because its units and
 * style govern how later ones are read. Band clauses are set aside until finish() has named the
 * objects and laid them out, after which references between the parts are checked. A Mistake
 * thrown on the way leaves parse_definition() as a DefinitionFault that carries the definition's
 * name and the line.
 */
#include <array>
#include <set>

#include "platform/grid/definition/draft.h"
#include "platform/grid/definition/property_values.h"
#include "platform/grid/definition/syntax.h"
#include "platform/grid/definition/table_columns.h"

namespace rt {
namespace {

using namespace syntax;

// Has no write(), as rules are a shorthand that steers the draft. The words must keep the order of
// the enumerators of Rules, since the position is cast.
struct RulesChoice {
    static Rules read(std::string_view text) {
        return static_cast<Rules>(read_choice(text, {"none", "heading", "rows", "box"}));
    }
};

/// Reading a definition takes quadratic time in places; no real one comes near this.
constexpr std::size_t most_clauses = 5000;

/// Gives names to the objects that have none, and refuses a name that is used twice.
class Namer {
public:
    explicit Namer(const Definition& definition) : columns_(definition.columns) {}

    // Has to be called for every written name before name() makes up the first one. Otherwise an
    // invented "t_1" could take the name that a later object was given in the text.
    void reserve(const ReportObject& object) {
        if (object.name.empty()) return;
        // An object may share a column's name only if it belongs to that very column. A text
        // called salary is refused when there is a column salary, even if no object shows that
        // column.
        const bool hides_column =
            names_column(object.name) && (object.column < 0 || columns_[object.column].name != object.name);
        if (hides_column || !taken_.insert(object.name).second) {
            throw Mistake("the name " + cited(object.name) + " is used twice", object.line);
        }
    }

    /// Takes `wish` if it is free, else the next free number for the object's kind.
    void name(ReportObject& object, std::string wish = {}) {
        static constexpr std::array prefixes{"c_", "t_",  "compute_", "b_", "l_",
                                             "r_", "rr_", "oval_",    "p_", "dw_"};
        // An object that has a name skips the loop. Otherwise the wish is tried first, and after a
        // failure the next numbered name becomes the wish for the following round: a text whose
        // wish is taken tries t_1, then t_2 and so on. An empty wish merely costs the first round.
        for (int number = 1; object.name.empty(); ++number) {
            if (!wish.empty() && !names_column(wish) && taken_.insert(wish).second) object.name = wish;
            wish = prefixes[static_cast<int>(object.kind)] + std::to_string(number);
        }
    }

private:
    bool names_column(const std::string& name) const {
        return std::ranges::find(columns_, name, &Column::name) != columns_.end();
    }

    // A reference, so the definition must outlive the namer, and columns are looked up as they
    // stand at the time of the call.
    const std::vector<Column>& columns_;
    std::set<std::string> taken_;
};

class Parser {
public:
    // Good for one call per Parser, because the definition is moved out at the end.
    Definition parse(std::string_view text) {
        std::vector<Clause> clauses = read_clauses(text);
        if (clauses.empty() || clauses.front().name != "report") {
            throw Mistake("a definition starts with report(...)", clauses.empty() ? 1 : clauses.front().line);
        }
        // The clause at this index is the first one beyond the limit, so its line is the one to
        // report.
        if (clauses.size() > most_clauses) throw Mistake("too many clauses", clauses[most_clauses].line);
        read_report(clauses.front());
        for (auto clause = clauses.begin() + 1; clause != clauses.end(); ++clause) read_clause(*clause);
        finish();
        // The move has to be spelled out: definition_ is a reference to a part of the draft, and
        // returning it plainly would copy.
        return std::move(definition_);
    }

private:
    void read_clause(Clause& clause) {
        // The clause is moved away here, as it is for a band below, so both return before the
        // check for leftovers at the end. For bands read_band() makes that check later.
        if (is_object_clause(clause.name)) return read_object(draft_, std::move(clause));
        // What the text says of a band holds over what the layout finds.
        if (clause.name == "band") return band_clauses_.push_back(std::move(clause));

        if (clause.name == "table")
            read_table(clause);
        else if (clause.name == "page")
            clause.take_properties(page_properties(), definition_.page);
        else if (clause.name == "graph")
            read_graph(clause);
        else if (clause.name == "group")
            read_group(clause);
        else if (clause.name == "section")
            read_section(clause);
        else
            throw Mistake("unknown clause " + cited(clause.name), clause.line);
        clause.expect_no_more();
    }

    void read_report(Clause& clause) {
        clause.take_properties(report_properties(), definition_);
        // Must follow the report's properties, which name the units, and come before the width,
        // which is already read in them.
        units_.emplace(definition_.units);
        if (const auto width = clause.take("width")) {
            // The page clause has not been read yet, so "page" is only noted here and finish()
            // fills in the width.
            as_wide_as_page_ = same_name(width->value, "page");
            if (!as_wide_as_page_) draft_.width = width->read(XAmount::read);
        }
        // Zero stands for a height that was not given; it cannot be confused with a written one,
        // as those start at 24.
        draft_.line_height = clause.take<Whole<24, 9999>>("line_height").value_or(0);
        draft_.editable = clause.take<YesNo>("editable").value_or(false);
        draft_.rules = clause.take<RulesChoice>("rules").value_or(
            definition_.style == ReportStyle::tabular ? Rules::heading : Rules::none);
        ReportFont& font = draft_.font;
        font.face.value = clause.take<Verbatim>("font.face").value_or(font.face.value);
        font.height.value = clause.take<FontHeight>("font.height").value_or(font.height.value);
        clause.expect_no_more();
    }

    void read_table(Clause& clause) {
        definition_.table.line = clause.line;
        clause.take_properties(table_properties(), definition_.table);
        // A table clause without columns is allowed and still sets the table's other properties.
        const auto columns = clause.take("columns");
        if (!columns) return;
        for (const auto& [name, type] : columns->read(read_typed_names)) {
            declare_column(draft_, name, type, columns->line);
        }
    }

    void read_graph(Clause& clause) {
        if (definition_.style != ReportStyle::graph)
            throw Mistake("graph(...) needs style=graph", clause.line);
        // The line also serves as the sign that there was a graph clause: finish() takes 0 to mean
        // that none came.
        definition_.graph.line = clause.line;
        clause.take_properties(graph_properties(), definition_.graph);
        if (trimmed(definition_.graph.category).empty() || trimmed(definition_.graph.value).empty()) {
            throw Mistake("a graph needs a category and a value", clause.line);
        }
    }

    void read_group(Clause& clause) {
        // Groups are numbered in the order of their clauses. The level may be left out, but if it
        // is written it has to agree: the second group clause must say 2 or nothing.
        const int level = static_cast<int>(definition_.groups.size()) + 1;
        if (clause.take<Ordinal>("level").value_or(level) != level) {
            throw Mistake("group level " + std::to_string(level) + " expected", clause.line);
        }
        Group& group = definition_.groups.emplace_back();
        group.line = clause.line;
        group.header.id = {BandKind::group_header, level};
        group.trailer.id = {BandKind::group_trailer, level};
        group.new_page = clause.take<YesNo>("newpage").value_or(false);
        if (const auto by = clause.take("by")) {
            for (const std::string& name : by->read(list_items)) group.by.push_back(folded(name));
        }
        if (group.by.empty()) throw Mistake("a group needs by=(...)", clause.line);
    }

    void read_section(Clause& clause) {
        Section& section = draft_.sections.emplace_back();
        section.band = clause.take<BandName>("band").value_or(BandId{});
        section.columns = clause.take<Ordinal>("columns").value_or(0);
        section.space = clause.take<Whole<0, 9999>>("space").value_or(0);
        section.frame = clause.take<Verbatim>("frame");
        // Moves the attributes that objects can take over into the section's defaults, marked as
        // inherited. It runs after the section's own attributes are taken; what is left afterwards
        // is refused by expect_no_more() in read_clause().
        std::erase_if(clause.attributes, [&](const Attribute& each) {
            if (!can_be_inherited(each.name)) return false;
            section.defaults.emplace_back(each).inherited = true;
            return true;
        });
    }

    static bool can_be_inherited(std::string_view name) {
        // Works on its own view of the name, so the attribute keeps its full name. A prefix and a
        // closing ".expression" are set aside for the lookup: "color.expression" counts if "color"
        // is a property of a column or an object.
        if (!take_prefix(name, "heading")) take_prefix(name, "label");
        if (name.ends_with(".expression")) name = name.substr(0, name.rfind('.'));
        return name == "chars" || column_properties().find(name) || object_properties().find(name);
    }

    // The steps build on each other. The table is repeated before naming, so that the copies get
    // names of their own; naming comes before the layout, and the objects that still lack a name
    // after it are named next. Only then are the names indexed, because the checks that follow
    // look objects up by name.
    void finish() {
        // Without its clause a graph would have nothing to draw, and its text could not be read back.
        if (definition_.style == ReportStyle::graph && definition_.graph.line == 0) {
            throw Mistake("a graph needs a category and a value", 1);
        }
        // Waits for the last clause, since whether there is an update table is not settled before.
        for (Column& column : definition_.columns) {
            column.settle_updatable(!definition_.table.update_table.empty());
        }
        if (as_wide_as_page_) draft_.width = definition_.page.printable().width;
        repeat_table_side_by_side();
        Namer namer{definition_};
        name_objects(namer);
        collapse_written_columns();
        lay_out(draft_);
        // The same namer is used again, so it still knows the names given out before the layout.
        // Objects with a name pass unchanged.
        for (ReportObject& object : definition_.objects) namer.name(object);
        definition_.index_names();
        for (Clause& clause : band_clauses_) read_band(clause);
        check_references();

        attach_to_columns(definition_);
        const auto is_hidden_column = [](auto& object) {
            return object.is_table_column() && object.is_hidden();
        };
        if (std::ranges::any_of(definition_.objects, is_hidden_column)) arrange_columns(definition_);
    }

    /// A grid's syntax has its hidden columns closed up already, so nothing can be standing under them.
    void collapse_written_columns() {
        if (definition_.style != ReportStyle::grid) return;
        for (DraftObject& item : draft_.objects) {
            ReportObject& object = item.object;
            object.collapsed = !object.name.empty() && object.is_table_column() && object.is_hidden();
        }
    }

    /// An N-up report shows its table once for each of the rows side by side: day becomes day_1, day_2...
    void repeat_table_side_by_side() {
        // With one row there is nothing to repeat, and the names stay without a number.
        if (definition_.rows_per_detail == 1) return;
        const auto is_column = [](const DraftObject& item) { return item.placing == Placing::table_column; };
        std::vector<DraftObject> copies;
        // The outer loop runs over the rows, so the copies stand row by row: day and hours in two
        // rows become day_1, hours_1, day_2, hours_2. Unnamed objects stay unnamed here and get
        // their names from the namer.
        for (int position = 1; position <= definition_.rows_per_detail; ++position) {
            const auto number = [&](ReportObject& object) {
                if (!object.name.empty()) object.name += '_' + std::to_string(position);
            };
            for (const DraftObject& item : draft_.objects) {
                if (!is_column(item)) continue;
                DraftObject& copy = copies.emplace_back(item);
                copy.object.row_in_detail = position;
                number(copy.object);
                if (copy.heading) number(*copy.heading);
            }
        }
        // Taken before the erasing, yet still right after it: everything ahead of the first column
        // is no column and stays in place. Without any column the index is the old end, and there
        // is nothing to insert.
        const auto first = std::ranges::find_if(draft_.objects, is_column) - draft_.objects.begin();
        std::erase_if(draft_.objects, is_column);
        draft_.objects.insert(draft_.objects.begin() + first, copies.begin(), copies.end());
    }

    // Two passes: all written names are reserved before any is made up.
    void name_objects(Namer& namer) {
        for (const DraftObject& item : draft_.objects) {
            namer.reserve(item.object);
            if (item.heading) namer.reserve(*item.heading);
            if (item.label) namer.reserve(*item.label);
        }
        for (DraftObject& item : draft_.objects) {
            namer.name(item.object);
            // The object is named first because its name is part of the wish: the heading of
            // salary asks for salary_t. A label of the same object asks for the same name after
            // the heading, and gets a numbered one if it is taken.
            if (item.heading) namer.name(*item.heading, item.object.name + "_t");
            if (item.label) namer.name(*item.label, item.object.name + "_t");
        }
    }

    void read_band(Clause& clause) {
        const auto id = clause.take<BandName>("name");
        // A missing name and the name of a band that the report does not have end in the same
        // fault.
        Band* band = id ? definition_.find_band(*id) : nullptr;
        if (!band) throw Mistake("band(...) needs the name of one of the report's bands", clause.line);
        band->line = clause.line;
        clause.take_properties(band_properties(), *band);
        clause.expect_no_more();
    }

    // Runs after the naming and indexing, so a reference may point to something that stands later
    // in the text.
    void check_references() const {
        for (const Group& group : definition_.groups) {
            for (const std::string& name : group.by) {
                const ReportObject* object = definition_.find_object(name);
                // A group may go by a column or by an object that is a field, so a computed value
                // can be grouped on without being a column.
                if (definition_.column_index(name) >= 0 || (object && object->is_field())) continue;
                throw Mistake("there is no column " + cited(name) + " to group by", group.line);
            }
        }
        for (const ReportObject& object : definition_.objects) {
            // A band's level may not exceed the number of groups: a second group header needs a
            // second group clause.
            if (object.band.level > std::ssize(definition_.groups)) {
                throw Mistake("there is no band " + cited(object.band.name()), object.line);
            }
            if (object.row_in_detail > definition_.rows_per_detail) {
                throw Mistake("row_in_detail is beyond rows_per_detail", object.line);
            }
            for (const std::string& name : {object.under_first, object.under_last}) {
                const ReportObject* column = definition_.find_object(name);
                // An empty under_first means that the object stands under no column, and lets both
                // names pass. Once it is set, under_last has to name a table column too.
                if (object.under_first.empty() || (column && column->is_table_column())) continue;
                throw Mistake(cited(name) + " is no column of the table", object.line);
            }
        }
    }

    Draft draft_;
    // Refers into draft_, which therefore has to be declared before it.
    Definition& definition_ = draft_.definition;
    bool as_wide_as_page_ = false;
    // Kept until the layout is done, in the order of the text.
    std::vector<Clause> band_clauses_;
    /// From the report clause on, lengths are read in the units that it names.
    std::optional<LengthUnits> units_;
};

}  // namespace

DefinitionFault::DefinitionFault(std::string_view name, int line, const std::string& reason)
    : Fault([&] {
          std::string where{name};
          if (line > 0) where += (where.empty() ? "line " : ", line ") + std::to_string(line);
          return where.empty() ? reason : where + ": " + reason;
      }()) {}

Definition parse_definition(std::string_view text, std::string_view name) {
    try {
        // The temporary Parser is gone at the end of this statement, also when it throws, and with
        // it the units it had set.
        Definition definition = Parser{}.parse(text);
        definition.name = name;
        return definition;
    } catch (const Mistake& mistake) {
        throw DefinitionFault(name, mistake.line, mistake.what());
    }
}

}  // namespace rt
