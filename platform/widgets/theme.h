#pragma once

#include <QColor>
#include <QFont>

#include "host_interface/windows/color.h"
#include "platform/faces/faces.h"
#include "platform/grid/layout/text_lines.h"

/// The application's one look.
namespace rt::theme {

inline constexpr QColor window{0xf5, 0xf6, 0xf8};
/// Behind what can be typed in, and behind rows.
inline constexpr QColor field{0xff, 0xff, 0xff};
/// Behind headings and what cannot be typed in.
inline constexpr QColor shade{0xee, 0xf1, 0xf5};
inline constexpr QColor border{0xc9, 0xcf, 0xd8};
/// Lines between rows, and frames that only group.
inline constexpr QColor rule{0xe0, 0xe4, 0xea};
inline constexpr QColor text{0x1f, 0x29, 0x37};
inline constexpr QColor muted_text{0x6b, 0x74, 0x83};
/// Greyed text: as dark as a desktop's own, so that what a disabled control shows still reads on every face
/// above and on the selection.
inline constexpr QColor disabled_text{0x60, 0x68, 0x76};
/// Frames that must show on white: a check box's, and a scroll bar's slider under the mouse.
inline constexpr QColor strong_border{0xa3, 0xab, 0xb8};
inline constexpr QColor accent{0x25, 0x63, 0xc9};
/// Behind the selected row or item, whose text keeps its colour.
inline constexpr QColor selection{0xdb, 0xe8, 0xfb};
/// Behind a selected row of a grid: deeper than the pale blue that reports band every other row with.
inline constexpr QColor selected_row{0xb9, 0xd1, 0xf5};

/// A face that windows and reports name, sized in pixels at 96 dpi so that a Chinese character is as wide as
/// layouts expect, and set unkerned so that it draws as wide as it is measured. 0 points is the application's
/// 9. Its own line spacing is far looser than theirs: centre single lines, and set wrapped ones `line_height`
/// apart.
QFont font(const Face& face, int points = 0, bool bold = false);
/// In the application's face, which is what controls that name none show.
QFont font(int points = 0, bool bold = false);
/// The same for a control's text size as scripts set it: a negative size is in points, a positive one in
/// pixels of a 96-dpi screen, and 0 is the application's.
QFont font_of_text_size(const Face& face, int size, bool bold = false);
QFont font_of_text_size(int size, bool bold = false);
/// The face that draws a font that one of these made.
const Face& face_of(const QFont& font);
/// As it is measured.
TextFont measured(const QFont& font);
int line_height(const QFont& font);

/// The least contrast at which text reads, by the measure below.
inline constexpr double least_text_contrast = 4.5;
/// Of two colours, by their relative luminance as the accessibility guidelines measure it: 1 for one colour
/// on itself, 21 for black on white.
double contrast(QColor one, QColor other);
/// The colour in which a disabled control draws text of its colour `own` on `behind`: the theme's greyed
/// text where that reads, else `own` faded towards `behind` no further than it still reads. Behind
/// transparency is the dialogs' face.
QColor greyed_text(QColor own, QColor behind);

/// System colours become the theme's, and transparency `Qt::transparent`.
QColor color(Color color);

/// Gives the running application its style, palette and font.
void apply();

}  // namespace rt::theme
