#pragma once

#include <memory>
#include <optional>
#include <string_view>

#include "host_interface/values/value.h"
#include "host_interface/windows/color.h"

namespace rt {

/// A display format, read once for showing many values. Cheap to copy. No text is refused: what has no
/// meaning in a format is shown as it stands.
///
/// Sections are separated by ";": for numbers positive, negative, zero and null; for the other types value
/// and null. A section may name a colour, as "[red]" or "[255]".
class DisplayFormat {
public:
    struct Shown {
        /// Null for a null value, unless the format has a section for it.
        Text text;
        std::optional<Color> color;
    };

    /// An empty format is "[general]".
    explicit DisplayFormat(std::string_view format = {});

    Shown show(const Value& value) const;
    /// The most digits after the point that the format shows of a positive number, counted in the number
    /// itself where the format shows it as a percentage; nothing where it shows a number as it stands.
    std::optional<int> places_shown() const;

private:
    struct Sections;

    std::shared_ptr<const Sections> sections_;
};

}  // namespace rt
