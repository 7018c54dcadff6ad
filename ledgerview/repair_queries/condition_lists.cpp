#include "ledgerview/repair_queries/condition_lists.h"

#include "host_interface/database/transaction.h"

namespace ledgerview {
namespace {

using namespace rt;

/// A failed read ends the script with the database's words.
void add_fetched(DropDownList& list, std::string_view select) {
    for (const Record& word : sqlca().select(select)) {
        if (!word[0].is_null()) list.add_item(word[0].text());
    }
}

}  // namespace

void fill_condition_list(DropDownList& list, std::string_view select) {
    list.add_item("全部");
    add_fetched(list, select);
}

void fill_condition_list_all_last(DropDownList& list, std::string_view select) {
    add_fetched(list, select);
    list.add_item("全部");
}

}  // namespace ledgerview
