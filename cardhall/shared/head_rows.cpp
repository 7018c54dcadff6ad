#include "cardhall/shared/head_rows.h"

#include <string>

namespace cardhall {

using namespace rt;

void append_out_of_sight(Grid& head) {
    const int in_sight = head.row_count();
    (void)head.insert_row();
    if (in_sight == 0) return;
    // A filter numbers every row, hidden ones too, in the order in which the grid keeps them. Both
    // expressions are always taken.
    (void)head.set_filter("getrow() <= " + std::to_string(in_sight));
    head.filter();
    (void)head.set_filter("");
}

}  // namespace cardhall
