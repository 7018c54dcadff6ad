#include "gridkit/filters/custom_filter_text.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "common/global_replace.h"
#include "gridkit/filters/filter_support.h"
#include "host_interface/grid/grid.h"

namespace gridkit {

using namespace rt;

namespace {

/// What stands before the column, between column and operator, between operator and value, and after it.
using Pieces = std::array<Text, 4>;

const Pieces plain{" ( ", " ", " ", " ) "};
const Pieces quoted{" ( ", " ", " ", ") "};
const Pieces as_day{" (STRING(", ",'YYYY-MM-DD') ", " ", ") "};
const Pieces as_time{" (STRING(", ",'hh:mm:ss') ", " ", ") "};

constexpr std::array operators{"=", "<>", ">", ">=", "<", "<=", "LIKE", "NOT LIKE", "IS NULL", "IS NOT NULL"};

/// Saved rows come from a file that anyone may edit: only a plain name, a known operator and a known joining
/// word go into the filter as they stand.
bool is_field_name(const Text& name) {
    return std::ranges::all_of(name.str(), [](unsigned char c) { return std::isalnum(c) || c == '_'; });
}

bool is_operator(const Text& oper) {
    return std::ranges::find(operators, upper(oper).str()) != operators.end();
}

bool is_logic(const Text& logic) {
    const Text word = upper(logic);
    return word == "AND" || word == "OR";
}

bool is_number_type(const Text& coltype) {
    for (const char* type : {"numb", "deci", "long", "ulon", "real", "int"}) {
        if (coltype == type) return true;
    }
    return false;
}

/// The settings file escapes nothing: these would part a field.
bool holds_separator(const Text& field) {
    const std::string text = field.or_empty().str();
    return text.find("^t") != std::string::npos || text.find("^r^n") != std::string::npos ||
           text.find_first_of("\t\r\n") != std::string::npos;
}

struct Written {
    Pieces pieces;
    Text value;
};

/// The pieces and the written value of a row that has passed its checks, or the refusal of one that has not.
std::optional<Written> written(const SearchCondition& row, bool null_test, bool matching, int number,
                               std::optional<SearchRefusal>& refusal) {
    const auto refuse = [&](const char* message, const char* column) {
        refusal = SearchRefusal{number, message, column};
        return std::nullopt;
    };
    if (is_number_type(row.coltype)) {
        // A number compared with nothing is no condition the grid can evaluate; the dialog writes the value
        // with the text, a line edited by hand may not.
        if (!null_test && row.value.is_empty()) return refuse("]行取值为空，请重新输入!", "text");
        if (!row.value.is_empty() && !is_number(row.value))
            return refuse("]行取值必须为数字类型，请重新输入!", "text");
        if (matching) return refuse("]行为数字类型，故不能使用匹配操作符，请重新输入!", "oper");
        return Written{plain, row.value.is_empty() ? Text{} : Text{to_decimal(row.value).str()}};
    }
    if (row.coltype == "date") {
        if (!row.value.is_empty() && !typed_date(row.value))
            return refuse("]行取值必须为日期类型，请重新输入!", "text");
        if (matching) return refuse("]行为日期类型，故不能使用匹配操作符，请重新输入!", "oper");
        if (null_test) return Written{plain, ""};
        const auto day = typed_date(row.value);
        return Written{as_day, literal(day ? Text{day->str()} : row.value)};
    }
    if (null_test) return Written{plain, ""};
    const Text value = matching ? like_pattern(Match::contains, row.value) : row.value;
    if (row.coltype == "time") {
        const auto time = matching ? std::nullopt : typed_time(row.value);
        const Text shown = time ? Text{Time{time->hour(), time->minute(), time->second()}.str()} : value;
        return Written{as_time, literal(shown)};
    }
    // Text, and any type that has no rule of its own: compared as text, which the grid can always evaluate.
    return Written{quoted, literal(value)};
}

}  // namespace

SearchFilter search_filter(std::vector<SearchCondition>& rows) {
    SearchFilter result;
    const int count = static_cast<int>(rows.size());
    std::vector<Text> saved;
    bool reads_back = true;
    for (int i = 1; i <= count; ++i) {
        SearchCondition& row = rows[i - 1];
        const bool last = i == count;
        if (last) row.logic = "";
        const auto refuse = [&](const char* message, const char* column) {
            result.refusal = SearchRefusal{i, message, column};
            return result;
        };
        if (row.col.is_empty() || !is_field_name(row.col)) return refuse("]行项目为空，请重新输入!", "col");
        if (row.oper.is_empty() || !is_operator(row.oper))
            return refuse("]行操作符为空，请重新输入!", "oper");
        const Text oper = upper(row.oper);
        const bool null_test = pos(oper, "NULL") > 0;
        if (null_test) {
            row.text = "";
            row.value = "";
        } else if (row.text.is_empty()) {
            return refuse("]行取值为空，请重新输入!", "text");
        }
        if (!last && !is_logic(row.logic)) return refuse("]行逻辑符为空，请重新输入!", "Logic");
        const bool matching = pos(oper, "LIKE") > 0;
        if (row.type == "1" && matching) return refuse("]行不能使用匹配操作符，请重新输入!", "oper");

        const auto piece = written(row, null_test, matching, i, result.refusal);
        if (!piece) return result;
        const auto& [p, value] = *piece;
        result.filter += p[0] + row.col + p[1] + row.oper + p[2] + value + p[3] + row.logic.or_empty() + " ";
        for (const Text* field : {&row.text, &row.logic, &row.type, &row.value, &row.coltype, &row.dbname})
            reads_back = reads_back && !holds_separator(*field);
        saved.push_back(row.col + "^t" + row.oper + "^t" + row.text.or_empty() + "^t" + row.logic.or_empty() +
                        "^t" + row.type.or_empty() + "^t" + row.value.or_empty() + "^t" +
                        row.coltype.or_empty() + "^t" + row.dbname.or_empty());
    }
    for (std::size_t i = 0; i < saved.size(); ++i) result.saved += (i > 0 ? "^r^n" : "") + saved[i];
    if (!reads_back) result.saved = Text{null};
    return result;
}

Text saved_rows_as_lines(const Text& saved) {
    return common::replace_every(common::replace_every(saved, "^t", "\t", false), "^r^n", "\r\n", false);
}

}  // namespace gridkit
