#include "platform/grid/definition/column.h"
#include "tests/fuzz/material.h"

namespace fuzz {
namespace {

using namespace rt;

/// A code table as a column's definition or Modify gives it, read by the grid and written back by Describe.
bool run(std::string_view input) {
    const CodeTable table = parse_code_table(input);
    const std::string text = code_table_text(table);
    const CodeTable again = parse_code_table(text);
    require(again.size() == table.size(), "a code table written keeps its entries");
    for (std::size_t i = 0; i < table.size(); ++i) {
        require(again[i].display == table[i].display && again[i].data == table[i].data,
                "a code table written keeps each entry");
    }
    return !table.empty();
}

Inputs seeds() {
    return {"可用\t1/作废\t0/", "轮胎\t1/轮毂\t轮毂/",
            "a/b\tc/d",         "\t/",
            "1/2\t/3/",         "等于\t=/不等于\t<>/为空\tIS NULL"};
}

}  // namespace

const Target code_table_target{"code_table", run, seeds};

}  // namespace fuzz
