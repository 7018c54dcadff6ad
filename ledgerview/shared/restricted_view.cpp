#include "ledgerview/shared/restricted_view.h"

#include <cctype>
#include <string>

namespace ledgerview {
namespace {

using namespace rt;

bool is_word_at(const std::string& text, std::size_t at, std::string_view word) {
    if (at + word.size() > text.size()) return false;
    for (std::size_t i = 0; i < word.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(text[at + i])) != word[i]) return false;
    }
    const auto is_name_char = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; };
    const bool starts = at == 0 || !is_name_char(text[at - 1]);
    const bool ends = at + word.size() == text.size() || !is_name_char(text[at + word.size()]);
    return starts && ends;
}

/// Where the first GROUP BY, HAVING or ORDER BY of the outermost statement starts, or the end.
std::size_t grouping_start(const std::string& select) {
    int depth = 0;
    char quote = 0;
    for (std::size_t at = 0; at < select.size(); ++at) {
        const char c = select[at];
        if (quote) {
            if (c == quote) quote = 0;
        } else if (c == '\'' || c == '"') {
            quote = c;
        } else if (c == '(') {
            ++depth;
        } else if (c == ')') {
            --depth;
        } else if (depth == 0) {
            for (std::string_view word : {"group", "having", "order"}) {
                if (is_word_at(select, at, word)) return at;
            }
        }
    }
    return select.size();
}

}  // namespace

bool is_restricted(const Text& operator_code) {
    const Text first = left(operator_code, 1);
    return first == "A" || first == "a";
}

Text with_condition(const Text& select, const Text& condition, JoinAt at) {
    const Text joined = " and " + condition + " and (1 = 1) ";
    if (at == JoinAt::end) return select + joined;
    const std::string& text = select.str();
    const std::size_t split = grouping_start(text);
    return text.substr(0, split) + joined.str() + text.substr(split);
}

}  // namespace ledgerview
