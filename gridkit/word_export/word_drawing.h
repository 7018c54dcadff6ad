#pragma once

#include <string>
#include <vector>

#include "host_interface/grid/grid.h"
#include "host_interface/objects/automation.h"

namespace gridkit {

/// Where an object lies on its page, in points, margins included. A line keeps its two ends here instead:
/// (x, y) to (width, height).
struct ObjectBox {
    rt::Decimal x, y, width, height;
};

/// The attributes of an object as the report definition answers them, unchanged.
struct ObjectStyle {
    rt::Text alignment, border, weight, face, italic, underline, font_height, background, color;
    /// Trimmed and in lower case.
    rt::Text type;
};

ObjectStyle read_style(const rt::Grid& grid, const std::string& object);

/// What differs between the grid's own pages and a nested report drawn inside them.
struct TextBoxLook {
    /// The font height in points is scaled by it.
    rt::Decimal font_factor;
    /// Whether a box that is not transparent gets the object's background colour.
    bool passes_fill = false;
};

/// How the grid prints a text in its box, in the box's width in pixels.
struct GridLines {
    std::vector<rt::BoxLine> lines;
    long width = 0;
};

/// The lines of the object's text as the grid prints them in the box.
GridLines printed_lines(const rt::Grid& grid, const std::string& object, long row, const rt::Text& text,
                        const ObjectBox& box);

/// Draws into the active document through the connection's selection; every statement starts again from the
/// application.
class WordDrawing {
public:
    explicit WordDrawing(const rt::OleObject& word) : word_(word) {}

    /// A text box with the object's alignment, border, font and colour, holding the text as it stands, typed
    /// once (nothing for null). `backspaces` are sent after it, one for each double-byte character. Its text
    /// keeps off the edge that it is aligned to, and a line is narrower, as the grid prints them; where the
    /// text breaks into lines is the word processor's.
    void text_box(const ObjectBox& box, const ObjectStyle& style, const rt::Text& text,
                  const TextBoxLook& look, bool backspaces, const GridLines& printed);
    /// The picture stretched over the box; nothing when there is no such file.
    void picture(const ObjectBox& box, const rt::Text& file);
    /// A line between the box's two ends in the pen's colour and style.
    void line(const ObjectBox& ends, const rt::Text& pen_color, const rt::Text& pen_style,
              const rt::Text& background);
    /// A rectangle, oval or rounded rectangle, filled with the brush's colour.
    void shape(const ObjectBox& box, const rt::Text& type, const rt::Text& brush_color,
               const rt::Text& pen_color, const rt::Text& pen_style);

private:
    rt::Automation selection() const { return word_("selection"); }
    rt::Automation shapes() const { return word_("activedocument")("shapes"); }
    /// How far the lines keep off the edge that they are aligned to, and how narrow one line is drawn; a text
    /// that the grid wraps keeps off both edges.
    void take_lines(const GridLines& printed, long alignment) const;
    /// Turns a report's pen style into a dash style, or hides the outline for "no pen".
    void pen_style(const rt::Text& style) const;

    const rt::OleObject& word_;
};

/// A colour of the report definition as the word processor takes it: each part again, so that the flag
/// bits of system colours fall away.
long word_color(const rt::Text& color);

}  // namespace gridkit
