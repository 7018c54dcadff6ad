#pragma once

#include <QByteArray>

namespace rt {

class GridModel;

/// The grid's printed pages, one below the other, as a Windows metafile of lines, shapes and texts: a picture
/// that a word processor scales without losing sharpness. Texts are in GBK under a Chinese font's character
/// set. A report too long for the format's coordinates is drawn smaller.
QByteArray windows_metafile(const GridModel& model);

}  // namespace rt
