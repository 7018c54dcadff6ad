/*
 * Gives checked access to a query's rows and columns, and holds a failed query's error until its
 * rows are asked for.
 */
#include "host_interface/database/result.h"

#include "host_interface/database/connection.h"

#include <algorithm>

namespace rt {

const Value& Record::operator[](std::string_view name) const {
    // Searches the names in order, so the first that `same_name` accepts wins; its index is also
    // that of the value.
    const auto found = std::ranges::find_if(*names_, [&](const auto& own) { return same_name(own, name); });
    if (found == names_->end()) throw Fault("the result has no column " + std::string{name});
    return values_[found - names_->begin()];
}

const Value& Record::operator[](int position) const {
    if (position < 0 || position >= size())
        throw Fault("the result has no column " + std::to_string(position));
    return values_[position];
}

Result Result::failure(Text error_text, bool within_failed_work) {
    Result result{{}, 0};
    result.ok_ = false;
    result.within_failed_work_ = within_failed_work;
    result.error_text_ = std::move(error_text);
    return result;
}

const std::vector<Record>& Result::rows() const {
    // Inside work that has already failed, the rows are given without throwing.
    if (!ok_ && !within_failed_work_) throw DatabaseError(error_text_.str());
    return rows_;
}

const Record& Result::first() const {
    // Must come before `front()`, which is undefined on an empty vector.
    if (!found()) throw Fault("the result has no row");
    return rows_.front();
}

}  // namespace rt
