#pragma once

#include <vector>

#include "host_interface/grid/grid.h"

/// The fields of a grid as the grid tools offer them to the operator: each dialog lists a grid's columns, and
/// some its computed fields, by their headings. The heading of a field is the text object named after it with
/// the suffix "_t".
namespace gridkit {

/// One field of the grid, in the order in which it is listed.
struct ListedField {
    /// As Describe and Modify take it: a column's name as the grid gives it, upper-cased where the rule says
    /// so; a computed field's always upper-cased.
    rt::Text name;
    /// As Describe answered it, unless the rule strips a colon.
    rt::Text heading;
    /// The column's number from 1; 0 for a computed field.
    int column = 0;
};

/// Which headings make a field worth offering.
enum class HeadingTest {
    /// Every field, headed or not.
    any,
    /// Any heading object at all: Describe answers neither "!" nor null.
    present,
    /// At least two GBK bytes once the blanks around it are gone: one Chinese character will do, one Latin
    /// letter will not.
    two_bytes_trimmed,
    /// More than one GBK byte as it stands, blanks included.
    over_one_byte,
    /// Some text: Describe answers neither "!" (no object), "?" (no value) nor null.
    answered,
};

/// Where a column's heading is read.
enum class HeadingSource {
    /// The text of its heading object.
    text,
    /// That text, trimmed, or the column's own tag, trimmed, when it has no heading object.
    text_else_column_tag,
    /// The tag of its heading object, trimmed, or the heading's text, trimmed, when the tag is empty.
    heading_tag_else_text,
};

/// How one dialog picks and writes its fields.
struct FieldRule {
    HeadingTest column_heading = HeadingTest::present;
    HeadingSource column_heading_source = HeadingSource::text;
    /// Columns that are hidden, or whose visibility is an expression, are passed over.
    bool shown_columns_only = false;
    /// Columns of other bands than the detail are passed over.
    bool detail_columns_only = false;
    bool upper_case_column_names = false;
    /// Computed fields follow the columns, in the order of the report's objects, whatever their band.
    bool computed_fields = false;
    HeadingTest computed_heading = HeadingTest::two_bytes_trimmed;
    /// One ASCII ":" at the end of a heading goes; a full-width one stays.
    bool strip_colon = false;
};

/// Every column, headed or not: what a saved column layout keeps.
inline constexpr FieldRule every_column{.column_heading = HeadingTest::any};
/// Columns and computed fields with a heading of two bytes, trimmed: what can be shown or hidden.
inline constexpr FieldRule showable_fields{.column_heading = HeadingTest::two_bytes_trimmed,
                                           .computed_fields = true};
/// Detail columns with a heading over one byte as it stands, then computed fields of any band with one over
/// one byte trimmed, all names upper-cased: what can be sorted by.
inline constexpr FieldRule sortable_fields{.column_heading = HeadingTest::over_one_byte,
                                           .detail_columns_only = true,
                                           .upper_case_column_names = true,
                                           .computed_fields = true,
                                           .computed_heading = HeadingTest::two_bytes_trimmed};
/// Shown columns under their trimmed headings, or else their tags: what the condition filter compares.
inline constexpr FieldRule comparable_columns{.column_heading = HeadingTest::answered,
                                              .column_heading_source = HeadingSource::text_else_column_tag,
                                              .shown_columns_only = true};
/// Every column with a heading object, hidden ones too, under the heading's tag or else its text: what the
/// value filter picks values of.
inline constexpr FieldRule tagged_columns{.column_heading = HeadingTest::present,
                                          .column_heading_source = HeadingSource::heading_tag_else_text};
/// Columns with any heading, which loses one trailing ASCII ":": what can be searched or counted.
inline constexpr FieldRule labelled_columns{.column_heading = HeadingTest::present, .strip_colon = true};

/// The grid's fields that pass the rule: columns in the order of their numbers, then computed fields. Reads
/// the definition only, through Describe, so any grid will do; one without columns gives none.
std::vector<ListedField> list_fields(const rt::Grid& grid, const FieldRule& rule);

/// Whether the heading passes the test.
bool passes(HeadingTest test, const rt::Text& heading);

/// The heading without one trailing ASCII ":"; null stays null.
rt::Text without_colon(const rt::Text& heading);

/// The names of the report's objects, in its order, upper-cased as the lists of fields give them.
std::vector<rt::Text> object_names(const rt::Grid& grid);

}  // namespace gridkit
