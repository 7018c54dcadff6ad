// The rows of a nested report for one row of the grid that holds it.

#include <algorithm>
#include <vector>

#include "gridkit/word_export/cell_values.h"
#include "gridkit/word_export/nvo_dwtoword.h"
#include "host_interface/database/transaction.h"

namespace gridkit {

using namespace rt;

namespace {

constexpr std::size_t passed_arguments = 5;

/// The text after the first `mark` at or after `from`, and where it stood.
std::size_t find(const std::string& text, std::string_view mark, std::size_t from = 0) {
    return from > text.size() ? text.npos : text.find(mark, from);
}

/// Where the grid's own retrieval arguments are listed: a nested report's "nest_arguments" is no such list.
std::size_t retrieval_arguments_at(const std::string& syntax) {
    constexpr std::string_view nest = "nest_";
    for (std::size_t at = find(syntax, "arguments"); at != syntax.npos;
         at = find(syntax, "arguments", at + 1)) {
        if (at < nest.size() || lower(Text{syntax.substr(at - nest.size(), nest.size())}) != nest) return at;
    }
    return syntax.npos;
}

struct Argument {
    std::string name;
    Value value;
};

/// The grid's retrieval arguments with the values it was retrieved with.
std::vector<Argument> retrieval_arguments(const Grid& grid) {
    std::vector<Argument> arguments;
    std::string syntax = ask(grid, "DataWindow.Syntax").str();
    const std::size_t start = retrieval_arguments_at(syntax);
    if (start == syntax.npos) return arguments;
    syntax.erase(0, start + 1);
    if (const auto end = syntax.find("))"); end != syntax.npos) syntax.erase(end + 1);
    for (auto quote = syntax.find('"'); quote != syntax.npos; quote = syntax.find('"')) {
        syntax.erase(0, quote + 1);
        const auto closing = syntax.find('"');
        if (closing == syntax.npos) break;
        Argument argument{trim(Text{syntax.substr(0, closing)}).str(), {}};
        syntax.erase(0, closing + 1);
        if (const auto comma = syntax.find(','); comma != syntax.npos) syntax.erase(0, comma + 1);
        const auto bracket = syntax.find(')');
        const std::string type = lower(trim(Text{syntax.substr(0, bracket)})).str();
        // Asked of the grid, not evaluated: a column of the same name would answer in an expression.
        const Value value = grid.retrieval_argument(argument.name);
        if (type.starts_with("number") || type.starts_with("decimal") || type.starts_with("long")) {
            argument.value = value.converted(ValueType::decimal);
        } else if (type == "string") {
            argument.value = value.converted(ValueType::text);
        } else if (type == "date") {
            argument.value = value.converted(ValueType::date);
        } else if (type == "time") {
            argument.value = value.converted(ValueType::time);
        } else if (type == "datetime" || type == "timestamp") {
            argument.value = value.converted(ValueType::datetime);
        }
        arguments.push_back(std::move(argument));
        if (bracket == syntax.npos) break;
        syntax.erase(0, bracket + 1);
    }
    return arguments;
}

/// For a filter between single quotes in a modification.
std::string quoted_for_modify(const std::string& text) {
    std::string escaped;
    for (const char c : text) {
        if (c == '~' || c == '\'') escaped += '~';
        escaped += c;
    }
    return escaped;
}

}  // namespace

void nvo_dwtoword::end_on_failed_read(Grid& store) {
    store.dberror.extend([](const Text& error_text) { throw DatabaseError(error_text.str()); });
}

long nvo_dwtoword::uf_report_retrieve(Grid& adw, Grid& ads, const Text& as_report, long ai_row) {
    const std::vector<Argument> arguments = retrieval_arguments(adw);

    std::vector<Value> passed;
    std::string nest = ask(adw, as_report.str() + ".Nest_Arguments").str();
    for (auto quote = nest.find('"'); quote != nest.npos; quote = nest.find('"')) {
        nest.erase(0, quote + 1);
        const auto closing = nest.find('"');
        const std::string name = trim(Text{nest.substr(0, closing)}).str();
        const auto same = std::find_if(arguments.begin(), arguments.end(),
                                       [&](const Argument& a) { return a.name == name; });
        // A drop-down column chooses the rows by what it holds, not by what it shows.
        passed.push_back(same != arguments.end() ? same->value : typed_value(adw, ai_row, name));
        if (closing == nest.npos) break;
        nest.erase(0, closing + 1);
    }

    // A composite has no rows of its own, but its reports fetch theirs when it is retrieved.
    const bool composite = ask(ads, "DataWindow.Processing") == "5";
    if (ask(ads, "DataWindow.Table.Select") != "!" || composite) {
        ads.set_trans_object(sqlca());
        passed.resize(std::max(passed.size(), passed_arguments));
        passed.resize(passed_arguments);
        if (ads.retrieve_with(passed) < 0) return -1;
    }
    const Ref<Grid> child = adw.child(as_report.str(), static_cast<int>(ai_row));
    const std::string filter = child ? ask(*child, "DataWindow.Table.Filter").str() : std::string{};
    if (!filter.empty() && filter != "?")
        ads.set_properties("DataWindow.Table.Filter='" + quoted_for_modify(filter) + "'");
    return ads.row_count();
}

}  // namespace gridkit
