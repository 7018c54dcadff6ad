/*
 * Pastes extreme values into each usable cell of an operation's grids, one at a time, and checks
 * that a save either changes no table or stores the entry uncut with the usual number of rows. A
 * second test checks that full-width digits are stored like plain ones. Each try starts from a
 * fresh database, so that snapshots can be compared. The cells are collected from the open window
 * while the operation is under way.
 */
#include <gmock/gmock.h>

#include "tests/shop/operations.h"

namespace shop {
namespace {

using namespace rt;
using namespace support;

/// The texts begin alike, so that one which was cut can still be found.
const std::string mark = "Zq";

// Numbers get values too long, too large and too small for ordinary amounts, and dates get the far
// ends of the calendar. The zero byte is added as a char because inside a literal it would end the
// text. Both texts start with the mark and a quote, which expect_stored_whole searches for.
std::vector<std::string> hostile_entries(ValueType type) {
    if (is_numeric(type)) return {std::string(16, '9'), "-9e35", "0.00000000000001"};
    if (type != ValueType::text) return {"9999-12-31", "1000-01-01"};
    // The first is short enough for a cell with a limit.
    return {mark + "'\"~\t\n" + '\0' + "😀", mark + "'%:a--\r\n" + std::string(600, 'x')};
}

struct Cell {
    std::string grid;
    std::string name;
    ValueType type;
};

/// Finds the cells by itself, so that one which a definition gains is tried too.
class EveryField : public BusyShop, public testing::WithParamInterface<std::string> {
protected:
    // Leaves out a grid that the window lacks, that cannot be used, or that has no row to type
    // into.
    std::vector<Cell> typed_cells() {
        std::vector<Cell> cells;
        for (const char* name : {"dw_1", "dw_2"}) {
            if (!window().find_control(name) || !can_use(name) || grid(name)->row_count() == 0) continue;
            for (const auto& [cell, type] : grid(name).typed_cells()) cells.push_back({name, cell, type});
        }
        return cells;
    }

    std::map<std::string, std::size_t> row_counts() {
        std::map<std::string, std::size_t> counts;
        for (const auto& [table, its_rows] : snapshot()) counts[table] = its_rows.size();
        counts.erase("hykxmhz");  // a sale adds to it only what that card never had
        return counts;
    }

    // Looks for the start of the text rather than all of it, so a value that was cut on its way to
    // the table is found and reported with its table.
    void expect_stored_whole(const std::string& text) {
        for (const auto& [table, its_rows] : snapshot()) {
            for (const std::string& stored : its_rows) {
                const std::size_t at = stored.find('|' + mark + '\'');
                if (at == stored.npos) continue;
                EXPECT_EQ(stored.substr(at + 1, text.size()), text) << table;
            }
        }
    }

    const Operation& operation_ = operation_named(GetParam());
};

TEST_P(EveryField, TakesAHostileEntryWholeOrStoresNothing) {
    std::vector<Cell> cells;
    work_on(operation_, [&] {
        cells = typed_cells();
        operation_.confirm(*this);
    });
    // An undisturbed run gives the row counts that every accepted entry must reproduce; a save
    // that stored only some of its rows would differ. The assertion after it keeps an operation
    // without cells from passing untested.
    const auto after_a_save = row_counts();
    ASSERT_FALSE(cells.empty());

    for (const Cell& cell : cells) {
        for (const std::string& entry : hostile_entries(cell.type)) {
            SCOPED_TRACE(cell.grid + '.' + cell.name + " = " + entry.substr(0, 12));
            start_afresh();
            const Snapshot before = snapshot();
            std::string accepted;
            work_on(operation_, [&] {
                grid(cell.grid).paste(cell.name, entry);
                // A cell may shorten what is pasted, so the stored text is compared with what the
                // grid held before the save, not with the entry.
                accepted = grid(cell.grid).held({cell.name.c_str()});
                operation_.confirm(*this);
            });
            // No change at all means the entry was refused, which is as good as storing it whole.
            if (snapshot() == before) continue;
            EXPECT_EQ(row_counts(), after_a_save);
            if (accepted.starts_with(mark)) expect_stored_whole(accepted);
        }
    }
}

// Amounts follow each keystroke, so they must read it as the cell itself will.
TEST_P(EveryField, ReadsFullWidthDigitsAndSeparatorsAsAPlainNumber) {
    std::vector<Cell> cells;
    work_on(operation_, [&] { cells = typed_cells(); });
    for (const Cell& cell : cells) {
        if (!is_numeric(cell.type)) continue;
        // The full-width text reads 0,012, so a leading zero and a separator must both be dropped
        // to give 12. Both runs start afresh, which leaves the number as their only difference.
        const auto stored_after = [&](const char* number) {
            start_afresh();
            work_on(operation_, [&] {
                grid(cell.grid).fill(cell.name, number);
                operation_.confirm(*this);
            });
            return snapshot();
        };
        EXPECT_EQ(stored_after("０，０１２"), stored_after("12")) << cell.grid << '.' << cell.name;
    }
}

// The names serve both to look up the operation and as test names, so they may hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(, EveryField,
                         testing::Values("open_card", "credit_points", "redeem_points", "sell_package",
                                         "sell_counts", "recharge_money", "count_receipt", "pay_by_card",
                                         "collect_public", "collect_shoukuan", "collect_fk"),
                         [](const auto& info) { return info.param; });

}  // namespace
}  // namespace shop
