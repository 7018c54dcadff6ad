// The properties of the report as a whole, of its data source, its page and its bands.

#include <array>

#include "platform/grid/definition/property_values.h"

namespace rt::syntax {
namespace {

// Both lists must keep the order of ReportStyle: write indexes one with the enum, and read casts
// the position found in the other.
struct StyleName {
    static Answer write(ReportStyle style) {
        return std::array{"tabular", "grid", "form", "composite", "graph"}[static_cast<std::size_t>(style)];
    }
    static ReportStyle read(std::string_view text) {
        return static_cast<ReportStyle>(read_choice(text, {"tabular", "grid", "form", "composite", "graph"}));
    }
};

// A second view of the style, as a number. Form, like tabular, is written as "0", and "0" is read
// as tabular, so the number alone cannot bring a form back.
struct Processing {
    static Answer write(ReportStyle style) {
        switch (style) {
            case ReportStyle::grid: return "1";
            case ReportStyle::graph: return "3";
            case ReportStyle::composite: return "5";
            default: return "0";
        }
    }
    /// A graph needs its own clause, so no report turns into one.
    static ReportStyle read(std::string_view text) {
        for (const auto style : {ReportStyle::tabular, ReportStyle::grid, ReportStyle::composite}) {
            if (write(style) == trimmed(text)) return style;
        }
        throw Mistake(cited(text) + " is none of 0, 1, 5");
    }
};

/// Ends with its last word, so that a script can append to it.
struct Statement : Words {
    // Replaces Words::read, while write still comes from Words. White space goes from both ends;
    // line breaks inside the statement stay.
    static std::string read(std::string_view text) { return std::string{trimmed(text)}; }
};

// Written as the enum's number, but read through a list of words whose order must match
// UpdateWhere, as the position is cast.
struct WhereChoice {
    static Answer write(UpdateWhere where) { return std::to_string(static_cast<int>(where)); }
    static UpdateWhere read(std::string_view text) {
        return static_cast<UpdateWhere>(read_choice(text, {"key", "updatable", "modified"}));
    }
};

/// Written with the five type names that scripts parse out of the syntax: string, number, date, time and
/// datetime. A number argument is read back as an exact decimal, so that money stays exact on its way into
/// SQL.
struct ArgumentList {
    // Whole, boolean, decimal and real all become "number", so an argument's exact type does not
    // survive writing. The remaining types use their own names.
    static std::string type_name(ColumnType type) {
        switch (type.value) {
            case ValueType::text: return "string";
            case ValueType::whole:
            case ValueType::boolean:
            case ValueType::decimal:
            case ValueType::real: return "number";
            default: return type.name();
        }
    }
    // A whole id and a text city give (("id", number),("city", string)). Without arguments there
    // is no answer, rather than an empty pair of parentheses.
    static Answer write(const std::vector<RetrievalArgument>& arguments) {
        if (arguments.empty()) return std::nullopt;
        std::string list;
        for (const auto& [name, type] : arguments) {
            list += (list.empty() ? "(" : ",(") + in_quotes(name) + ", " + type_name(type) + ")";
        }
        return '(' + list + ')';
    }
    static std::vector<RetrievalArgument> read(std::string_view text) {
        std::vector<RetrievalArgument> arguments = read_typed_names(text);
        for (RetrievalArgument& argument : arguments) {
            if (argument.type.value == ValueType::real) argument.type = {ValueType::decimal};
        }
        return arguments;
    }
};

struct Orientation {
    static Answer write(bool landscape) { return landscape ? "1" : "2"; }
    static bool read(std::string_view text) {
        // Only position 1 is landscape, so "default" counts as portrait and is written back as
        // "2".
        return read_choice(text, {"default", "landscape", "portrait"}) == 1;
    }
};

/// Scripts write it as a constant, "XSLFOP!", and often with a blank after it.
struct PdfMethod {
    static Answer write(const std::string& method) { return method + '!'; }
    static std::string read(std::string_view text) {
        text = trimmed(text);
        // Trimmed first, so that "XSLFOP! " loses its blank and then its mark. The method is kept
        // without the mark because write adds one.
        if (text.ends_with('!')) text.remove_suffix(1);
        return read_choice(text, {"distill", "xslfop"}) == 0 ? "distill" : "xslfop";
    }
};

// The tab depends on the list already holding something, so an empty first name would get none
// after it. Object names are never empty, which keeps the count of names right. No items give an
// empty text.
template <class Range, class NameOf>
std::string tab_separated(const Range& items, NameOf name_of) {
    std::string list;
    for (const auto& item : items) list += (list.empty() ? "" : "\t") + name_of(item);
    return list;
}

Answer object_names(const Definition& definition) {
    return tab_separated(definition.objects, [](const ReportObject& object) { return object.name; });
}

Answer band_names(const Definition& definition) {
    return tab_separated(definition.bands(), [](const Band* band) { return band->id.name(); });
}

}  // namespace

// Built once, on the first call, and shared afterwards. style and processing work on the same
// member. objects, bands and column.count have only a writer; crosstab.staticmode has only a
// reader, which runs the text through YesNo::read and stores nothing.
const PropertyTable<Definition>& report_properties() {
    static const PropertyTable<Definition> table{
        member<StyleName, &Definition::style>("style", Use::fixed),
        member<Processing, &Definition::style>("processing", Use::derived),
        member<ColorCode, &Definition::color>("color"),
        member<YesNo, &Definition::read_only>("readonly"),
        member<Whole<1, 99>, &Definition::rows_per_detail>("rows_per_detail", Use::fixed),
        member<Whole<0, 3>, &Definition::units>("units", Use::fixed),
        {"objects", object_names},
        {"bands", band_names},
        {"column.count", [](const Definition& d) -> Answer { return std::to_string(d.columns.size()); }},
        // How the grid saves itself as PDF; they travel with the report, as its other settings do.
        member<PdfMethod, &Definition::export_setup, &ExportSetup::pdf_method>("export.pdf.method"),
        member<YesNo, &Definition::export_setup, &ExportSetup::xslfop_print>("export.pdf.xslfop.print"),
        // The export sets this on every report; only a crosstab would care.
        {"crosstab.staticmode", nullptr, [](Definition&, std::string_view text) { YesNo::read(text); }},
    };
    return table;
}

// retrieve and select are two names for Table::select, so both answer the same statement.
// updatetable repeats what update holds and has no reader of its own.
const PropertyTable<Table>& table_properties() {
    static const PropertyTable<Table> table{
        member<ArgumentList, &Table::arguments>("arguments", Use::fixed),
        member<Statement, &Table::select>("retrieve"),
        member<Statement, &Table::select>("select", Use::derived),
        member<Words, &Table::update_table>("update", Use::fixed),
        {"updatetable", [](const Table& t) { return Words::write(t.update_table); }},
        member<WhereChoice, &Table::update_where>("updatewhere"),
        member<Words, &Table::filter>("filter"),
        member<Words, &Table::sort>("sort"),
    };
    return table;
}

const PropertyTable<GraphSetup>& graph_properties() {
    static const PropertyTable<GraphSetup> table{
        member<Verbatim, &GraphSetup::category>("category"),
        member<Verbatim, &GraphSetup::value>("value"),
        member<Verbatim, &GraphSetup::title>("title"),
        member<Verbatim, &GraphSetup::category_label>("category.label"),
        member<Verbatim, &GraphSetup::value_label>("value.label"),
    };
    return table;
}

// Two member pointers reach into Size, so paper.width and paper.height each set one side of the
// same paper and leave the other alone.
const PropertyTable<PageSetup>& page_properties() {
    static const PropertyTable<PageSetup> table{
        member<Orientation, &PageSetup::landscape>("orientation"),
        member<Length<Axis::x, 1>, &PageSetup::paper, &Size::width>("paper.width"),
        member<Length<Axis::y, 1>, &PageSetup::paper, &Size::height>("paper.height"),
        member<XAmount, &PageSetup::margin_left>("margin.left"),
        member<XAmount, &PageSetup::margin_right>("margin.right"),
        member<YAmount, &PageSetup::margin_top>("margin.top"),
        member<YAmount, &PageSetup::margin_bottom>("margin.bottom"),
        member<YesNo, &PageSetup::preview>("preview"),
    };
    return table;
}

const PropertyTable<Band>& band_properties() {
    static const PropertyTable<Band> table{
        member<YAmount, &Band::height>("height"),
        member<YesNo, &Band::auto_height>("height.autosize"),
        member<ColorCode, &Band::color>("color"),
    };
    return table;
}

// Shortens property only when a band is found; otherwise the caller still has it whole.
std::optional<BandId> take_band(std::string_view& property) {
    const std::size_t first_dot = property.find('.');
    if (first_dot == property.npos) return std::nullopt;
    // The longer name is tried first: "header.1.height" gives the group header of level 1 and
    // leaves "height", where the shorter one would take the page header and leave "1.height". In
    // "detail.height.autosize" the longer name is no band, so "detail" is taken and
    // "height.autosize" is left.
    for (const std::size_t dot : {property.find('.', first_dot + 1), first_dot}) {
        // With a single dot there is no longer name; the check keeps substr from handing the whole
        // text to parse.
        const auto band = dot == property.npos ? std::nullopt : BandId::parse(property.substr(0, dot));
        if (!band) continue;
        property.remove_prefix(dot + 1);
        return band;
    }
    return std::nullopt;
}

}  // namespace rt::syntax
