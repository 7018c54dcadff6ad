#pragma once

#include <string>
#include <vector>

namespace rt {

/// One entry of a column's code table: the text that the operator sees and the value that is stored.
struct CodeTableEntry {
    std::string display;
    std::string data;
};
using CodeTable = std::vector<CodeTableEntry>;

}  // namespace rt
