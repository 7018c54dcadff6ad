/*
 * Converts between a cell's value and the text of its editor, in both directions. text_for_editing
 * tries the list's text first, then the percentage, the mask and the date, while read_typed_text
 * looks the text up in the list before it checks the length and reads it by the column's type.
 * Both take a format with a percent sign to mean a percentage, so the "90%" that is offered for
 * 0.9 is read back as 0.9. Problems with the typed text come back as a refusal worded for the
 * operator.
 */
#include "platform/grid/entry_text.h"

#include <algorithm>

#include "host_interface/values/encoding.h"
#include "host_interface/values/typed_number.h"
#include "platform/grid/grid_model.h"
#include "platform/values/typed_dates.h"

namespace rt {
namespace {

TypedValue refused(Text reason) {
    return {.refusal = std::move(reason)};
}

// Counts the bytes that do not continue a UTF-8 character, so "年a", four bytes long, has 2
// characters.
int character_count(const Text& text) {
    return static_cast<int>(
        std::ranges::count_if(text.str(), [](char byte) { return (byte & 0xC0) != 0x80; }));
}

bool is_percentage(const GridModel& model, const ReportObject& object, int row) {
    return model.values().property(object.format, row).find('%') != std::string::npos;
}

/// An input method that is left on types full-width digits and "。" for the point.
std::string in_ascii(const Text& text) {
    std::string plain;
    // next_character moves the offset on. "２０２４年１月３１日" becomes "2024-1-31 ", and the trim removes
    // the last blank.
    for (std::size_t offset = 0; offset < text.str().size();) {
        char32_t character = encoding::next_character(text.str(), offset);
        if (character >= U'！' && character <= U'～') character -= U'！' - U'!';
        if (character == U'。') character = '.';
        if (character == U'年' || character == U'月') character = '-';
        if (character == U'　' || character == U'日') character = ' ';
        encoding::append_character(plain, character);
    }
    return trim(plain).str();
}

/// The places that a decimal column takes. One that declares none is often money all the same: it takes what
/// its format shows, so that what is stored is what the grid and its reports show, and money's two where the
/// format shows a number as it stands.
int places_taken(ColumnType type, const DisplayFormat& format) {
    if (type.size > 0) return type.size;
    return format.places_shown().value_or(2);
}

TypedValue read_number(std::string text, ColumnType type, bool percentage, const DisplayFormat& format) {
    // The sign is taken off only in a percentage column; elsewhere it stays in the text that
    // read_typed_number judges.
    const bool has_percent_sign = percentage && text.ends_with('%');
    if (has_percent_sign) text.pop_back();
    const TypedNumber typed = read_typed_number(Text{text});
    if (typed.reading != TypedNumber::Reading::number) return refused(typed.refusal);
    Decimal number = typed.number;

    // In a percentage "85%", "85" and "0.85" are the same; 1 and less is read as the fraction.
    if (has_percent_sign || (percentage && number.abs() > 1)) {
        // Dividing by 100 adds two places, so the room for them is checked before the
        // multiplication. "85" becomes 0.85 and "0.5%" becomes 0.005, while "0.5" without the sign
        // stays 0.5, that is 50%.
        if (number.padded(0).places() + 2 > Decimal::max_places) return refused("输入的数字位数太多！");
        number *= Decimal::from_units(1, 2);
    }

    // Places are counted after the division, on the number as it will be stored.
    const int places = number.padded(0).places();
    if (type.value == ValueType::whole && places > 0) return refused("请输入整数！");
    if (type.value == ValueType::decimal) {
        const int taken = places_taken(type, format);
        if (places <= taken) return {Value{number}.converted(type.value)};
        // The operator typed a percentage, which has two places fewer than the stored fraction. In
        // a column of 4 places "12.345%" is 0.12345 and is refused, with a message that allows 4 -
        // 2 = 2 places.
        const int allowed = percentage ? taken - 2 : taken;
        if (allowed <= 0) return refused(percentage ? "请输入整数的百分比！" : "请输入整数！");
        return refused("最多只能输入" + std::to_string(allowed) + "位小数！");
    }
    return {Value{number}.converted(type.value)};
}

TypedValue read_date(const std::string& text, ValueType type) {
    const auto moment = typed_moment(text);
    if (!moment) return refused("请输入有效的日期，例如 2024-01-31！");
    return {Value{*moment}.converted(type)};
}

/// What an untouched mask leaves of a date counts as nothing.
bool is_nothing(const std::string& text, const Column& column) {
    // In a dated column with a mask, "0000-00-00" and "____-__-__" are nothing, because only
    // filler characters are left.
    const bool dated = is_dated(column.type.value);
    return text.find_first_not_of(dated && column.edit.kind == EditKind::mask ? " 0-/.:_" : "") ==
           std::string::npos;
}

TypedValue read_plain(const Text& text, const Column& column, bool percentage, const DisplayFormat& format) {
    const ValueType type = column.type.value;
    // A text column keeps what was typed, full-width characters included; only the other types are
    // brought into ASCII.
    const std::string plain = type == ValueType::text ? text.str() : in_ascii(text);
    if (is_nothing(plain, column)) {
        // The required check comes first, so neither null nor an empty text gets into a required
        // column this way.
        if (column.edit.required) return refused("此项必须填写！");
        return {type == ValueType::text && !column.edit.empty_is_null ? Value{""} : Value::null_of(type)};
    }
    if (type == ValueType::text) return {text};
    if (column.type.is_numeric()) return read_number(plain, column.type, percentage, format);
    // Whatever is not text, a number or a time is read as a date.
    if (type != ValueType::time) return read_date(plain, type);
    const auto time = Time::parse(plain);
    return time ? TypedValue{*time} : refused("请输入有效的时间，例如 08:30！");
}

Text moment_for_editing(DateTime moment, const DisplayFormat& format) {
    const Date day = moment.date();
    // Tries the format on the same day at midnight and at 13:14:15; if both look alike, the format
    // hides the time.
    const bool shows_time = format.show(DateTime{day}).text != format.show(DateTime{day, {13, 14, 15}}).text;
    const Time time = moment.time();
    if (!shows_time || time == Time{}) return day.str();
    // Built from hours, minutes and seconds alone, so that finer parts of the time do not appear
    // in the editor.
    return DateTime{day, {time.hour(), time.minute(), time.second()}}.str();
}

}  // namespace

Text text_for_editing(const GridModel& model, const ReportObject& object, int row) {
    // The object must show a column, since its index is used unchecked.
    const Column& column = model.definition().columns[object.column];
    const Value value = model.cell(row, object.column);
    if (value.is_null()) return "";

    const Text listed = model.values().display_text(row, object.column).or_empty();
    // A display text that differs from the value's own text comes from a list, and the operator
    // edits what the list shows. This has to come before the conversions by type, which would show
    // the stored value instead.
    if (listed != value.text()) return listed;
    // What is stored for a password is a digest, too long to be typed and of no use to edit.
    if (column.edit.password && column.edit.limit > 0 && character_count(listed) > column.edit.limit)
        return "";
    if (column.type.is_numeric() && is_percentage(model, object, row)) {
        // 0.9 times 100 is offered as "90%"; the sign makes read_number divide again, even for 1
        // and less, so "0.5%" does not turn into 50%.
        return (value.decimal() * 100).padded(0).str() + '%';
    }
    const Formulas& formulas = model.formulas();
    if (column.edit.kind == EditKind::mask && !column.type.is_numeric() && value.type() != ValueType::text) {
        return formulas.display_format(column.edit.mask).show(value).text;
    }
    if (value.type() != ValueType::datetime) return listed;
    return moment_for_editing(value.datetime(),
                              formulas.display_format(model.values().property(object.format, row)));
}

// Only numeric columns are changed. A text that is not yet a number goes to the script as it was
// typed.
Text text_for_scripts(const Column& column, const Text& typed) {
    if (!column.type.is_numeric()) return typed;
    const TypedNumber read = read_typed_number(typed);
    switch (read.reading) {
        case TypedNumber::Reading::number: return read.number.str();
        case TypedNumber::Reading::out_of_reach: return "";
        default: return typed;
    }
}

TypedValue read_typed_text(const GridModel& model, const ReportObject& object, int row, const Text& text) {
    const Column& column = model.definition().columns[object.column];
    const std::vector<ListEntry> choices = model.children().choices(object.column);
    // Display texts are searched before data. With the entries 1 shown as "2" and 2 shown as "3",
    // typing "2" stores 1.
    auto listed =
        std::ranges::find(choices, list_key(text), [](const ListEntry& c) { return list_key(c.display); });
    if (listed == choices.end()) {
        listed =
            std::ranges::find(choices, list_key(text), [](const ListEntry& c) { return list_key(c.data); });
    }
    // A listed entry is taken as it is, without the length limit, the required check or the
    // reading by type.
    if (listed != choices.end()) return {listed->data};

    // A list without entries is only there for its arrow, which opens a calendar.
    const bool is_list =
        column.edit.kind == EditKind::drop_down_grid ||
        (column.edit.kind != EditKind::edit && column.edit.kind != EditKind::mask && !choices.empty());
    // An empty text passes even in a strict list, so that a cell can be cleared; read_plain then
    // decides whether it may be empty.
    if (is_list && !column.edit.allow_edit && !text.is_empty()) return refused("请从列表中选择！");
    // The limit counts characters, not bytes, and applies to the text as typed, separators
    // included.
    if (column.edit.limit > 0 && character_count(text) > column.edit.limit) {
        return refused("最多只能输入" + std::to_string(column.edit.limit) + "个字符！");
    }
    // The format is asked for this row, so one column can be a percentage in some rows and not in
    // others.
    const std::string format = model.values().property(object.format, row);
    return read_plain(text, column, format.find('%') != std::string::npos,
                      model.formulas().display_format(format));
}

}  // namespace rt
