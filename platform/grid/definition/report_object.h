#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host_interface/windows/color.h"
#include "host_interface/windows/geometry.h"

namespace rt {

/// A property that may be worked out for each row. `value` holds when there is no expression, no row, or the
/// expression gives null. For a flag, any number but 0 is true.
template <class T>
struct Conditional {
    T value{};
    std::string expression{};

    bool varies() const { return !expression.empty(); }
};

/// `background` and `foreground` are layers behind and over the whole page, and have no height.
enum class BandKind { header, group_header, detail, group_trailer, summary, footer, background, foreground };

struct BandId {
    BandKind kind = BandKind::detail;
    /// From 1 for a group's header and trailer, else 0.
    int level = 0;

    bool operator==(const BandId&) const = default;
    /// "header", "header.1", "detail", "trailer.1", "summary", "footer", "background", "foreground".
    std::string name() const;
    /// The reverse, in any case. Nothing when it names no band.
    static std::optional<BandId> parse(std::string_view name);
};

enum class ObjectKind {
    column,
    text,
    compute,
    button,
    line,
    rectangle,
    round_rectangle,
    ellipse,
    picture,
    report
};

/// The numbers are those that the Border property answers.
enum class Border { none, shadow, box, resize, underline, lowered, raised };

struct ReportFont {
    Conditional<std::string> face{"宋体"};
    /// Points, negative as the Font.Height property answers them: -9.
    Conditional<int> height{-9};
    /// 400 is normal, 700 bold.
    Conditional<int> weight{400};
    Conditional<bool> italic;
    Conditional<bool> underline;
};

/// The stroke of a line and the outline of a shape.
struct ReportPen {
    Conditional<Color> color;
    /// 0 solid, 1 dashed, 2 dotted, 3 dash-dot, 4 dash-dot-dot, 5 none.
    int style = 0;
    /// In layout units.
    int width = 4;
};

/// Anything that is drawn in a band. Members that do not concern its kind keep their defaults.
struct ReportObject {
    ObjectKind kind = ObjectKind::text;
    /// In lower case, never empty, unique in the definition.
    std::string name;
    /// Where the definition's text has it, for reporting a faulty expression.
    int line = 0;
    BandId band;
    /// In layout units from the band's top left corner; in grid style the current place. A line runs from
    /// (x, y) to (x + width, y + height), either of which may be negative.
    Rect at;
    /// Grows downwards to hold its wrapped text or nested report.
    bool auto_height = false;
    Conditional<bool> visible{true};
    std::string tag;

    /// In a table: the detail objects whose left and right edges it follows. A column of the table names
    /// itself; a free object names none.
    std::string under_first;
    std::string under_last;
    /// Everything that it stands under is hidden, so it has no room and is not drawn.
    bool collapsed = false;

    Conditional<Color> color;
    /// Also the fill of a shape. An expression makes it opaque unless it gives a transparent colour.
    Conditional<Color> background{transparent_color};
    Conditional<Border> border;
    Conditional<Alignment> alignment;
    ReportFont font;
    ReportPen pen;

    /// The caption of a text or button.
    Conditional<std::string> text;
    /// The file of a picture, or the picture on a button.
    std::string filename;

    /// A column object: its index in `Definition::columns`; -1 for any other kind.
    int column = -1;
    /// A computed field.
    std::string expression;
    /// The display format of a column or computed field.
    Conditional<std::string> format{"[general]"};
    /// 0 cannot be entered.
    int tab_order = 0;
    Conditional<bool> protect;
    /// Left blank where it would repeat the row above.
    bool suppress_repeats = false;
    /// In an N-up report: which of the rows side by side it shows, from 1. `at` is that copy's own place.
    int row_in_detail = 1;

    /// A nested report: its definition, and one expression over this report's row for each of its arguments.
    std::string data_object;
    std::vector<std::string> nest_arguments;
    /// A nested report starts a new page.
    bool new_page = false;

    /// Whether it shows a value of the row.
    bool is_field() const { return kind == ObjectKind::column || kind == ObjectKind::compute; }
    bool is_table_column() const { return under_first == name; }
    /// Hidden in every row.
    bool is_hidden() const { return !visible.value && !visible.varies(); }
    /// The expressions of its conditional properties, for checking and compiling them.
    std::vector<const std::string*> property_expressions() const;
};

}  // namespace rt
