/*
 * Spells an amount of money in capital numerals. `f_amount_upper` settles null, zero and the sign,
 * rounds to two places and splits the decimal's text at the point. `whole_number` then spells the
 * part before the point by recursion, and the two decimals are spelled digit by digit.
 */
#include "host/amount_in_capitals.h"

#include <algorithm>

namespace host {
namespace {

using namespace rt;

std::string numeral(char digit) {
    static constexpr const char* numerals[] = {"零", "壹", "贰", "叁", "肆", "伍", "陆", "柒", "捌", "玖"};
    return numerals[digit - '0'];
}

/// Empty for 0. A run of zeros between two numerals is spoken once.
std::string whole_number(std::string_view digits) {
    static constexpr std::pair<std::size_t, const char*> units[] = {
        {8, "亿"}, {4, "万"}, {3, "仟"}, {2, "佰"}, {1, "拾"}};

    // For nothing but zeros the search finds no position; the minimum then removes all digits, and
    // the result is empty.
    digits.remove_prefix(std::min(digits.find_first_not_of('0'), digits.size()));
    // The largest unit that fits splits the digits and both halves recurse: "1005" splits at 仟
    // into "1" and "005", whose leading zero puts a single 零 before 伍.
    for (const auto& [zeros, unit] : units) {
        if (digits.size() <= zeros) continue;
        const std::string_view rest = digits.substr(digits.size() - zeros);
        const std::string tail = whole_number(rest);
        const bool gap = !tail.empty() && rest.front() == '0';
        return whole_number(digits.substr(0, digits.size() - zeros)) + unit + (gap ? "零" : "") + tail;
    }
    return digits.empty() ? "" : numeral(digits.front());
}

}  // namespace

Text f_amount_upper(Decimal amount) {
    if (amount.is_null()) return null;
    amount = amount.rounded(2);
    if (amount == 0) return "零元整";
    if (amount < 0) return "负" + f_amount_upper(-amount);

    const std::string digits = amount.str();
    const std::size_t point = digits.find('.');
    const char tenths = digits[point + 1];
    const char cents = digits[point + 2];

    std::string words = whole_number(std::string_view{digits}.substr(0, point));
    if (!words.empty()) words += "元";
    if (tenths == '0' && cents == '0') return words + "整";
    if (tenths != '0') words += numeral(tenths) + "角";
    // 3.05 needs the zero and gives "叁元零伍分"; 0.05 has no 元 part and gives just "伍分".
    if (tenths == '0' && !words.empty()) words += "零";
    if (cents != '0') words += numeral(cents) + "分";
    return words;
}

}  // namespace host
