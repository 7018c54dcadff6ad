// The properties of the objects in the bands.

#include <array>

#include "platform/grid/definition/property_values.h"

namespace rt::syntax {
namespace {

using Object = ReportObject;

bool is_column(const Object& o) {
    return o.kind == ObjectKind::column;
}
bool is_compute(const Object& o) {
    return o.kind == ObjectKind::compute;
}
bool is_line(const Object& o) {
    return o.kind == ObjectKind::line;
}
bool is_report(const Object& o) {
    return o.kind == ObjectKind::report;
}
bool is_field(const Object& o) {
    return o.is_field();
}
bool has_caption(const Object& o) {
    return o.kind == ObjectKind::text || o.kind == ObjectKind::button;
}
bool has_font(const Object& o) {
    return o.is_field() || has_caption(o);
}
bool has_picture(const Object& o) {
    return o.kind == ObjectKind::picture || o.kind == ObjectKind::button;
}
bool is_shape(const Object& o) {
    return o.kind == ObjectKind::rectangle || o.kind == ObjectKind::round_rectangle ||
           o.kind == ObjectKind::ellipse;
}
bool has_pen(const Object& o) {
    return is_line(o) || is_shape(o);
}

// Stores the choice as its position number. What write() gives can be read back, because
// read_choice() takes a position's digits as well as its word: the position 2 of an alignment is
// written "2" and can be read from "2" or "center".
template <class Enum>
struct Numbered {
    static Answer write(Enum choice) { return std::to_string(static_cast<int>(choice)); }
};

struct AlignmentChoice : Numbered<Alignment> {
    static Alignment read(std::string_view text) {
        // The position in this list is cast straight to Alignment, so the words must stand in the
        // order of the enumerators. A word put in the middle would shift the meaning of every one
        // after it.
        return static_cast<Alignment>(read_choice(text, {"left", "right", "center", "justify"}));
    }
};

struct BorderChoice : Numbered<Border> {
    static Border read(std::string_view text) {
        return static_cast<Border>(
            read_choice(text, {"none", "shadow", "box", "resize", "underline", "lowered", "raised"}));
    }
};

struct PenChoice : Numbered<int> {
    static int read(std::string_view text) {
        return read_choice(text, {"solid", "dash", "dot", "dashdot", "dashdotdot", "none"});
    }
};

// Two expressions are written as ((first),(second)), with each one quoted inside its own
// parentheses.
struct ExpressionList {
    static Answer write(const std::vector<std::string>& expressions) {
        std::string list;
        for (const std::string& each : expressions)
            list += (list.empty() ? "(" : ",(") + in_quotes(each) + ')';
        // An empty list gives no value at all rather than "()".
        return list.empty() ? Answer{} : '(' + list + ')';
    }
    static std::vector<std::string> read(std::string_view text) { return list_items(text); }
};

// Pictures and nested reports answer to other words here than the clauses that make them: "bitmap"
// and "report" instead of "picture" and "nested". The other kinds answer with their clause name.
Answer type_answer(const Object& object) {
    return std::string{object.kind == ObjectKind::picture ? "bitmap"
                       : is_report(object)                ? "report"
                                                          : clause_name(object.kind)};
}

/// Only a line may run backwards.
template <int Rect::*length, Axis axis>
Property<Object> extent(std::string_view name) {
    // The getter of the plain member serves as it is; the setter is replaced, because the lowest
    // length allowed depends on the object's kind and so cannot be fixed in the codec.
    auto property = member<Length<axis>, &Object::at, length>(name);
    property.set = [](Object& o, std::string_view text) {
        o.at.*length = is_line(o) ? Length<axis>::read(text) : Length<axis, 0>::read(text);
    };
    return property;
}

// Moves the start of a line while its end stays where it is. With x 10 and width 40 the end is at
// 50; setting x1 to 20 makes the width 40 + 10 - 20 = 30, which still ends at 50.
template <int Rect::*start, int Rect::*length, Axis axis>
Property<Object> line_start(std::string_view name) {
    return {name, [](const Object& o) { return Length<axis>::write(o.at.*start); },
            [](Object& o, std::string_view text) {
                // Read before anything is changed, so a text that does not fit throws and leaves
                // the line as it was.
                const int place = Length<axis>::read(text);
                // Needs the old start, so it has to come before the start is overwritten.
                o.at.*length += o.at.*start - place;
                o.at.*start = place;
            },
            Use::derived, is_line};
}

// The end is not stored but worked out as start plus length, and setting it changes the length
// alone. With x 10, setting x2 to 5 gives the width -5, a line that runs backwards.
template <int Rect::*start, int Rect::*length, Axis axis>
Property<Object> line_end(std::string_view name) {
    return {name, [](const Object& o) { return Length<axis>::write(o.at.*start + o.at.*length); },
            [](Object& o, std::string_view text) { o.at.*length = Length<axis>::read(text) - o.at.*start; },
            Use::derived, is_line};
}

/// A background with an expression is opaque, so its fixed colour must be one that can be painted.
Property<Object> background_color() {
    auto property = member<ColorCode, &Object::background>("background.color");
    // Replaces the setter that member() made, which would store the expression without looking at
    // the fixed colour. Nothing changes in the fixed colour if it can be painted already.
    property.set_expression = [](Object& o, std::string_view text) {
        o.background.expression = trimmed(text);
        if (o.background.varies() && is_transparent(o.background.value)) {
            o.background.value = plain_color(o.background.value);
        }
    };
    return property;
}

// Mode 1 makes the background transparent and drops its expression, since the whole member is
// replaced. Modes 0 and 2 both make it opaque: a transparent colour becomes a plain one, while a
// colour that is opaque already stays, along with any expression. The mode itself is not kept, so
// 2 is answered as 0 afterwards.
void set_background_mode(Object& object, std::string_view text) {
    if (read_whole(text, 0, 2) == 1)
        object.background = {transparent_color};
    else if (is_transparent(object.background.value))
        object.background.value = plain_color(object.background.value);
}

}  // namespace

// The array is indexed by the enumerator's value, so its order must be that of ObjectKind, and a
// new kind needs its word at the same position.
std::string_view clause_name(ObjectKind kind) {
    return std::array{"column",    "text",           "compute", "button",  "line",
                      "rectangle", "roundrectangle", "ellipse", "picture", "nested"}[static_cast<int>(kind)];
}

const PropertyTable<ReportObject>& object_properties() {
    using enum Use;
    // Built on the first call and shared from then on. The order of the entries is the order of
    // writing. Several entries reach the same member, such as "tabsequence" and "tab"; the second
    // of such a pair is marked derived because the first already stores the value.
    static const PropertyTable<Object> table{
        member<Name, &Object::name>("name", fixed),
        member<Ordinal, &Object::row_in_detail>("row_in_detail", fixed),

        {"type", type_answer},
        member<BandName, &Object::band>("band", fixed),
        member<XOffset, &Object::at, &Rect::x>("x"),
        member<YOffset, &Object::at, &Rect::y>("y"),
        extent<&Rect::width, Axis::x>("width"),
        extent<&Rect::height, Axis::y>("height"),
        line_start<&Rect::x, &Rect::width, Axis::x>("x1"),
        line_start<&Rect::y, &Rect::height, Axis::y>("y1"),
        line_end<&Rect::x, &Rect::width, Axis::x>("x2"),
        line_end<&Rect::y, &Rect::height, Axis::y>("y2"),
        member<YesNo, &Object::auto_height>("height.autosize"),
        member<OneZero, &Object::visible>("visible"),
        member<Words, &Object::tag>("tag"),

        member<ColorCode, &Object::color>("color", stored, has_font),
        background_color(),
        {"background.mode",
         [](const Object& o) { return OneZero::write(is_transparent(o.background.value)); },
         set_background_mode},
        member<ColorCode, &Object::background>("brush.color", derived, is_shape),
        member<BorderChoice, &Object::border>("border"),
        member<AlignmentChoice, &Object::alignment>("alignment", stored, has_font),
        member<Verbatim, &Object::font, &ReportFont::face>("font.face", stored, has_font),
        member<FontHeight, &Object::font, &ReportFont::height>("font.height", stored, has_font),
        member<Whole<0, 1000>, &Object::font, &ReportFont::weight>("font.weight", stored, has_font),
        member<OneZero, &Object::font, &ReportFont::italic>("font.italic", stored, has_font),
        member<OneZero, &Object::font, &ReportFont::underline>("font.underline", stored, has_font),
        member<ColorCode, &Object::pen, &ReportPen::color>("pen.color", stored, has_pen),
        member<PenChoice, &Object::pen, &ReportPen::style>("pen.style", stored, has_pen),
        member<XAmount, &Object::pen, &ReportPen::width>("pen.width", stored, has_pen),

        member<Verbatim, &Object::text>("text", stored, has_caption),
        member<Words, &Object::filename>("filename", stored, has_picture),
        member<Words, &Object::expression>("expression", stored, is_compute),
        member<Verbatim, &Object::format>("format", stored, is_field),
        member<Amount, &Object::tab_order>("tabsequence", stored, is_column),
        member<Amount, &Object::tab_order>("tab", derived, is_column),
        member<OneZero, &Object::protect>("protect", stored, is_column),
        member<YesNo, &Object::suppress_repeats>("suppress_repeats", stored, is_field),

        member<Words, &Object::data_object>("dataobject", fixed, is_report),
        member<ExpressionList, &Object::nest_arguments>("nest_arguments", fixed, is_report),
        member<YesNo, &Object::new_page>("newpage", stored, is_report),
    };
    return table;
}

// Looks for "#n" first, then for an object, then for a column. An object wins over a column of the
// same name and brings its own column along; a column found directly brings the object that shows
// it, if there is one.
Subject find_subject(const Definition& definition, std::string_view name) {
    int column = -1;
    if (name.starts_with('#')) {
        const auto number = whole_number(name.substr(1));
        // Numbers count from 1 and indexes from 0, so "#3" gives column 2. A number out of range,
        // or a text that is no number, leaves the column at -1.
        if (number && *number >= 1 && *number <= std::ssize(definition.columns)) {
            column = static_cast<int>(*number) - 1;
        }
    } else if (const int object = definition.object_index(name); object >= 0) {
        return {object, definition.objects[object].column};
    } else {
        column = definition.column_index(name);
    }
    // Also reached with column -1, when nothing was found.
    const ReportObject* shown = definition.object_of_column(column);
    // The index comes from subtracting pointers, so the object must be an element of
    // definition.objects itself and not a copy.
    return {shown ? static_cast<int>(shown - definition.objects.data()) : -1, column};
}

}  // namespace rt::syntax
