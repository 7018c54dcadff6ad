/*
 * Computes count, sum, avg, median, mode, min, max, first and last over a range of rows.
 * make_aggregate finds the name in a table and builds a node; when evaluated, the node turns its
 * coverage into a row range and hands operand and range to the table's function as a Series, which
 * leaves out nulls. Results that cannot go stale unnoticed are kept in the context's
 * AggregateCache under the node's id and the row range; the others are computed at each
 * evaluation.
 */
#include "platform/expression/aggregates.h"

#include <algorithm>
#include <atomic>

#include "platform/expression/arithmetic.h"

namespace rt::expression {
namespace {

/// The values of an operand in a range of rows, without the nulls.
struct Series {
    const Node& operand;
    Place at;
    RowRange rows;
    bool distinct;

    template <class F>
    void for_each(F visit) const {
        // With distinct the values come in the order of compare, not of rows, so what visits them
        // here must not rely on row order.
        if (!distinct) return for_each_row(visit);
        for (const Value& value : sorted()) visit(value);
    }

    std::vector<Value> sorted() const {
        std::vector<Value> values;
        for_each_row([&](const Value& value) { values.push_back(value); });
        // Stable, so that of values that compare equal, such as texts that differ in trailing
        // blanks, the one from the earliest row stays.
        std::stable_sort(values.begin(), values.end(), [](auto& a, auto& b) { return compare(a, b) < 0; });
        if (distinct) {
            const auto same = [](const Value& a, const Value& b) { return compare(a, b) == 0; };
            values.erase(std::unique(values.begin(), values.end(), same), values.end());
        }
        return values;
    }

    template <class F>
    void for_each_row(F visit) const {
        Value scratch;
        for (int row = rows.first; row <= rows.last; ++row) {
            const Value& value = operand.value(at.at_row(row), scratch);
            if (!value.is_null()) visit(value);
        }
    }
};

Value count(const Series& series) {
    std::int64_t count = 0;
    series.for_each([&](const Value&) { ++count; });
    return count;
}

Value sum(const Series& series) {
    Decimal exact;
    // Zero in the operand's type is what an empty range gives. Once an addition yields null, as a
    // double that overflows does, the total stays null.
    Value others = Value{0}.converted(series.operand.type());
    bool any_decimal = false;
    series.for_each([&](const Value& value) {
        // Amounts are added in place: a summary band sums every row whenever one changes.
        if (const auto* amount = value.get_if<Decimal>()) {
            exact += *amount;
            any_decimal = true;
        } else if (!others.is_null()) {
            others = calculate('+', others, value);
        }
    });
    return any_decimal && !others.is_null() ? calculate('+', others, exact) : others;
}

Value average(const Series& series) {
    // An empty range needs no check: 0 divided by a count of 0 gives null. Sum and count both go
    // through for_each, so distinct applies to both: 2, 2, 4 gives 6 / 2 = 3.
    const Value total = sum(series);
    return total.is_null() ? total : calculate('/', total, count(series));
}

/// The first value that no later one displaces.
template <class F>
Value pick(const Series& series, F displaces) {
    Value picked;
    // Nulls do not arrive here, so a null in picked means that nothing has been seen yet.
    series.for_each_row([&](const Value& value) {
        if (picked.is_null() || displaces(compare(value, picked))) picked = value;
    });
    return picked;
}

Value median(const Series& series) {
    const std::vector<Value> values = series.sorted();
    if (values.empty()) return null;
    // The two middle places coincide for an odd count: of 5 values both are index 2, of 4 they are
    // 1 and 2. So 1, 2, 3, 10 gives (2 + 3) / 2 = 2.5.
    const Value both = calculate('+', values[(values.size() - 1) / 2], values[values.size() / 2]);
    return both.is_null() ? both : calculate('/', both, 2);
}

/// The most frequent value; the least of several.
Value mode(const Series& series) {
    const std::vector<Value> values = series.sorted();
    Value best;
    std::ptrdiff_t best_count = 0;
    for (auto run = values.begin(); run != values.end();) {
        const auto end =
            std::find_if(run, values.end(), [&](const Value& v) { return compare(v, *run) != 0; });
        // Equal values stand together after sorting. The strict comparison keeps the earlier,
        // lesser run on a tie: 3, 1, 3, 1 gives 1.
        if (end - run > best_count) {
            best = *run;
            best_count = end - run;
        }
        run = end;
    }
    return best;
}

enum class Typing {
    counts,   ///< anything in, a whole number out
    picks,    ///< anything in, the same out
    adds,     ///< numbers in, the same out
    divides,  ///< numbers in, a fraction out
};

struct Method {
    std::string_view name;
    Typing typing;
    Value (*compute)(const Series&);
};

constexpr Method methods[] = {
    {"count", Typing::counts, count},
    {"sum", Typing::adds, sum},
    {"avg", Typing::divides, average},
    {"median", Typing::divides, median},
    {"mode", Typing::picks, mode},
    {"min", Typing::picks, [](const Series& s) { return pick(s, [](int order) { return order < 0; }); }},
    {"max", Typing::picks, [](const Series& s) { return pick(s, [](int order) { return order > 0; }); }},
    {"first", Typing::picks, [](const Series& s) { return pick(s, [](int) { return false; }); }},
    {"last", Typing::picks, [](const Series& s) { return pick(s, [](int) { return true; }); }},
};

const Method* find_method(std::string_view name) {
    return std::ranges::find(methods, name, &Method::name);
}

ValueType result_type(const Method& method, const Node& operand) {
    if (method.typing == Typing::counts) return ValueType::whole;
    if (method.typing == Typing::picks) return operand.type();
    require_number(operand, method.name);
    // Relies on the enumerators rising from whole through decimal to real: a sum of whole numbers
    // stays whole, their average becomes decimal, and a double remains a double in both.
    return std::max(operand.type(), method.typing == Typing::adds ? ValueType::whole : ValueType::decimal);
}

class Aggregate final : public Node {
public:
    Aggregate(const Method& method, const NodePtr& operand, Coverage coverage)
        : Node(result_type(method, *operand), {operand},
               {.row = true, .other_rows = true, .layout = coverage.extent == Coverage::Extent::page}),
          method_(method),
          coverage_(coverage),
          keepable_(!operand->dependencies().state && !operand->dependencies().layout) {
        if (coverage.extent == Coverage::Extent::all) forget_row();
    }

    const Value& value(const Place& at, Value& scratch) const override {
        const Series series{operand(0), at, rows(at), coverage_.distinct};
        const auto compute = [&] { return method_.compute(series); };
        // A copy, because a global function further on may change the rows and so clear the cache.
        return scratch = keepable_ ? at.context.aggregates().result(id_, series.rows, compute) : compute();
    }

private:
    RowRange rows(const Place& at) const {
        switch (coverage_.extent) {
            case Coverage::Extent::all: break;
            case Coverage::Extent::page: return at.context.page_rows(at.row);
            case Coverage::Extent::group:
                // Off a row there is no group to ask for, and the default range, 1 to 0, is empty.
                return at.on_a_row() ? at.context.group_rows(at.row, coverage_.group_level) : RowRange{};
        }
        return {1, at.row_count};
    }

    // Not the node's address, which a later node could inherit while the cache still holds this one's
    // results.
    static inline std::atomic<std::uint64_t> next_id;

    const Method& method_;
    Coverage coverage_;
    // False when the operand reads state or layout: these can change without a call of
    // AggregateCache::clear, and a kept result would then be stale.
    bool keepable_;
    std::uint64_t id_ = next_id++;
};

}  // namespace

bool is_aggregate(std::string_view name) {
    return find_method(name) != std::end(methods);
}

// The name must have passed is_aggregate, because the end pointer that a failed search returns
// would be dereferenced here.
NodePtr make_aggregate(std::string_view name, NodePtr operand, Coverage coverage) {
    return std::make_shared<Aggregate>(*find_method(name), operand, coverage);
}

}  // namespace rt::expression
