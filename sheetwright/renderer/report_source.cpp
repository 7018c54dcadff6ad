/*
 * Reads a grid through its describe answers and turns the texts into properties, measures and
 * whole numbers. A property that comes with an expression is split into its default and a formula
 * compiled once, which is then evaluated for whatever row is asked for. Registering another grid
 * exchanges the rows but leaves what was read before as it is.
 */
#include "sheetwright/renderer/report_source.h"

#include "sheetwright/support/string_service.h"

namespace sheetwright {

using namespace rt;

namespace {

/// The text as it was before the grid put it between quotes.
std::string unescaped(std::string_view quoted) {
    // Codes and meanings pair up by place. A tilde before any other character just drops out, so
    // two tildes give one, and a tilde at the very end stays.
    constexpr std::string_view codes = "trn", meanings = "\t\r\n";
    std::string plain;
    for (std::size_t i = 0; i < quoted.size(); ++i) {
        const bool is_escape = quoted[i] == '~' && i + 1 < quoted.size();
        const std::size_t code = is_escape ? codes.find(quoted[++i]) : codes.npos;
        plain += code == codes.npos ? quoted[i] : meanings[code];
    }
    return plain;
}

}  // namespace

std::optional<std::int64_t> whole_number(const Text& text) {
    // Nothing in a report is that large, and the limit keeps sums of such numbers from overflowing.
    constexpr std::int64_t limit = std::int64_t{1} << 32;
    const auto number = Decimal::parse(text.str());
    return number && number->abs() < limit ? std::optional{number->to_long().value()} : std::nullopt;
}

void ReportSource::of_register_dynamic(Grid& grid) {
    // The row count is taken once, here; rows that come or go later do not show until a grid is
    // registered again.
    grid_ = grid;
    row_count_ = grid.row_count();
}

Text ReportSource::of_describe(std::string_view object, std::string_view property) const {
    return grid_->describe(Text{object} + "." + property);
}

int ReportSource::number(std::string_view object, std::string_view property) const {
    return static_cast<int>(whole_number(of_describe(object, property)).value_or(0));
}

std::vector<Text> ReportSource::object_names() const {
    std::vector<Text> names;
    const Text list = of_describe("DataWindow", "Objects");
    if (list != "?") n_dwr_string::of_parsetoarray(list, "\t", names);
    return names;
}

Property ReportSource::property(std::string_view object, std::string_view name) const {
    const Text answer = of_describe(object, name);
    if (answer.is_empty() || answer == "!" || answer == "?") return {};

    // With an expression the answer is "default<tab>expression", quotes included.
    const std::string_view text = answer.str();
    const std::size_t tab = text.find('\t');
    if (tab == text.npos || !text.starts_with('"') || !text.ends_with('"')) return {answer, false, {}};

    // The answer is cut at the raw tab before anything is unescaped, so a tab spelled ~t inside
    // either part is not taken for the separator. For 0, tab, 1 between quotes, the size is 5 and
    // the tab is at 2, which leaves 0 and 1.
    const Text value = unescaped(text.substr(1, tab - 1));
    const std::string expression = unescaped(text.substr(tab + 1, text.size() - tab - 2));
    if (is_blank(expression)) return {value, false, {}};
    return {value, true, grid_->compile(expression)};
}

Measure ReportSource::measure(std::string_view object, std::string_view name) const {
    const Property read = property(object, name);
    return {read, whole_number(read.value.value_or("")).value_or(-1)};
}

Text ReportSource::evaluate(const Property& property, int row) const {
    if (!property.formula) return "!";
    const Value value = grid_->evaluate(*property.formula, row);
    // A whole amount loses its decimal places, so 5.00 reads as 5.
    const auto* amount = value.get_if<Decimal>();
    return amount && *amount == amount->truncated(0) ? amount->truncated(0).str() : value.text().str();
}

}  // namespace sheetwright
