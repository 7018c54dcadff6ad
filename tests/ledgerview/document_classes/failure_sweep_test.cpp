/*
 * Checks that a save or a deletion survives a failure at any of its database requests. The work
 * first runs undisturbed to learn what it should store, then again from the same tables with
 * request 1 failing, then request 2, and so on, until a run ends in which nothing failed. After a
 * failure that stored nothing, the tables and grids must be as before, and a second attempt in the
 * same window must reach the undisturbed result.
 */
#include <algorithm>
#include <functional>
#include <iostream>
#include <span>

#include "tests/ledgerview/document_classes/document_desk.h"

namespace ledgerview {
namespace {

/// A save or a deletion, to be failed at each of its requests in turn.
struct Work {
    // This pointer and `tables` are not owned, so the strings behind them must outlive the sweep.
    const char* window;
    /// Puts the tables as they are before the work, committed.
    const char* tables;
    // Brings the window to the point just before the work. It runs before the failure is set, so
    // its own requests are not counted.
    std::function<void(DocumentDesk&)> prepare;
    // Runs the work itself, and a second time in the same window after a failure, so it must be
    // repeatable there.
    std::function<void(DocumentDesk&)> confirm;
    /// Whether the operator hears of every failure.
    bool told;
};

class FailureSweep : public DocumentDesk {
protected:
    FailureSweep() {
        // Answers yes to every box, since which boxes appear depends on the request that fails.
        improvise([](const MessageBox&) { return Answer::yes; });
    }

    /// What the work stores, without identity values, which are never the same twice.
    Rows stored() {
        Rows all = rows("select yw_code, gys from KWT_qxqp_qipei_PX_main");
        for (const char* select :
             {"select yw_code, hh, sp_code, sl from KWT_qxqp_qipei_PX_detail order by hh",
              "select yw_code, gys, zje from KWT_qxqp_qipei_JH_Stock_main",
              "select yw_code, pjbm, sl from KWT_qxqp_qipei_JH_Stock_detail order by pjbm"}) {
            for (std::string& row : rows(select)) all.push_back(std::move(row));
        }
        return all;
    }

    /// The rows and pending changes of both grids.
    std::string grids() {
        // Compares counts, not cell values. A freshly read header gives "1 rows, 0 modified, 0
        // deleted; ".
        std::string state;
        for (const char* name : {"dw_1", "dw_2"}) {
            const GridDriver grid = this->grid(name);
            state += std::to_string(grid->row_count()) + " rows, " + std::to_string(grid->modified_count()) +
                     " modified, " + std::to_string(grid->deleted_count()) + " deleted; ";
        }
        return state;
    }

    Rows outcome_of(const Work& work) {
        given(work.tables);
        open(work.window);
        work.prepare(*this);
        work.confirm(*this);
        close_window();
        return stored();
    }

    /// Fails each request of the confirmation in turn, checks that nothing was stored and that the window
    /// still holds the work, and then tries again. Gives the number of requests.
    int sweep(const Work& work) {
        const Rows success = outcome_of(work);
        // Ends at the first failed check as well, and the 0 returned then also fails the caller's
        // comparison.
        for (int request = 1; !HasFailure(); ++request) {
            SCOPED_TRACE("request " + std::to_string(request) + " fails");
            given(work.tables);
            open(work.window);
            work.prepare(*this);
            const Rows before = stored();
            const std::string pending = grids();
            const std::size_t earlier = messages().size();
            fail_request(request);
            work.confirm(*this);
            const bool failed = failure_happened();
            // A request can fail after the work is already stored. Then nothing is pending and a
            // second attempt is not made.
            if (failed && stored() != success) {
                EXPECT_EQ(stored(), before);
                EXPECT_EQ(grids(), pending);
                const auto shown = std::span{messages()}.subspan(earlier);
                EXPECT_TRUE(std::ranges::none_of(
                    shown, [](const MessageBox& box) { return pos(box.text, "成功") > 0; }));
                if (work.told) {
                    EXPECT_FALSE(shown.empty()) << "the operator was not told";
                }
                work.confirm(*this);
            }
            EXPECT_EQ(stored(), success);
            close_window();
            // The failure was set beyond the last request. With five requests, run 6 meets none,
            // prints 5 and returns 6.
            if (!failed) {
                std::cout << "failure points: " << request - 1 << '\n';
                return request;
            }
        }
        return 0;
    }
};

// Has no closing semicolon, so whoever appends statements must begin with one.
constexpr const char* no_documents = R"(
    delete from KWT_qxqp_qipei_PX_main; delete from KWT_qxqp_qipei_PX_detail;
    delete from KWT_qxqp_qipei_JH_Stock_main; delete from KWT_qxqp_qipei_JH_Stock_detail)";

TEST_F(FailureSweep, SavingABusinessDocument) {
    const Work work{business, no_documents,
                    [](DocumentDesk& desk) {
                        desk.grid("dw_1").fill(1, "gys", "上海汽配批发");
                        desk.grid("dw_3").press(1, "button_new");
                        desk.grid("dw_2").fill(1, "sp_code", "A001");
                        desk.grid("dw_2").fill(1, "sl", "2");
                    },
                    [](DocumentDesk& desk) { desk.trigger("ue_save", {0}); }, true};
    // More than 3 means at least three requests were failed in turn, so a sweep that hit almost
    // nothing does not pass.
    EXPECT_GT(sweep(work), 3);
}

TEST_F(FailureSweep, DeletingAPurchaseDocument) {
    const std::string tables = std::string{no_documents} + R"(;
        insert into KWT_qxqp_qipei_JH_Stock_main (yw_code, gys, zje) values ('20240301093015', '上海汽配批发', 60);
        insert into KWT_qxqp_qipei_JH_Stock_detail (yw_code, pjbm, sl)
        values ('20240301093015', 'A001', 1), ('20240301093015', 'A002', 2), ('20240301093015', 'A003', 3))";
    const Work work{second_purchase, tables.c_str(),
                    [](DocumentDesk& desk) {
                        EXPECT_GE(desk.grid("dw_1")->retrieve(Text{"20240301093015"}), 0);
                        EXPECT_GE(desk.grid("dw_2")->retrieve(Text{"20240301093015"}), 0);
                    },
                    [](DocumentDesk& desk) { desk.trigger("ue_deletedw1"); }, false};
    EXPECT_GT(sweep(work), 3);
}

}  // namespace
}  // namespace ledgerview
