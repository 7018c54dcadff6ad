#pragma once

#include <QIcon>
#include <string_view>

#include "platform/widgets/theme.h"

namespace rt {

/// The icon that stands in for a picture file ("pics\wtb_save.bmp"), or the icon set's own of that name
/// ("credit-card"). A plain dot when there is neither, and a null icon for no name.
QIcon picture_icon(std::string_view picture, QColor tint = theme::accent);

}  // namespace rt
