// The properties of a column, which every object that shows it answers too.

#include <array>

#include "platform/grid/definition/property_values.h"

namespace rt::syntax {
namespace {

// Both word lists must keep the order of EditKind: write uses the enumerator as an index, and read
// casts the result of read_choice back to one. check_box, for example, is 2 and gives "checkbox".
struct EditKindName {
    static Answer write(EditKind kind) {
        return std::array{
            "edit", "editmask", "checkbox", "radiobuttons", "ddlb", "dddw"}[static_cast<int>(kind)];
    }
    static EditKind read(std::string_view text) {
        return static_cast<EditKind>(
            read_choice(text, {"edit", "editmask", "checkbox", "radiobuttons", "ddlb", "dddw"}));
    }
};

// Reading is inherited from Verbatim. Writing hands on the optional as it is, so a column without
// an initial value stays distinct from one whose initial value is an empty text.
struct InitialValue : Verbatim {
    static Answer write(const std::optional<std::string>& value) { return value; }
};

// The text written need not equal the text read, because code_table_text completes each entry with
// a tab and a slash.
struct CodeTableText {
    static Answer write(const CodeTable& table) { return Words::write(code_table_text(table)); }
    static CodeTable read(std::string_view text) { return parse_code_table(text); }
};

// For settings that do not depend on the edit style: setting one leaves `kind` as it was, unlike
// of_style.
template <class Codec, auto setting>
Property<Column> of_any_style(std::string_view name, Use use = Use::stored) {
    return member<Codec, &Column::edit, setting>(name, use);
}

/// A setting of one edit style. It has no value in a column of another style, which is how the export tells
/// the styles apart; setting it gives the column that style.
template <EditKind kind, class Codec, auto setting>
Property<Column> of_style(std::string_view name, Use use = Use::stored) {
    return {name,
            [](const Column& c) { return c.edit.kind == kind ? Codec::write(c.edit.*setting) : Answer{}; },
            [](Column& c, std::string_view text) {
                // The text is read before anything is assigned, so a Mistake from the codec leaves
                // both the setting and the style unchanged.
                c.edit.*setting = Codec::read(text);
                c.edit.kind = kind;
            },
            use};
}

// Leaves the edit style alone; the flag is what makes a plain edit or mask show the display texts.
void set_codes(Column& column, std::string_view text) {
    column.code_table = parse_code_table(text);
    column.edit.use_code_table = true;
}

// Needs no use_code_table, because Column::shows_code_table already holds for a drop-down list.
void set_list(Column& column, std::string_view text) {
    column.code_table = parse_code_table(text);
    column.edit.kind = EditKind::drop_down_list;
}

void set_drop_down_grid(Column& column, std::string_view text) {
    const auto items = list_items(text);
    // The count is checked before the column is touched and before items are indexed.
    if (items.size() != 2 && items.size() != 3) {
        throw Mistake(
            "a dropdown is (definition, shown column) or (definition, shown column, stored column)");
    }
    column.edit.kind = EditKind::drop_down_grid;
    column.edit.list_definition = items[0];
    column.edit.display_column = Name::read(items[1]);
    // With two items the last is also the shown column, so (d, name) shows and stores "name",
    // while (d, name, id) shows "name" and stores "id".
    column.edit.data_column = Name::read(items.back());
}

void set_check_box(Column& column, std::string_view text) {
    const auto items = list_items(text);
    if (items.size() != 2 && items.size() != 3) throw Mistake("a checkbox is (on, off) or (on, off, text)");
    column.edit.kind = EditKind::check_box;
    column.edit.check_on = items[0];
    column.edit.check_off = items[1];
    // Two items clear the caption, so one set earlier, perhaps by a section, does not survive a
    // new (on, off).
    column.edit.check_text = items.size() == 3 ? items[2] : "";
}

}  // namespace

// Built on the first call and shared afterwards. Several names reach one member: "limit" and
// "edit.limit" set the same limit, and "edit.required" and "ddlb.required" the same flag, though
// the latter also turns the column into a drop-down list. An entry with nullptr in place of its
// getter, such as "codes", serves only for setting.
const PropertyTable<Column>& column_properties() {
    using enum EditKind;
    // Clause::take_properties keeps the text's order among a clause's own plain values, so the
    // last one to set the style wins: "edit.style=edit mask=x" ends as a mask, "mask=x
    // edit.style=edit" as a plain edit. In the second case the mask stays in EditStyle, but
    // "editmask.mask" gives no value.
    static const PropertyTable<Column> table{
        {"coltype", [](const Column& c) { return TypeName::write(c.type); }},
        member<Words, &Column::db_name>("dbname"),
        member<YesNo, &Column::key>("key"),
        member<YesNo, &Column::identity>("identity", Use::fixed),
        member<YesNo, &Column::updatable>("update"),
        member<InitialValue, &Column::initial>("initial"),
        member<CodeTableText, &Column::code_table>("values"),

        member<EditKindName, &Column::edit, &EditStyle::kind>("edit.style"),
        of_any_style<Amount, &EditStyle::limit>("edit.limit"),
        of_any_style<YesNo, &EditStyle::password>("edit.password"),
        of_any_style<YesNo, &EditStyle::display_only>("edit.displayonly"),
        of_any_style<YesNo, &EditStyle::required>("edit.required"),
        of_any_style<YesNo, &EditStyle::empty_is_null>("edit.nilisnull"),
        of_any_style<YesNo, &EditStyle::use_code_table>("edit.codetable"),
        of_style<mask, Words, &EditStyle::mask>("editmask.mask"),
        of_style<check_box, Verbatim, &EditStyle::check_on>("checkbox.on"),
        of_style<check_box, Verbatim, &EditStyle::check_off>("checkbox.off"),
        of_style<check_box, Words, &EditStyle::check_text>("checkbox.text"),
        {"radiobuttons.columns",
         [](const Column& c) -> Answer { return c.edit.kind == radio_buttons ? "1" : "0"; }},
        of_style<drop_down_list, YesNo, &EditStyle::allow_edit>("ddlb.allowedit"),
        of_style<drop_down_list, YesNo, &EditStyle::required>("ddlb.required", Use::derived),
        of_style<drop_down_grid, Words, &EditStyle::list_definition>("dddw.name"),
        of_style<drop_down_grid, Name, &EditStyle::display_column>("dddw.displaycolumn"),
        of_style<drop_down_grid, Name, &EditStyle::data_column>("dddw.datacolumn"),
        of_style<drop_down_grid, YesNo, &EditStyle::allow_edit>("dddw.allowedit"),

        // Shorthands for those who write definitions.
        of_any_style<Amount, &EditStyle::limit>("limit", Use::derived),
        of_any_style<YesNo, &EditStyle::password>("password", Use::derived),
        of_style<mask, Words, &EditStyle::mask>("mask", Use::derived),
        {"codes", nullptr, set_codes},
        {"list", nullptr, set_list},
        {"dropdown", nullptr, set_drop_down_grid},
        {"checkbox", nullptr, set_check_box},
    };
    return table;
}

}  // namespace rt::syntax
