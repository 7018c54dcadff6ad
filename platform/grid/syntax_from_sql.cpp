// A report definition made from a SELECT, for lists whose statement is only known at run time.

#include <algorithm>
#include <set>

#include "host_interface/grid/grid.h"
#include "platform/database/sql_tokens.h"
#include "platform/grid/definition/column.h"
#include "platform/grid/definition/scanner.h"

namespace rt {
namespace {

/// Learns the columns of a result and how wide its texts run.
class ColumnSurvey final : public RowSink {
public:
    void columns(std::span<const std::string> names) override {
        names_.assign(names.begin(), names.end());
        widths_.assign(names.size(), 1);
        types_.assign(names.size(), {});
    }
    void column_types(std::span<const ResultType> types) override {
        types_.assign(types.begin(), types.end());
    }
    void row(std::span<Value> values) override {
        for (std::size_t i = 0; i < values.size() && i < widths_.size(); ++i) {
            const auto* text = values[i].get_if<Text>();
            if (text && !text->is_null()) widths_[i] = std::max<int>(widths_[i], len(*text).value_or(0));
        }
    }

    const std::vector<std::string>& names() const { return names_; }
    /// A text is as wide as its widest value.
    std::string type_of(std::size_t column) const {
        const ValueType type = types_[column].type;
        return ColumnType{type, type == ValueType::decimal ? types_[column].places : widths_[column]}.name();
    }

private:
    std::vector<std::string> names_;
    std::vector<int> widths_;
    std::vector<ResultType> types_;
};

/// The item's own name where it can be a column's, or else the next free "compute_000n".
std::string column_name(const std::string& item, std::set<std::string>& taken, int& unnamed) {
    std::string name = lower(Text{item}).str();
    const bool usable = !name.empty() && name.find_first_of(" \t\r\n.,=()'\"#~/") == name.npos &&
                        !std::isdigit(static_cast<unsigned char>(name.front()));
    if (usable && taken.insert(name).second) return name;
    do {
        const std::string number = std::to_string(++unnamed);
        name = "compute_" + std::string(4 - std::min<std::size_t>(number.size(), 4), '0') + number;
    } while (!taken.insert(name).second);
    return name;
}

/// The presentation that a style text such as "style(type=grid)" asks for.
std::string style_of(const std::string& style) {
    for (const char* known : {"tabular", "form", "grid"}) {
        if (lower(Text{style}).str().find(std::string{"type="} + known) != std::string::npos) return known;
    }
    return "grid";
}

}  // namespace

Text syntax_from_sql(Transaction& transaction, const Text& select, const Text& style, Text& error) {
    error = "";
    const std::string statement = trim(select.or_empty()).str();
    ColumnSurvey survey;
    try {
        if (statement.empty() || !sql::only_reads(statement))
            throw DatabaseError("the statement is no SELECT");
        transaction.run(statement, {}, &survey);
    } catch (const DatabaseError& failure) {
        error = failure.what();
        return "";
    }
    if (survey.names().empty()) {
        error = "the statement gives no columns";
        return "";
    }

    std::string syntax = "report(style=" + style_of(style.or_empty().str()) + ")\n";
    syntax += "table(retrieve=" + syntax::in_quotes(statement) + ")\n";
    std::set<std::string> taken;
    int unnamed = 0;
    for (std::size_t i = 0; i < survey.names().size(); ++i) {
        const std::string name = column_name(survey.names()[i], taken, unnamed);
        syntax += "column(name=" + name + " type=" + survey.type_of(i) +
                  " heading=" + syntax::in_quotes(survey.names()[i].empty() ? name : survey.names()[i]) +
                  ")\n";
    }
    return syntax;
}

}  // namespace rt
