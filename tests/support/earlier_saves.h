#pragma once

#include <string>
#include <vector>

#include "host_interface/database/transaction.h"

namespace support {

/// The words of what a desk's start tells of the saves of desks before it, in order.
inline std::vector<std::string> told_words(const std::vector<rt::EarlierSaveTold>& told) {
    std::vector<std::string> words;
    for (const rt::EarlierSaveTold& one : told) words.push_back(one.words);
    return words;
}

}  // namespace support
