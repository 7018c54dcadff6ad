/*
 * Fuzzes the expression language on a grid with sample rows. One input is used in turn as the
 * content of a string literal, a formula, a sort order, a search and a filter. Faults during these
 * runs are accepted, but a result of the wrong type or a lost row is not. The run returns true if
 * the input compiles as a formula or is taken as a sort order.
 */
#include "host_interface/grid/grid.h"
#include "platform/grid/grid_model.h"
#include "tests/fuzz/material.h"

namespace fuzz {
namespace {

using namespace rt;

// Gives the seeds something to name: columns of several types, the argument as_card, a group for
// "for group 1", a code table for lookupdisplay and the computed total.
constexpr std::string_view definition = R"report(
report(style=grid)
table(arguments=(("as_card", string)))
group(by=名称)
column(name=名称 type=char(20) heading="名称" list="可用~t1/作废~t0")
column(name=n type=long heading="n")
column(name=a type=decimal(2) heading="a")
column(name=r type=real heading="r")
column(name=d type=date heading="d")
column(name=t type=time heading="t")
column(name=dt type=datetime heading="dt")
compute(name=total band=summary under=a expression="sum(a for all)")
)report";

// Quotes the input as a literal and expects the same characters back. This holds for any input, so
// quotes and tildes in it must be escaped by literal and restored by the compiler.
void check_literal(const Grid& grid, std::string_view text) {
    const auto formula = grid.compile(literal(text).str());
    require(formula.has_value(), "a literal compiles");
    const Value value = grid.evaluate(*formula, 1);
    require(value.type() == ValueType::text && !value.is_null() && value.text().str() == text,
            "a literal evaluates to its text");
}

bool evaluate(const Grid& grid, std::string_view text) {
    const auto formula = grid.compile(text);
    if (!formula) return false;
    // Compiles the text once more to learn the type it promises, with the formulas of the same
    // grid so that names mean the same.
    const ValueType type = expression::Expression::compile(text, grid.model().formulas()).type();
    // Goes from 0 to one past the last row, so with three rows from 0 to 4. The rows at both ends
    // do not exist, and evaluating there may fault but must not give a wrong type.
    for (int row = 0; row <= grid.row_count() + 1; ++row) {
        allowing_faults([&] {
            const Value value = grid.evaluate(*formula, row);
            require(value.is_null() || value.type() == type, "a result has its expression's type");
        });
    }
    return true;
}

bool run(std::string_view input) {
    DataStore grid;
    fill_with_samples(grid, definition);
    check_literal(grid, input);

    // Evaluated first, while the rows still stand as they were filled in.
    const bool is_expression = evaluate(grid, input);
    const bool is_sort_order = grid.set_sort(input);
    // Counted before the filter runs. Filtered rows move to another count, so if 2 of 5 stay, the
    // other 3 must be found there.
    const int rows = grid.row_count();
    allowing_faults([&] { grid.sort(); });
    // Starts at the last row and ends at the first, so the search runs backwards.
    allowing_faults([&] { (void)grid.find(input, rows, 1); });
    if (grid.set_filter(input)) allowing_faults([&] { grid.filter(); });
    require(grid.row_count() + grid.filtered_count() == rows, "sorting and filtering lose no row");
    return is_expression || is_sort_order;
}

Inputs seeds() {
    // Each seed covers another part of the language, such as arithmetic, like and in, case,
    // aggregates, text and dates. The last one is a sort order and not a formula.
    return {
        "if(isnull(a), 0, a * n / 3 - r ^ 2) + mod(n, 7) + round(total, 1)",
        "名称 like '张_%' and not (n between -7 and 1e3 or a in (76.5, 0)) or as_card <> \"it~\"s~t\"",
        "case(n when 0 then 'none' when 1 to 5, 9 then 'few' when is > 9 then 'many' else "
        "lookupdisplay(名称))",
        "sum(a for group 1) + avg(r for page) + count(n for all distinct) + median(n) + a[-1]",
        "string(dt, 'yyyy-mm-dd hh:mm') + mid(名称, 2, n) + replace(名称, n, 2, space(3)) + string(a, "
        "'#,##0.00')",
        "daysafter(d, relativedate(dt, n)) + secondsafter(t, 08:30:00) + year(2024-02-29) + pos(名称, 's', "
        "n)",
        "getrow() = currentrow() or page() < pagecount() or rowheight() > long(名称)",
        "名称 A, #2 desc, abs(r) D, dt",
    };
}

}  // namespace

const Target expression_target{"expression", run, seeds};

}  // namespace fuzz
