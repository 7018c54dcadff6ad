#include "common/global_replace.h"

namespace common {

using namespace rt;

Text of_globalreplace(const Text& source, const Text& old_text, const Text& new_text, Boolean ignore_case) {
    if (source.is_null() || old_text.is_null() || new_text.is_null() || ignore_case.is_null()) return null;
    if (old_text.is_empty()) return source;

    // Folding keeps every offset, so what is found in the copy can be cut from the source.
    const std::string searched = ignore_case ? folded(source.str()) : source.str();
    const std::string wanted = ignore_case ? folded(old_text.str()) : old_text.str();
    std::string result;
    std::size_t done = 0;
    for (std::size_t hit; (hit = searched.find(wanted, done)) != std::string::npos;
         done = hit + wanted.size()) {
        result.append(source.str(), done, hit - done).append(new_text.str());
    }
    result.append(source.str(), done);
    return result;
}

}  // namespace common
