#pragma once

#include "host_interface/values/blob.h"
#include "host_interface/values/text.h"

namespace sheetwright {

/// Converts between texts and UTF-16LE without terminator or byte-order mark. The one code page is GBK, named
/// by 936 or by 0, whatever the locale; any other gives an empty result. Null gives null.
class n_cst_unicode {
public:
    /// A damaged byte becomes the replacement character.
    static rt::Blob of_ansi2unicode(const rt::Text& text, unsigned code_page = 0);
    /// The same in the memory of `bytes`, for a caller with many texts.
    static void convert_into(std::string& bytes, std::string_view utf8);
    /// Each unit that the code page lacks becomes `default_character`. A last odd byte is ignored.
    static rt::Text of_unicode2ansi(const rt::Blob& units, unsigned code_page = 0,
                                    char default_character = '?');
};

}  // namespace sheetwright
