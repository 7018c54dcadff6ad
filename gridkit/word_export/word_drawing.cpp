/*
 * Draws the grid's texts, pictures, lines and shapes onto the active document. For a text,
 * read_style gathers the attributes and printed_lines asks the grid how it breaks the text;
 * text_box then draws it, and take_lines turns the grid's line positions into indents or a
 * narrower font. Text boxes, lines and shapes are selected as they are added, and their formatting
 * goes through that selection, so nothing may select something else in between.
 */
#include "gridkit/word_export/word_drawing.h"

#include <algorithm>
#include <filesystem>

#include "gridkit/word_export/cell_values.h"
#include "gridkit/word_export/units.h"
#include "host_interface/windows/geometry.h"

namespace gridkit {

using namespace rt;

namespace {

/// The two backgrounds that mean "none": transparent, and the engine's default brush.
bool has_no_fill(const Text& background) {
    return background == "536870912" || background == "553648127";
}

constexpr long horizontal_text = 1;
constexpr long exact_spacing = 4;
constexpr int solid = 1;
constexpr int dash = 4;

// Expects the type in lower case, as read_style delivers it; whatever is neither of the two named
// types gets the last shape.
int autoshape_of(const Text& type) {
    if (type == "ellipse") return 9;
    if (type == "rectangle") return 1;
    return 5;
}

}  // namespace

// The values stay text, just as the grid answers; the drawing methods turn them into numbers and
// flags.
ObjectStyle read_style(const Grid& grid, const std::string& object) {
    const auto attribute = [&](const char* property) { return ask(grid, object + property); };
    ObjectStyle style;
    style.alignment = attribute(".Alignment");
    style.border = attribute(".Border");
    style.weight = attribute(".Font.Weight");
    style.face = attribute(".Font.Face");
    style.italic = attribute(".Font.Italic");
    style.underline = attribute(".Font.Underline");
    style.font_height = attribute(".Font.Height");
    style.background = attribute(".Background.Color");
    style.color = attribute(".Color");
    style.type = lower(trim(attribute(".Type")));
    return style;
}

long word_color(const Text& color) {
    const Long c = to_long(color);
    return rgb(uf_getrgb(c, "r").or_zero(), uf_getrgb(c, "g").or_zero(), uf_getrgb(c, "b").or_zero());
}

GridLines printed_lines(const Grid& grid, const std::string& object, long row, const Text& text,
                        const ObjectBox& box) {
    // The grid measures in pixels, so the box goes back from points: a width of 74.8 / 0.748 is
    // 100. A null text keeps the width but has no lines, and take_lines then changes nothing.
    GridLines printed{.width = whole(box.width / gd_bfb).or_zero()};
    if (text.is_null()) return printed;
    printed.lines = grid.box_lines(object, static_cast<int>(row), text, static_cast<int>(printed.width),
                                   static_cast<int>(whole(box.height / gd_bfb).or_zero()));
    return printed;
}

void WordDrawing::take_lines(const GridLines& printed, long alignment) const {
    const auto shown = std::ranges::count(printed.lines, true, &BoxLine::shown);
    if (shown == 0) return;
    if (printed.lines.size() > 1) {
        // The grid breaks a text that wraps within its padding on both sides, whatever its alignment, and
        // the word processor breaks it within the same room. A line that the grid cuts short and narrows is
        // no line of the document, which holds the whole text.
        const Decimal padding = Decimal{text_padding} * gd_bfb;
        selection()("paragraphformat").set("leftindent", padding);
        selection()("paragraphformat").set("rightindent", padding);
        return;
    }
    // Past the return above there is a single line. A scale of 0.755 becomes 75 percent, and a
    // tiny one that would cut to 0 is raised to 1.
    if (shown == 1 && printed.lines.front().scale < 1) {
        const auto percent = static_cast<long>(printed.lines.front().scale * 100);
        selection()("font").set("scaling", std::max(percent, 1L));
    }
    // The nearest that a line comes to the edge.
    double inset = printed.width;
    for (const BoxLine& line : printed.lines) {
        if (line.shown) inset = std::min(inset, alignment == 2 ? printed.width - line.end : line.start);
    }
    // A line that reaches beyond the edge counts as 0, and the gap is cut to hundredths of a pixel
    // before it becomes points.
    const Decimal points = Decimal{static_cast<long>(std::max(inset, 0.0) * 100)} / 100 * gd_bfb;
    if (alignment == 0) selection()("paragraphformat").set("leftindent", points);
    if (alignment == 2) selection()("paragraphformat").set("rightindent", points);
}

void WordDrawing::text_box(const ObjectBox& box, const ObjectStyle& style, const Text& text,
                           const TextBoxLook& look, bool backspaces, const GridLines& printed) {
    shapes()("addtextbox", {horizontal_text, box.x, box.y, box.width, box.height})("select");
    selection()("shaperange")("line").set("weight", 0);
    // The two sides number alignments differently: the grid's "1" is right, which is 2 in Word,
    // and 1 in Word is centre, taken for the remaining values.
    const long alignment = style.alignment == "0" ? 0 : style.alignment == "1" ? 2 : 1;
    selection()("paragraphformat").set("alignment", alignment);
    if (style.border == "0" || style.border == "4") selection()("shaperange")("line").set("visible", false);
    // Border "4" is an underline: the frame is hidden above, and a line runs along the box's
    // bottom edge instead. That line is not selected, so the formatting below still reaches the
    // text box.
    if (style.border == "4") {
        shapes()("addline", {box.x, box.y + box.height, box.x + box.width, box.y + box.height});
    }
    selection()("font").set("bold", style.weight == "700");
    selection()("font").set("name", style.face.or_empty());
    selection()("font").set("italic", style.italic == "1");
    selection()("font").set("underline", style.underline == "1");

    // A height given as a negative number is in points, where a line needs one more than the letters.
    Long height = to_long(style.font_height);
    if (height.or_zero() < 0) height = -height + 1;
    // A height of "-9" becomes 10 and, with a factor of 1, a size of 10. The factor changes the
    // letters only; the line spacing below uses the unscaled height.
    selection()("font").set("size", whole(Decimal{height.or_zero()} * look.font_factor));
    selection()("paragraphformat").set("linespacingrule", exact_spacing);
    // Four fifths of the height, cut to a whole number, plus 2: a height of 12 gives 9 + 2 = 11.
    selection()("paragraphformat")
        .set("linespacing", whole(Decimal{height.or_zero()} * Decimal::from_units(8, 1)) + 2);

    if (has_no_fill(style.background)) {
        // When the look does not pass the fill on, a box with a real background keeps the fill it
        // was created with.
        selection()("shaperange")("fill").set("visible", false);
    } else if (look.passes_fill) {
        selection()("shaperange")("fill")("forecolor").set("rgb", to_long(style.background));
    }
    selection()("font").set("color", word_color(style.color));
    // Typed after the font is set, so that the letters take it on. A null text leaves an empty,
    // formatted box.
    if (!text.is_null()) {
        selection()("typetext", {text});
        if (backspaces) {
            for (long i = 0, count = uf_cncharnum(text).or_zero(); i < count; ++i)
                selection()("typebackspace");
        }
    }
    take_lines(printed, alignment);
    // printed_lines measures over the full width of the box, so the frame's own margins must be 0
    // for the indents to count from its edge.
    for (const char* side : {"marginleft", "marginright", "margintop", "marginbottom"}) {
        selection()("shaperange")("textframe").set(side, 0);
    }
}

void WordDrawing::picture(const ObjectBox& box, const Text& file) {
    // The error code keeps a failing look at the disk from throwing; a null name or a missing file
    // simply draws nothing.
    std::error_code error;
    if (file.is_null() || !std::filesystem::is_regular_file(file.str(), error)) return;
    // Not linked but saved with the document, so the file is not needed afterwards.
    shapes()("addpicture", {file, false, true, box.x, box.y, box.width, box.height});
}

// Works on the selected shape, so it must follow the call that adds and selects one. Styles 1 to 4
// all become the same dash, 0 is solid and 5 hides the line; null and other numbers leave it as it
// is.
void WordDrawing::pen_style(const Text& style) const {
    const Long s = to_long(style);
    if (s.is_null()) return;
    if (s.or_zero() > 0 && s.or_zero() < 5) {
        selection()("shaperange")("line").set("dashstyle", dash);
    } else if (s.or_zero() == 0) {
        selection()("shaperange")("line").set("dashstyle", solid);
    } else if (s.or_zero() == 5) {
        selection()("shaperange")("line").set("visible", false);
    }
}

void WordDrawing::line(const ObjectBox& ends, const Text& pen_color, const Text& pen_style,
                       const Text& background) {
    // Here the box's width and height hold the end point, not a size: a level line from (10, 20)
    // to (110, 20) comes as 10, 20, 110, 20.
    shapes()("addline", {ends.x, ends.y, ends.width, ends.height})("select");
    selection()("shaperange")("line")("forecolor").set("rgb", word_color(pen_color));
    selection()("shaperange")("fill")("forecolor").set("rgb", word_color(background));
    // The parameter hides the method of the same name, hence `this->`.
    this->pen_style(pen_style);
}

void WordDrawing::shape(const ObjectBox& box, const Text& type, const Text& brush_color,
                        const Text& pen_color, const Text& pen_style) {
    shapes()("addshape", {autoshape_of(type), box.x, box.y, box.width, box.height})("select");
    // The engine's transparent brush and its default one would cover the fields that a frame surrounds.
    if (has_no_fill(brush_color)) {
        selection()("shaperange")("fill").set("visible", false);
    } else {
        selection()("shaperange")("fill")("forecolor").set("rgb", word_color(brush_color));
    }
    selection()("shaperange")("line")("forecolor").set("rgb", word_color(pen_color));
    this->pen_style(pen_style);
}

}  // namespace gridkit
