#pragma once

#include <string_view>

namespace rt {

/// A text file that the build put into a library; the name is the file's, without folder and ending.
struct EmbeddedText {
    std::string_view name;
    std::string_view text;
};

}  // namespace rt
