#pragma once

#include <cstdint>
#include <map>
#include <tuple>

#include "host_interface/values/value.h"

namespace rt::expression {

/// The rows from `first` to `last`, counted from 1; empty when `last` is less than `first`.
struct RowRange {
    int first = 1;
    int last = 0;
};

/// The aggregates worked out so far, by aggregate and range of rows.
class AggregateCache {
public:
    /// To be called whenever a cell, an argument, or the number or order of the rows changes.
    void clear() { results_.clear(); }

    /// The kept result, or else that of `compute()`, which is then kept.
    template <class F>
    const Value& result(std::uint64_t aggregate, RowRange rows, F compute) {
        const Key key{aggregate, rows.first, rows.last};
        const auto kept = results_.find(key);
        return kept != results_.end() ? kept->second : results_.emplace(key, compute()).first->second;
    }

private:
    using Key = std::tuple<std::uint64_t, int, int>;

    std::map<Key, Value> results_;
};

/// The rows that expressions are evaluated on. Rows count from 1; columns and arguments are asked for by
/// their `Symbol::index`. Only rows from 1 to `row_count()` are ever asked for. The defaults describe rows
/// that have no groups, no selection and one page.
class Context {
public:
    virtual ~Context() = default;

    virtual int row_count() const = 0;
    virtual Value cell(int row, int column) const = 0;
    /// The reference must stay valid until the evaluation ends.
    virtual const Value& argument(int index) const = 0;

    /// The cell as its code table or drop-down list shows it.
    virtual Text display_text(int row, int column) const { return cell(row, column).text(); }
    virtual int current_row() const { return 0; }
    virtual bool is_selected(int /*row*/) const { return false; }
    virtual bool is_row_new(int /*row*/) const { return false; }
    virtual bool is_row_modified(int /*row*/) const { return false; }
    /// What `today()` and `now()` read: the workstation's clock, unless the rows' owner holds it still.
    virtual DateTime moment() const { return now(); }

    /// The group of that level (from 1) in which the row lies.
    virtual RowRange group_rows(int /*row*/, int /*level*/) const { return {1, row_count()}; }

    // A band may lie on a page without rows, so these four are asked about any row, also 0.
    virtual RowRange page_rows(int /*row*/) const { return {1, row_count()}; }
    virtual int page(int /*row*/) const { return 1; }
    virtual int page_count() const { return 1; }
    virtual int row_height(int /*row*/) const { return 0; }

    /// Whoever owns the rows clears it when they change. A context that only adds pages to another one
    /// answers the other's cache.
    virtual AggregateCache& aggregates() const { return aggregates_; }

private:
    mutable AggregateCache aggregates_;
};

}  // namespace rt::expression
