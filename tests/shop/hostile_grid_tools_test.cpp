/*
 * Puts texts full of quotes, wildcards and separators through the grid's find, replace and filter
 * tools and the appointment search, and expects them to be treated as plain characters. Further
 * tests run the tools over ten thousand lines and open the filter dialog on a garbled settings
 * file. Most of the work happens on the lines of a business document in dw_2, which the tools
 * receive as a parameter and change in place. A filter stays on the grid until it is cleared, so
 * it is removed before the next tool or the save.
 */
#include <gmock/gmock.h>

#include <fstream>

#include "host_interface/host/globals.h"
#include "host_interface/windows/date_picker.h"
#include "tests/shop/operations.h"

namespace shop {
namespace {

using namespace rt;
using namespace support;

/// Each would change a pattern, a filter or the saved conditions if it were pasted into one.
const std::string hostile_texts[] = {"'or'1'='1", "\"or\"\"=\"", "a';--",   "%",  "[8]_",
                                     "~'~t~",     "x) or (1=1",  "^t=^r^n", "😀ก€"};

/// The lines of a business document, one of which holds the text, worked on with the grid tools and saved.
class HostileTextInTheGridTools : public BusyShop, public testing::WithParamInterface<std::string> {
protected:
    GridControl& lines() { return *grid("dw_2").operator->(); }

    void open_tool(const char* tool) { open(tool, Any{lines()}); }

    // Rows count from 1, and lines that a filter hides are not included, so the result shows what
    // the filter let through.
    Rows shown_names() {
        Rows names;
        for (int row = 1; row <= lines().row_count(); ++row)
            names.push_back(lines().item(row, "spmc").text().str());
        return names;
    }
};

TEST_P(HostileTextInTheGridTools, IsFoundReplacedFilteredAndSavedAsItself) {
    const std::string& text = GetParam();
    // The replacement contains the text it replaces, so a tool that searched its own output again
    // would wrap it more than once.
    const std::string replaced = "<" + text + ">";
    // In a saved condition ^t separates the fields and ^r^n the conditions. Of the texts above
    // only ^t=^r^n holds either, so it alone is expected to be refused.
    const bool savable = text.find("^t") == std::string::npos && text.find("^r^n") == std::string::npos;
    work_on(operation_named("save_business_document"), [&] {
        grid("dw_2").fill(1, "spmc", text);
        grid("dw_2").fill(2, "spmc", "机油");

        open_tool("w_dw_find");
        choose("ddlb_column", "配件名称");
        type("sle_value", text);
        // Exactly one of the two lines may match. If % were taken as a wildcard, 机油 would match as
        // well and the count would be 2.
        expect_message("查找完成，共找到了 1 条记录。");
        click("cb_1");
        close_window();

        open_tool("w_dw_replace");
        choose("ddlb_column", "配件名称");
        type("sle_value", text);
        type("sle_replace", replaced);
        expect_message("替换完成，共替换了 1 条记录。");
        click("cb_replaceall");
        close_window();
        EXPECT_EQ(shown_names(), (Rows{replaced, "机油"}));

        const auto filter_on_name = [&] {
            click("增加[&A]");
            grid("dw_set").choose(1, "col", "配件名称");
            grid("dw_set").choose(1, "oper", "等于");
            grid("dw_set").fill(1, "text", replaced);
        };
        // The dialog answers Y even when the condition could not be saved: saving and filtering
        // are separate, and the filter must still leave just the one line.
        EXPECT_EQ(open_dialog("w_set_dwfilter", Any{lines()},
                              [&] {
                                  filter_on_name();
                                  click("cbx_save");
                                  // The settings file escapes nothing, so such a condition would come back
                                  // as others.
                                  if (!savable) expect_message("查询条件保存失败！");
                                  click("确认[&O]");
                              })
                      .text(),
                  "Y");
        EXPECT_EQ(shown_names(), Rows{replaced});

        // set_filter only changes the expression; filter() applies it and brings the hidden line
        // back.
        EXPECT_TRUE(lines().set_filter(""));
        lines().filter();
        // The saved condition comes back as it was typed.
        if (savable) {
            open_dialog("w_set_dwfilter", Any{lines()}, [&] {
                ASSERT_EQ(grid("dw_set")->row_count(), 1);
                EXPECT_EQ(grid("dw_set")->item(1, "text").text().str(), replaced);
                click("确认[&O]");
            });
            EXPECT_EQ(shown_names(), Rows{replaced});
        }
        EXPECT_TRUE(lines().set_filter(""));
        lines().filter();

        // The value filter writes the picked value into its filter and reads it back from there.
        for (int pass = 0; pass < 2; ++pass) {
            // The first pass picks the value. The second opens the dialog again with that filter
            // still set and touches nothing, so the value it shows must have been read back from
            // the filter.
            open_dialog("w_value_filter", Any{lines()}, [&] {
                if (pass == 0) {
                    grid("dw_filter").choose(1, "filter_colname", "配件名称");
                    grid("dw_filter").choose(1, "filter_eq", "等于");
                    grid("dw_filter").choose(1, "filter_coldata", replaced);
                }
                EXPECT_EQ(grid("dw_filter")->item(1, "filter_coldata").text().str(), replaced);
                click("确定(&O)");
            });
            EXPECT_EQ(shown_names(), Rows{replaced});
        }
        EXPECT_TRUE(lines().set_filter(""));
        lines().filter();

        open_dialog("w_dw_filter", Any{lines()}, [&] {
            grid("dw_1").choose(1, "s_field", "配件名称");
            grid("dw_1").choose(1, "s_compare", "=");
            grid("dw_1").fill(1, "s_value", replaced);
            click("cb_1");
        });
        EXPECT_EQ(shown_names(), Rows{replaced});
        EXPECT_TRUE(lines().set_filter(""));
        lines().filter();
        press_tool("保存");
    });
    // Both lines are stored, in their order, with the text exactly as the replace tool left it.
    EXPECT_EQ(rows("select spmc from KWT_qxqp_qipei_PX_detail order by hh"), (Rows{replaced, "机油"}));
}

// The appointments' texts are patterns; in them a bracket, a quote or a line break is only a character.
TEST_P(HostileTextInTheGridTools, NarrowsTheAppointmentsAsAPattern) {
    // The one appointment lies on the day set in both date pickers, so only the text in the box
    // decides whether it is found.
    given(R"(insert into KWT_qxqp_bjd_repair_main (yw_code, cp, zje, ysje, jc_date)
             values ('YY1', '京A1', 100, 90, '2024-03-15 09:00:00'))");
    open("w_repair_car_yuyue");
    step("pick the day", [&] {
        control<DatePicker>("uo_1").set_date({2024, 3, 15});
        control<DatePicker>("uo_2").set_date({2024, 3, 15});
    });
    for (const char* box : {"sle_1", "sle_2"}) {
        SCOPED_TRACE(box);
        type(box, GetParam());
        const std::size_t earlier = messages().size();
        click("检索");
        // No new message may appear, since a text that broke the query would be reported in one.
        // The last message is read only if the check fails, and then there is one.
        EXPECT_EQ(messages().size(), earlier) << messages().back().text;
        // As a pattern % matches anything and finds the appointment; the other texts occur in none
        // of its fields and find nothing.
        EXPECT_EQ(grid("dw_1")->row_count(), GetParam() == "%" ? 1 : 0);
        // Empties the box so that the next round tests the other one alone.
        type(box, "");
    }
    close_window();
}

INSTANTIATE_TEST_SUITE_P(, HostileTextInTheGridTools, testing::ValuesIn(hostile_texts));

using HugeGrid = BusyShop;

TEST_F(HugeGrid, TakesTheGridToolsOverTenThousandLines) {
    constexpr int lines = 10'000;
    work_on(operation_named("save_business_document"), [&] {
        // This local name hides the fixture's grid(), which is why the calls further down are
        // written with this->.
        GridControl& grid = *this->grid("dw_2").operator->();
        step("paste the lines", [&] {
            for (int row = 1; row <= lines; ++row) {
                // Fills the rows that the document already has before adding more, so that there
                // are exactly ten thousand at the end.
                const GridRow line = row <= grid.row_count() ? grid.row(row) : grid.insert_row();
                line.set("spmc", row % 2 == 0 ? "机油" : "滤清器");
                line.set("sl", row);
            }
        });
        open("w_dw_replace", Any{grid});
        choose("ddlb_column", "配件名称");
        type("sle_value", "机油");
        type("sle_replace", "全合成机油");
        // Every even line holds 机油, which makes 5000 of 10000.
        expect_message("替换完成，共替换了 5000 条记录。");
        click("cb_replaceall");
        close_window();

        open("w_dw_statistic", Any{grid});
        choose("ddlb_column", "数量");
        click("cb_ok");
        // The quantities are the line numbers, so their sum is 10000 * 10001 / 2 = 50005000.
        EXPECT_EQ(text_of("sle_7"), "50005000");
        close_window();

        open_dialog("w_value_filter", Any{grid}, [&] {
            this->grid("dw_filter").choose(1, "filter_colname", "配件名称");
            this->grid("dw_filter").choose(1, "filter_eq", "等于");
            this->grid("dw_filter").choose(1, "filter_coldata", "全合成机油");
            click("确定(&O)");
        });
        EXPECT_EQ(grid.row_count(), lines / 2);
        close_all_windows();
    });
}

using HostileSettings = BusyShop;

// The settings file can be edited by hand into anything; the conditions it holds never rewrite the filter.
TEST_F(HostileSettings, AGarbledSettingsFileLeavesTheFilterToTheOperator) {
    // The mix covers separators without content, a condition that tries to break out of its
    // quotes, a very long value, a wildcard condition and raw bytes. The last gives its length
    // because it holds a zero byte, which would otherwise end it.
    const std::string garbage[] = {
        "^t^t^t^t^t^t^t^t^t^t^r^n^r^n",
        "spmc^t=^t'^t^t0^t' or 1=1^tchar^tSPMC",
        std::string(5000, '^'),
        "spmc^tLIKE^t%^tOR^t0^t%^tchar^tSPMC",
        std::string{"\xff\xfe\x00\x01", 4},
    };
    for (const std::string& saved : garbage) {
        SCOPED_TRACE(saved.substr(0, 60));
        start_afresh();
        {
            // Written in binary so that the bytes arrive unchanged, and under the section name
            // that belongs to this grid, so that the dialog looks there. The lines after it are
            // broken as well.
            std::ofstream file{host::gs_searchfile.str(), std::ios::binary};
            file << "[d_yw_pjjh_lines]\nFilterString=" << saved << "\n[garbage\n=\n";
        }
        work_on(operation_named("save_business_document"), [&] {
            GridControl& lines = *grid("dw_2").operator->();
            const Any answer = open_dialog("w_set_dwfilter", Any{lines}, [&] {
                // Whatever was read is checked again before it filters, and a refusal is shown.
                click("确认[&O]");
                // A refused confirmation leaves the dialog open, and then it has to be cancelled;
                // an accepted one has already closed it.
                if (is_open("w_set_dwfilter")) click("取消[&X]");
            });
            // Shown and hidden lines together must still be the document's two, whatever filter
            // came out of the file.
            EXPECT_EQ(lines.row_count() + lines.filtered_count(), 2);
            // Only an accepted filter is inspected: the condition from the file may be in it as a
            // value, but not as an expression of its own.
            if (answer.text() == "Y") {
                EXPECT_THAT(lines.describe("DataWindow.Table.Filter").str(),
                            testing::Not(testing::HasSubstr("1=1")));
            }
            // The filter is cleared before saving, and the document must still be stored exactly
            // once.
            EXPECT_TRUE(lines.set_filter(""));
            lines.filter();
            press_tool("保存");
        });
        EXPECT_EQ(count("KWT_qxqp_qipei_PX_main"), 1);
    }
}

}  // namespace
}  // namespace shop
