/*
 * Reads single values and properties of a report for the export, mostly through describe requests
 * to the grid, and turns the answers into typed values, shown text, colours or names. The two
 * value readers start from typed_value, which picks the accessor by the column's type, and then
 * let a drop-down's display text take the value's place. Nothing is cached, so a property is asked
 * anew at each call. Expressions travel to the grid between single quotes, so a caller of evaluate
 * has to deal with single quotes inside them first.
 */
#include "gridkit/word_export/cell_values.h"

#include "host_interface/values/display_format.h"

namespace gridkit {

using namespace rt;

namespace {

/// The column's type as the export sorts it: "char(20)" is "char".
std::string column_type(const Grid& grid, const Text& name) {
    std::string type = ask(grid, name.str() + ".coltype").str();
    if (const auto bracket = type.find('('); bracket != type.npos) type.erase(bracket);
    return lower(Text{type}).str();
}

bool is_drop_down(const Grid& grid, const Text& name) {
    const Text style = lower(ask(grid, name.str() + ".Edit.Style"));
    return style == "dddw" || style == "ddlb";
}

Text display_text(const Grid& grid, long row, const Text& name) {
    return evaluate(grid, "LookupDisplay(" + name.str() + ")", row);
}

}  // namespace

Text ask(const Grid& grid, std::string_view request) {
    return grid.describe(Text{request});
}

Long ask_long(const Grid& grid, std::string_view request) {
    return to_long(ask(grid, request));
}

Text evaluate(const Grid& grid, std::string_view expression, long row) {
    return ask(grid, "Evaluate('" + std::string{expression} + "'," + std::to_string(row) + ")");
}

Value typed_value(Grid& adw, long ai_row, const Text& as_column_name, long page) {
    (void)adw.accept_text();  // a refused text keeps the cell's stored value, which is what is exported
    const std::string type = column_type(adw, as_column_name);
    // Put off until the type is known, so that a type without a branch below returns nothing
    // without asking the grid for the item.
    const auto cell = [&] {
        return adw.printed_item(static_cast<int>(ai_row), as_column_name, static_cast<int>(page));
    };
    // A column answers the type that its definition names ("int", "ulong", "real", "timestamp"): each is read
    // as its kin is, so that nothing the grid shows is left out of the document.
    if (type == "date") return cell().date();
    if (type == "datetime" || type == "timestamp") return cell().datetime();
    if (type == "decimal") return cell().decimal();
    if (type == "number" || type == "long" || type == "int" || type == "ulong" || type == "real")
        return cell().real();
    if (type == "time") return cell().time();
    if (type == "char") return cell().text();
    return {};
}

Value uf_getvalue2(Grid& adw, long ai_row, const Text& as_column_name) {
    Value value = typed_value(adw, ai_row, as_column_name);
    if (is_drop_down(adw, as_column_name)) value = display_text(adw, ai_row, as_column_name);
    return value;
}

Text uf_getvalue(Grid& adw, long ai_row, const Text& as_column_name, long page) {
    const Value value = typed_value(adw, ai_row, as_column_name, page);
    Text shown;
    if (is_dated(value.type())) {
        shown = format(value.date(), "yyyy/mm/dd");
    } else if (value.type() == ValueType::time) {
        shown = format(value, "hh:mm:ss");
    } else if (value.type() != ValueType::none) {
        shown = value.text();
    }
    // Comes last because it replaces whatever was formatted above: a date or number behind a
    // drop-down is exported as its display text.
    if (is_drop_down(adw, as_column_name)) shown = display_text(adw, ai_row, as_column_name);
    return shown;
}

Long uf_getrgb(Long al_color, const Text& as_str) {
    if (al_color.is_null()) return null;
    // Peels the parts off from the lowest: 33023 gives 255 for red, then 128 for green and 0 for
    // blue.
    long long color = al_color.or_zero();
    const long long red = color % 256;
    color /= 256;
    const long long green = color % 256;
    color /= 256;
    const long long blue = color % 256;
    const Text part = lower(as_str);
    if (part == "r") return red;
    if (part == "g") return green;
    if (part == "b") return blue;
    return null;
}

long rgb(long red, long green, long blue) {
    return red + 256 * green + 65536 * blue;
}

Text uf_getvisible(const Grid& adw, long ai_row, const Text& as_visible) {
    std::string expression = as_visible.str();
    // The opening quote and the default go together with the tab, the closing quote after them. An
    // expression a='x' then becomes a="x", since a single quote would end the quoted request
    // early.
    if (const auto tab = expression.find('\t'); tab != expression.npos) expression.erase(0, tab + 1);
    if (!expression.empty()) expression.pop_back();
    for (char& c : expression) {
        if (c == '\'') c = '"';
    }
    return evaluate(adw, expression, ai_row);
}

Text uf_getcompute(const Grid& adw, long ai_row, const Text& as_columnname) {
    std::string expression = ask(adw, as_columnname.str() + ".expression").str();
    if (expression.starts_with('"')) {
        expression.erase(0, 1);
        if (!expression.empty()) expression.pop_back();
    }
    std::string escaped;
    // A tilde keeps a single quote from ending the request: a='x' is sent as a=~'x~'.
    for (const char c : expression) escaped += c == '\'' ? std::string{"~'"} : std::string(1, c);
    return evaluate(adw, escaped, ai_row);
}

Long uf_cncharnum(const Text& as_string) {
    long count = 0;
    for (const char c : as_string.str()) {
        // Counts each character once, by its first byte.
        const auto byte = static_cast<unsigned char>(c);
        // In UTF-8 a character beyond ASCII starts with a byte from 0xC0 up and goes on with bytes
        // from 0x80 to 0xBF, so "a中b" counts 1.
        if (byte >= 0xC0) ++count;
    }
    return count;
}

Text label_text(const Grid& grid, const std::string& object) {
    const std::string text = ask(grid, object + ".Text").str();
    const bool quoted = text.size() >= 2 && text.front() == '"' && text.back() == '"';
    // A text of one line is returned as it came, even with quotes around it, which are then part
    // of the caption.
    if (!quoted || text.find_first_of("\r\n") == text.npos) return text;
    std::string caption;
    for (std::size_t i = 1; i + 1 < text.size(); ++i) {
        // Drops the tilde of an escaped quote and keeps the quote; the loop's bounds leave out the
        // outer quotes.
        if (text[i] == '~' && text[i + 1] == '"') continue;
        caption += text[i];
    }
    return caption;
}

std::string lowered(const Text& text) {
    return lower(text).str();
}

std::vector<std::string> split_at_tabs(const Text& list) {
    std::vector<std::string> names;
    // An empty list still gives one name, the empty one, and not an empty vector.
    std::string rest = trim(list).str();
    while (true) {
        const auto tab = rest.find('\t');
        names.push_back(trim(Text{rest.substr(0, tab)}).str());
        if (tab == rest.npos) break;
        rest = trim(Text{rest.substr(tab + 1)}).str();
    }
    return names;
}

// Only the last character counts: "header.1" is a group band, "header" and an empty name are not.
bool is_group_band(std::string_view band) {
    return !band.empty() && band.back() >= '0' && band.back() <= '9';
}

}  // namespace gridkit
