// The part of `Grid` that takes rows from text.

#include "platform/grid/grid_model.h"

namespace rt {
namespace {

/// The lines of the text; a break at its very end ends the last line rather than starting an empty one.
std::vector<std::string_view> lines_of(std::string_view text) {
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // One carriage return before the break goes too, so "a\r\nb" gives "a" and "b".
        if (line.ends_with('\r')) line.remove_suffix(1);
        lines.push_back(line);
        // Without this exit the loop would not end: `npos + 1` wraps to 0, so the last line would
        // never be removed from the text.
        if (end == text.npos) break;
        text.remove_prefix(end + 1);
    }
    return lines;
}

// Gives at least one field, even for an empty line, and keeps empty ones: "a\t\tb" gives "a", ""
// and "b". The views point into the caller's text, which must outlive them.
std::vector<std::string_view> fields_of(std::string_view line) {
    std::vector<std::string_view> fields;
    for (std::size_t start = 0;;) {
        const std::size_t tab = line.find('\t', start);
        fields.push_back(line.substr(start, tab == line.npos ? line.npos : tab - start));
        if (tab == line.npos) return fields;
        start = tab + 1;
    }
}

/// Nothing when the text is not a value of the type. An empty field is null, except in a text column.
std::optional<Value> field_value(std::string_view field, ValueType type) {
    const std::string text{field};
    // Comes before the test for blanks, so a text column keeps its spaces and takes an empty field
    // as empty text.
    if (type == ValueType::text) return Value{Text{text}};
    if (trim(Text{text}).is_empty()) return Value::null_of(type);
    switch (type) {
        case ValueType::whole:
        case ValueType::boolean:
        case ValueType::decimal:
        case ValueType::real: {
            const auto number = Decimal::parse(trim(Text{text}).str());
            if (!number) return std::nullopt;
            return Value{*number}.converted(type);
        }
        case ValueType::date:
        case ValueType::datetime: {
            const auto moment = DateTime::parse(trim(Text{text}).str());
            if (!moment) return std::nullopt;
            return Value{*moment}.converted(type);
        }
        case ValueType::time: {
            const auto time = Time::parse(trim(Text{text}).str());
            if (!time) return std::nullopt;
            return Value{*time};
        }
        default: return std::nullopt;
    }
}

}  // namespace

// Gives the number of rows added, 0 for an empty text, and -1 without a definition, for a null
// text or for a field that does not fit its column. Rows are gathered outside the store first, so
// a bad field in the last line leaves the grid as it was.
int Grid::import_string(const Text& text) {
    if (!model_->has_definition() || text.is_null()) return -1;
    const auto& columns = model_->definition().columns;
    const RowStore& store = model_->rows();
    std::vector<RowPtr> imported;
    for (const std::string_view line : lines_of(text.str())) {
        RowPtr row = model_->new_row();
        const std::vector<std::string_view> fields = fields_of(line);
        // Fields beyond the last column are ignored, and columns beyond the last field keep their
        // initial value from `new_row`: with three columns, "a\tb" leaves the third alone.
        for (int column = 0; column < std::ssize(columns) && column < std::ssize(fields); ++column) {
            const auto value = field_value(fields[column], columns[column].type.value);
            if (!value) return -1;
            // Looked up after the conversion, so even a column that the store lacks refuses a bad
            // field.
            const int slot = model_->slot(column);
            if (slot >= 0) row->set(slot, store.cell_for(slot, *value));
        }
        imported.push_back(std::move(row));
    }
    if (imported.empty()) return 0;
    const auto alive = keep_alive();
    model_->rows().insert(imported, 0);
    model_->editor().announce_row();
    return static_cast<int>(imported.size());
}

}  // namespace rt
