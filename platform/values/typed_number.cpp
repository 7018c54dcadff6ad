/*
 * Reads a number as an operator types it and answers with either the number or a reason for
 * refusing it. The text is first brought to plain ASCII and freed of its thousands separators,
 * then checked for length, parsed, and checked for an exponent. The reading of an amount builds on
 * that and adds a limit on the decimal places.
 */
#include "host_interface/values/typed_number.h"

#include <algorithm>
#include <string>

#include "host_interface/values/encoding.h"

namespace rt {
namespace {

using Reading = TypedNumber::Reading;

TypedNumber refused(Reading reading, Text reason) {
    return {.reading = reading, .refusal = std::move(reason)};
}

/// Full-width forms as their ASCII ones, without the blanks around.
std::string in_ascii(const Text& text) {
    std::string plain;
    for (std::size_t offset = 0; offset < text.str().size();) {
        char32_t character = encoding::next_character(text.str(), offset);
        // The full-width forms stand in the order of ASCII, so one fixed distance maps them all:
        // '１' becomes '1' and '，' becomes ','. The ideographic full stop and blank lie outside
        // that range and need their own lines.
        if (character >= U'！' && character <= U'～') character -= U'！' - U'!';
        if (character == U'。') character = '.';
        if (character == U'　') character = ' ';
        encoding::append_character(plain, character);
    }
    const std::size_t first = plain.find_first_not_of(' ');
    // Without this, a text of nothing but blanks would reach `substr` with a start past its end,
    // which throws.
    if (first == std::string::npos) return {};
    return plain.substr(first, plain.find_last_not_of(' ') - first + 1);
}

std::string without_separators(std::string text) {
    const std::size_t point = std::min(text.find('.'), text.size());
    // Walks left from the point, or from the end if there is none, and drops a comma only where
    // three characters part it from the last stop. 1,234,567 loses the comma at 5, then the one at
    // 1; 12,34 keeps its comma for the parse to judge.
    for (std::size_t end = point; end > 4 && text[end - 4] == ','; end -= 4) text.erase(end - 4, 1);
    return text;
}

bool is_spelled_out(const std::string& text) {
    return !text.empty() &&
           std::ranges::all_of(text, [](char c) { return (c >= '0' && c <= '9') || c == '.'; });
}

}  // namespace

TypedNumber read_typed_number(const Text& typed) {
    const std::string text = without_separators(in_ascii(typed));
    // An empty field is no refusal: the default reading goes back without a message.
    if (text.empty()) return {};
    const bool signed_number = text.front() == '+' || text.front() == '-';
    // Counted before reading, since a number too long for the keyboard may be too long for a decimal too.
    if (std::ssize(text) > longest_typed_number && is_spelled_out(text.substr(signed_number ? 1 : 0))) {
        return refused(Reading::out_of_reach, "输入的数字位数太多！");
    }
    const auto number = Decimal::parse(text);
    if (!number) return refused(Reading::not_a_number, "请输入有效的数字！");
    // An exponent that the parse accepts, as in 1e5, is still turned away.
    if (text.find_first_of("eE") != std::string::npos)
        return refused(Reading::out_of_reach, "请输入有效的数字！");
    return {.reading = Reading::number, .number = *number};
}

TypedNumber read_typed_amount(const Text& typed, int places) {
    TypedNumber read = read_typed_number(typed);
    // An empty or refused reading passes through with its own message.
    if (read.reading != Reading::number || read.number.padded(0).places() <= places) return read;
    if (places <= 0) return refused(Reading::too_many_places, "请输入整数！");
    return refused(Reading::too_many_places, "最多只能输入" + std::to_string(places) + "位小数！");
}

}  // namespace rt
