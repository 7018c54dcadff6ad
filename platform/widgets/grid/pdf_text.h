#pragma once

#include <QByteArray>

namespace rt {

/// A Chinese font draws a character such as 车 and the dictionary radical of that shape with one glyph, and
/// the toolkit's PDF tells readers that it is the radical, so that nobody could search it for such a word.
/// This corrects the file's character maps in place; no byte moves.
void name_radicals_as_characters(QByteArray& pdf);

}  // namespace rt
