/*
 * Turns what an operator types into a moment or a day. Both readings share one path: blanks at the
 * ends go, eight bare digits gain hyphens, and `DateTime::parse` judges the result.
 */
#include "platform/values/typed_dates.h"

#include <algorithm>
#include <string>

namespace rt {
namespace {

std::string_view trimmed(std::string_view text) {
    while (text.starts_with(' ')) text.remove_prefix(1);
    while (text.ends_with(' ')) text.remove_suffix(1);
    return text;
}

bool is_digits(std::string_view text) {
    return std::ranges::all_of(text, [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

std::optional<DateTime> typed_moment(std::string_view text) {
    text = trimmed(text);
    std::string spelled{text};
    // The later hyphen goes in first, so that position 4 is still right for the second: 20261215
    // becomes 202612-15, then 2026-12-15.
    if (text.size() == 8 && is_digits(text)) spelled.insert(6, "-").insert(4, "-");
    const auto moment = DateTime::parse(spelled);
    if (!moment || moment->date().year() < earliest_typed_year) return std::nullopt;
    return moment;
}

std::optional<Date> typed_date(std::string_view text) {
    const auto moment = typed_moment(text);
    // A blank left inside means that something follows the day, so the text is refused rather than
    // its time dropped.
    if (!moment || trimmed(text).find(' ') != std::string_view::npos) return std::nullopt;
    return moment->date();
}

}  // namespace rt
