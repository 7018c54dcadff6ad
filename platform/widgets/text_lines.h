#pragma once

#include <QFontMetrics>
#include <QString>

namespace rt {

/// The text in lines no wider than `width` by `metrics`, each line of it ended by '\n' where the text had
/// one or a line had to end. A line ends between phrases where the next one fits on a line of its own: after
/// a blank or a Chinese mark that ends a clause, or before one that opens a quotation. A phrase longer than a
/// line breaks between its words, and a path after its separators; never inside a word or a number such as
/// 2160.50 or 2026-12-30, and a number keeps the Chinese word that it meets (90 天, 卡 8001) unless the two
/// are wider than a line. Only a word wider than a whole line is cut, at its own separators where it has
/// some. No line starts with a mark that closes or ends with one that opens.
QString wrapped_lines(const QString& text, const QFontMetrics& metrics, int width);

}  // namespace rt
