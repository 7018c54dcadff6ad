#include "gridkit/filters/condition_text.h"

#include "gridkit/filters/filter_support.h"
#include "host_interface/values/display_format.h"

namespace gridkit {

using namespace rt;

ConditionText condition_text(const std::vector<ConditionRow>& rows) {
    ConditionText result;
    for (const ConditionRow& row : rows) {
        if (row.field.is_empty() || row.compare.is_empty()) continue;
        Text operation = row.compare;
        Text value = row.value.or_empty();
        const Text stored = trim(row.compare);
        if (stored == "like") value = like_pattern(Match::contains, value);
        if (stored == "like%") value = like_pattern(Match::begins, value);
        if (stored == "%like") value = like_pattern(Match::ends, value);
        const bool matching = stored == "like" || stored == "like%" || stored == "%like";
        if (matching) operation = " like ";

        const Text relation = row.relation.is_empty() ? Text{"and"} : row.relation;
        const Text joint = result.text.is_empty() ? Text{} : " " + relation + " ";
        const Text column = mid(row.field, 2);
        Text condition;
        switch (row.field.str().front()) {
            case 'c': condition = column + operation + literal(value); break;
            case 'n': condition = column + operation + to_decimal(value).or_zero().str(); break;
            case 'd': {
                const auto day = typed_date(value);
                if (!day) return {result.text, "日期格式不对！"};
                condition = column + operation + "date('" + rt::format(Value{*day}, "yyyy/mm/dd") + "')";
                break;
            }
            case 't': {
                const auto day = typed_date(value);
                if (!day) return {result.text, "日期格式不对！"};
                condition = "string(" + column + ",'yyyy-mm-dd hh:mm:ss')" + operation +
                            literal(Text{DateTime{*day}.str()});
                break;
            }
            case 'i': {
                const auto time = typed_time(value);
                if (!time) return {result.text, "时间格式不对！"};
                condition = column + operation +
                            literal(Text{Time{time->hour(), time->minute(), time->second()}.str()});
                break;
            }
            default: condition = column + operation + literal(value);
        }
        result.text += joint + condition;
    }
    return result;
}

Text combined_filter(const Text& current, const Text& conditions, FilterMode mode) {
    if (conditions == "1=1" || mode == FilterMode::replace || current.is_empty()) return conditions;
    const Text word = mode == FilterMode::narrow ? "and" : "or";
    return "(" + current + ") " + word + " (" + conditions + ")";
}

char type_letter(const Text& coltype) {
    const Text start = left(coltype, 5);
    if (start == "char(" || start == "char" || start == "charc") return 'c';
    if (start == "date") return 'd';
    if (start == "datet") return 't';
    if (start == "numbe" || start == "decim") return 'n';
    if (start == "time") return 'i';
    return 'n';
}

}  // namespace gridkit
