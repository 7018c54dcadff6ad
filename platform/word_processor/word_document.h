#pragma once

#include <deque>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host_interface/values/decimal.h"
#include "host_interface/values/text.h"

// The word processor that stands behind "word.application": a model of its documents in exact points, which
// is written as a .docx when the application is made visible. Colours are red + 256 × green + 65536 × blue.
namespace rt::word {

constexpr long black = 0;
constexpr long white = 16777215;

struct Font {
    Text name = "Times New Roman";
    Decimal size = 10.5_dec;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    long color = black;
    /// The width of the letters against their own, in percent.
    int scaling = 100;
};

/// Word's codes: alignment 0 left, 1 centred, 2 right, 3 justified; line spacing rule 0 single, 3 at least,
/// 4 exactly, 5 multiple.
struct ParagraphFormat {
    int alignment = 0;
    int line_spacing_rule = 0;
    Decimal line_spacing = 12;
    /// How far the lines keep off the left and the right edge of their box.
    Decimal left_indent, right_indent;
};

/// Dash style 1 is solid, 4 dash.
struct Outline {
    bool visible = true;
    Decimal weight = 0.75_dec;
    long color = black;
    int dash_style = 1;
};

struct Fill {
    bool visible = true;
    long color = white;
};

struct TextMargins {
    Decimal left = 7.2_dec;
    Decimal right = 7.2_dec;
    Decimal top = 3.6_dec;
    Decimal bottom = 3.6_dec;
};

enum class ShapeKind { text_box, autoshape, line, picture };

/// Something that lies on a page, placed from the page's top left corner.
struct Shape {
    ShapeKind kind = ShapeKind::text_box;
    /// From 1.
    int page = 1;
    /// Word's codes: 1 rectangle, 5 rounded rectangle, 9 oval.
    int autoshape_type = 1;
    /// For a line, the box that its ends span.
    Decimal left, top, width, height;
    /// A line from begin to end, in the direction in which it was drawn.
    Decimal begin_x, begin_y, end_x, end_y;
    Outline line;
    Fill fill;

    // A text box
    TextMargins margins;
    ParagraphFormat paragraph;
    Font font;
    Text text;

    // A picture, embedded: its bytes and their kind ("png", "jpeg", "gif", "bmp", "wmf", "emf").
    std::string picture;
    std::string picture_kind;
};

struct Table {
    int page = 1;
    /// Rows of cells.
    std::vector<std::vector<Text>> cells;
};

/// The longest side that a page may have: just under 600 cm, the most that LibreOffice Writer, which opens
/// the documents, takes for a page. A longer one is made this long.
inline const Decimal longest_page_side = 17007.85_dec;

/// Word's codes for the orientation.
enum Orientation { portrait = 0, landscape = 1 };

struct PageSetup {
    Decimal top_margin = 72;
    Decimal bottom_margin = 72;
    Decimal left_margin = 90;
    Decimal right_margin = 90;
    /// A4, upright. Turning the page swaps the two.
    Decimal page_width = 595.3_dec;
    Decimal page_height = 841.9_dec;
    Orientation orientation = portrait;
};

struct Background {
    bool visible = false;
    long color = white;
};

struct Document {
    PageSetup page_setup;
    Background background;
    int page_count = 1;
    /// Stable references: automation keeps pointing at what it made.
    std::deque<Shape> shapes;
    std::deque<Table> tables;
    /// Where it was written when the application was shown; empty until then.
    std::filesystem::path file;
    /// The disk would not take it when the application was shown. The operator has been told, and only the
    /// connection that added it shows it again; a later connection that shows the application leaves it.
    bool refused = false;

    std::vector<const Shape*> shapes_on(int page) const;
};

/// One application, as the connections that started it and attached to it left it.
struct Application {
    bool visible = false;
    /// Stable references: each connection keeps pointing at its active document.
    std::deque<Document> documents;
    /// The files of the documents that were shown, in the order in which they were written.
    std::vector<std::filesystem::path> files;
};

/// Every application that has been started since the last `forget_applications`, oldest first; a connection
/// that attaches gets the last. Tests read them.
const std::vector<std::shared_ptr<Application>>& applications();
void forget_applications();

/// Writes the document as a .docx, in place of any earlier file only once all of it is on the disk. Gives
/// "", or why the file could not be written, in words for the operator.
[[nodiscard]] std::string write_docx(const Document& document, const std::filesystem::path& path);

/// The natural size of a picture in points; nothing for bytes that are no picture that a document can hold.
struct PictureSize {
    std::string kind;
    Decimal width, height;
};
std::optional<PictureSize> picture_size(std::string_view bytes);

}  // namespace rt::word
