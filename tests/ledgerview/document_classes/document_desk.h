#pragma once

#include <gmock/gmock.h>

#include <vector>

#include "host_interface/host/document_ancestors.h"
#include "host_interface/host/structures.h"
#include "host_interface/objects/registry.h"
#include "host_interface/windows/window.h"
#include "platform/widgets/application.h"
#include "tests/support/grid_driver.h"
#include "tests/support/shop_test.h"

namespace ledgerview {

using namespace rt;
using namespace support;

inline constexpr const char* saved = "存盘成功!";
inline constexpr const char* save_failed = "存盘失败，请稍后再存!";
/// The same when the database refused the commit itself, which nothing else tells.
inline const std::string commit_failed = std::string{save_failed} + "\n" + TestDatabase::failure_text;
inline constexpr const char* close_question = "保存所做的改变吗?";
inline constexpr const char* line_question = "真的要删除这一行吗?";
inline constexpr const char* document_question = "删除单据后，单据无法恢复，真的要删除此单据吗?";

/// The shop's business and purchase documents on an empty shop, worked through the host's descendants of the
/// document classes: `w_yw_pjjh` (prefix PX), `w_jh_order` and `w_jh_order2`.
class DocumentDesk : public ShopTest {
protected:
    static constexpr const char* business = "w_yw_pjjh";
    static constexpr const char* first_purchase = "w_jh_order";
    static constexpr const char* second_purchase = "w_jh_order2";

    GridDriver list() const { return grid("dw_1"); }
    GridDriver lines() const { return grid("dw_2"); }
    void press_line_button(std::string_view button) { grid("dw_3").press(1, button); }
    long raise(std::string_view event, Arguments arguments = {}) {
        return static_cast<long>(trigger(event, std::move(arguments)).value().whole().or_zero());
    }

    /// A business document on the list's new row, with two lines, not yet saved.
    void enter_business_document() {
        list().fill(1, "gys", "上海汽配批发");
        press_line_button("button_new");
        lines().fill(1, "sp_code", "A001");
        lines().fill(1, "sl", "2");
        press_line_button("button_new");
        lines().fill(2, "sp_code", "A002");
        lines().fill(2, "sl", "1");
    }

    Rows stored_business() {
        Rows all = rows("select yw_code, gys from KWT_qxqp_qipei_PX_main order by yw_code");
        for (const std::string& line :
             rows("select yw_code, hh, sp_code, sl from KWT_qxqp_qipei_PX_detail order by yw_code, hh")) {
            all.push_back(line);
        }
        return all;
    }

    /// A stored purchase document of three lines, shown in the open purchase window.
    void show_stored_purchase() {
        given(R"(
            insert into KWT_qxqp_qipei_JH_Stock_main (yw_code, zd_date, gys, zje, ck)
            values ('20240301093015', '2024-03-01 09:30:15', '上海汽配批发', 60, '总库');
            insert into KWT_qxqp_qipei_JH_Stock_detail (yw_code, pjbm, pjmc, sl, dj, je)
            values ('20240301093015', 'A001', '机油', 1, 10, 10), ('20240301093015', 'A002', '滤清器', 2, 10, 20),
                   ('20240301093015', 'A003', '刹车片', 3, 10, 30))");
        expect_dialog("w_purchase_order_sel", [&] { grid("dw_list").double_click(1, "yw_code"); });
        press_tool("选择单据");
    }
};

/// Notes what each of the host's look-up windows is asked.
class LookUpWindows {
public:
    LookUpWindows() {
        observing_ = observe_windows([this](Window& window) {
            if (const auto* codes = window.parameter().get_if<host::str_kccx>()) {
                asked.push_back(window.class_name() + ":" + codes->gys_code.or_empty().str() + "," +
                                codes->ck_code.or_empty().str() + "," + codes->sp_code.or_empty().str() +
                                "," + std::to_string(codes->history));
            }
        });
    }

    std::vector<std::string> asked;

private:
    std::shared_ptr<void> observing_;
};

}  // namespace ledgerview
