#include "common/global_replace.h"

#include "host_interface/values/encoding.h"

namespace common {

using namespace rt;

namespace {

/// The byte offset of the first character that stands at or after the GBK position.
std::size_t offset_of(const std::string& utf8, Long position) {
    Long reached = 1;
    std::size_t offset = 0;
    while (offset < utf8.size() && reached < position) {
        reached += encoding::next_character(utf8, offset) < 0x80 ? 1 : 2;
    }
    return offset;
}

}  // namespace

Text replace_every(const Text& source, const Text& old_text, const Text& new_text, bool ignore_case,
                   Long start) {
    if (old_text.is_empty()) return source;

    // UTF-8 never matches inside a character, and folding keeps every offset, so what is found in the copy
    // can be cut from the source.
    const std::string searched = ignore_case ? folded(source.str()) : source.str();
    const std::string wanted = ignore_case ? folded(old_text.str()) : old_text.str();
    std::string result;
    std::size_t done = 0;
    for (std::size_t hit = searched.find(wanted, offset_of(source.str(), start)); hit != std::string::npos;
         hit = searched.find(wanted, done)) {
        result.append(source.str(), done, hit - done).append(new_text.str());
        done = hit + wanted.size();
    }
    result.append(source.str(), done);
    return result;
}

Text of_globalreplace(const Text& source, const Text& old_text, const Text& new_text, Boolean ignore_case) {
    if (source.is_null() || old_text.is_null() || new_text.is_null() || ignore_case.is_null()) return null;
    return replace_every(source, old_text, new_text, static_cast<bool>(ignore_case));
}

}  // namespace common
