/*
 * Supplies the expression tests with a small table that stands in for both the names and the data
 * an expression needs. Compiling asks find() what a name refers to; evaluating then fetches cells,
 * row ranges and page numbers by the index found. Tests may change the public rows, computed
 * columns and current row between evaluations.
 */
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/expression/expression.h"

namespace rt::expression {

/// Four rows in two groups (rows 1-2 and 3-4) and on two pages (rows 1-3 and 4); the second is current.
class SampleRows : public Scope, public Context {
public:
    std::vector<std::vector<Value>> rows{
        {"张三", 0.10_dec, 2, DateTime{{2024, 3, 5}}, "挂账 ", Time{8, 30}},
        {"李四", 0.20_dec, 10, DateTime{{2024, 3, 5}, {14, 0}}, "挂账", Time{9, 0}},
        {Text{null}, Decimal{null}, 2, DateTime{null}, "现金", Time{null}},
        {"阿五", 76.5_dec, -7, DateTime{{2023, 12, 31}}, "10", Time{23, 0}},
    };
    // The column "sum" shares its name with a function, and hen and egg refer to each other so
    // that a circle can be tested.
    std::map<std::string, std::string, std::less<>> computed{
        {"sum", "sum(price * d)"}, {"twice", "price * 2"}, {"hen", "egg + 1"}, {"egg", "hen + 1"}};
    // Changed by cell(), which is const, to show how often data is really read.
    mutable int cells_read = 0;
    int current = 2;

    std::optional<Symbol> find(std::string_view name) const override {
        // The order must match types_ and the values within each row. The index counts from 0, but
        // "#1" names the first column.
        constexpr std::string_view columns[] = {"业务员", "price", "d", "day", "type", "at"};
        for (int i = 0; i < std::ssize(columns); ++i) {
            if (name == columns[i] || name == "#" + std::to_string(i + 1))
                return Symbol{.index = i, .type = types_[i]};
        }
        if (name == "as_card") return Symbol{Symbol::Kind::argument, 0, ValueType::text};
        const auto field = computed.find(name);
        if (field == computed.end()) return {};
        return Symbol{.kind = Symbol::Kind::computed, .expression = field->second};
    }

    int row_count() const override { return static_cast<int>(rows.size()); }
    Value cell(int row, int column) const override {
        ++cells_read;
        // Rows count from 1 and columns from 0. at() throws for a row outside the data, so the
        // caller has to check first.
        return rows.at(row - 1).at(column);
    }
    const Value& argument(int) const override { return card_; }
    // The angle brackets let a test tell a displayed text from the plain cell.
    Text display_text(int row, int column) const override { return "<" + cell(row, column).text() + ">"; }
    int current_row() const override { return current; }
    RowRange group_rows(int row, int) const override { return row <= 2 ? RowRange{1, 2} : RowRange{3, 4}; }
    RowRange page_rows(int row) const override { return row <= 3 ? RowRange{1, 3} : RowRange{4, 4}; }
    int page(int row) const override { return row <= 3 ? 1 : 2; }
    int page_count() const override { return 2; }
    int row_height(int row) const override { return 80 + row; }

    Value evaluate(std::string_view text, int row = 1) const {
        return Expression::compile(text, *this).evaluate(*this, row);
    }

private:
    using enum ValueType;
    static constexpr ValueType types_[] = {text, decimal, whole, datetime, text, time};

    Value card_ = "8001";
};

}  // namespace rt::expression
