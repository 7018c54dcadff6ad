#pragma once

#include <string>
#include <vector>

#include "host_interface/database/transaction.h"

namespace support {

/// The words of what a desk's start tells of the saves of desks before it, in order, once the operator has
/// read each: as the desk's boxes, closed, end the records that they told of.
inline std::vector<std::string> told_words(const std::vector<rt::EarlierSaveTold>& told) {
    std::vector<std::string> words;
    for (const rt::EarlierSaveTold& one : told) {
        words.push_back(one.words);
        if (one.after_told) {
            if (const std::string more = one.after_told(); !more.empty()) words.back() += "\n" + more;
        }
    }
    return words;
}

/// The same words, before the operator has read any: the records stay as the asking left them.
inline std::vector<std::string> words_unread(const std::vector<rt::EarlierSaveTold>& told) {
    std::vector<std::string> words;
    for (const rt::EarlierSaveTold& one : told) words.push_back(one.words);
    return words;
}

}  // namespace support
