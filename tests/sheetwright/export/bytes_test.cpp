// The workbook of a large report, byte for byte. The records follow the writers' own rules, so any change of
// a byte here is a change of what the file says, however fast it is written.

#include <sodium.h>

#include <array>
#include <fstream>
#include <iterator>
#include <random>

#include "tests/sheetwright/export/export_test.h"

namespace {

using namespace rt;
using namespace support;

constexpr int row_count = 40'000;

/// Sorted, so that any database gives the rows in one order. The sheet gets more than 7 MiB, so that the
/// compound file needs a second table of its sectors, and the shared strings run through many continuations,
/// some of them inside a Chinese text.
constexpr const char* report = R"~(report(style=grid)
    table(retrieve="select code, customer, part, note, quantity, price, amount, opened, due, remark from jobs order by code")
    column(name=code type=char(20) heading="单号")
    column(name=customer type=char(20) heading="客户")
    column(name=part type=char(40) heading="配件")
    column(name=note type=char(200) heading="备注" chars=12 height.autosize=yes)
    column(name=quantity type=long heading="数量")
    column(name=price type=decimal(2) heading="单价" format="#,##0.00")
    column(name=amount type=decimal(4) heading="金额" format="0.0000")
    column(name=opened type=datetime heading="开单")
    column(name=due type=date heading="到期")
    column(name=remark type=char(20) heading="说明")
    compute(name=total band=summary under=amount expression="sum(amount for all)" format="#,##0.00"))~";

std::string words(std::minstd_rand& random, int most) {
    constexpr std::array chosen{"保养", "轮胎", "机油", "钣金",    "喷漆", "洗车", "刹车",
                                "滤芯", "张伟", "王芳", "李娜",    "陈杰", "现金", "挂账",
                                "大众", "丰田", "oil",  "Filter ", "A-"};
    std::string text;
    for (auto count = random() % most + 1; count > 0; --count) text += chosen[random() % chosen.size()];
    return text;
}

/// Every kind of value the grid holds, nulls among them, in the same rows on every run.
void fill_jobs() {
    UnitOfWork work{sqlca()};
    work.execute(
        "create table jobs (code varchar(20), customer varchar(20), part varchar(40), note varchar(200), "
        "quantity int, price decimal(18,2), amount decimal(18,4), opened datetime, due datetime, "
        "remark varchar(20))");
    std::minstd_rand random;
    for (int row = 0; row < row_count; ++row) {
        const auto maybe = [&](Value value) { return random() % 11 == 0 ? Value{} : value; };
        std::string note = words(random, 8);
        if (row % 97 == 0) note += "\r\n" + words(random, 30);
        const auto units = static_cast<std::int64_t>(random() % 2'000'000) - 400'000;
        const DateTime opened{Date{2021, 1, 1} + row / 30, Time{7 + row % 12, row % 60, row % 57}};
        work.execute(
            "insert into jobs values (:code, :customer, :part, :note, :quantity, :price, :amount, :opened, "
            ":due, :remark)",
            "J" + std::to_string(900'000 + row), maybe(words(random, 2)), maybe(words(random, 4)),
            maybe(note), maybe(row % 5 == 0 ? Long{1'000'000'000 + row} : Long{row % 13}),
            maybe(Decimal::from_units(units, 2)), maybe(Decimal::from_units(units * 37 + row % 7, 4)),
            maybe(opened), maybe(DateTime{opened.date() + 30}), row % 3 == 0 ? Value{"同上"} : Value{});
    }
    ASSERT_TRUE(work.commit());
}

std::string digest_of(const std::filesystem::path& file) {
    std::ifstream in{file, std::ios::binary};
    const std::string bytes{std::istreambuf_iterator<char>{in}, {}};
    std::array<unsigned char, 32> hash{};
    crypto_generichash(hash.data(), hash.size(), reinterpret_cast<const unsigned char*>(bytes.data()),
                       bytes.size(), nullptr, 0);
    std::string hex(2 * hash.size(), '\0');
    sodium_bin2hex(hex.data(), hex.size() + 1, hash.data(), hash.size());
    return std::to_string(bytes.size()) + ' ' + hex;
}

using Bytes = ExportTest;

TEST_F(Bytes, ALargeRetrievedReportGivesTheSameWorkbookInBothVersions) {
    fill_jobs();
    options->set_variable("ib_show_progress", false);

    // The older version has 16,384 rows: the heading, the rows and the summary just fill them.
    constexpr int older_rows = 16'384 - 2;
    const std::string older_report =
        std::string{report}.replace(std::string_view{report}.find(" from jobs") + 10, 0,
                                    " where code < 'J" + std::to_string(900'000 + older_rows) + "'");
    const struct {
        const char* version;
        std::string report;
        int rows;
        const char* digest;
    } versions[] = {
        {"5", older_report, older_rows,
         "3375104 a0b188792f1377847b838d8b7fb335e02736995d4fc788feb681662382260369"},
        {"97", report, row_count, "8748032 d776ce9eed3931a4ce2cd65059623e5bfa1e61fa28afd587c518f7b044caf1aa"},
    };
    for (const auto& [version, text, rows, digest] : versions) {
        Grid& grid = grid_of(text);
        ASSERT_EQ(grid.retrieve(), rows);
        options->set_variable("is_version", version);
        ASSERT_EQ(save(grid), 1);
        EXPECT_EQ(digest_of(path), digest) << version;
        const ReadSheet sheet = read_with_xlrd(path, rows).at(0);
        EXPECT_EQ(sheet.rows, rows + 2);
        EXPECT_EQ(sheet.at(rows + 1, 6).value.index(), 1) << "the summary is a number";
    }
}

TEST_F(Bytes, TheOlderVersionRefusesARowBeyondItsSheetAsTheNewerDoes) {
    fill_jobs();
    Grid& grid = grid_of(report);
    ASSERT_EQ(grid.retrieve(), row_count);
    options->set_variable("ib_show_progress", false);
    options->set_variable("is_version", "5");
    std::ofstream{path} << "earlier";
    expect_message("Report does not fit on a worksheet (16384 rows, 256 columns)");
    EXPECT_EQ(save(grid), -1);
    EXPECT_EQ(messages().back().title, "Error");
    std::ifstream in{path, std::ios::binary};
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>{in}, {}), "earlier");
}

}  // namespace
