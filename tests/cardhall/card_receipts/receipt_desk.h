#pragma once

#include <gmock/gmock.h>

#include "host_interface/host/structures.h"
#include "tests/support/shop_test.h"

namespace cardhall {

using namespace rt;
using namespace support;

inline constexpr const char* save_failed = "存盘失败,请稍候再试!";
/// When the database refused the commit itself, which nothing else tells: its reason says what helps in place
/// of the advice to wait.
inline const std::string commit_failed = std::string{"存盘失败!\n"} + TestDatabase::failure_text;

/// A shop with the customer 王五, who owed 30 before it kept accounts, and his card K1.
class ReceiptDesk : public ShopTest {
protected:
    ReceiptDesk() {
        set_clocks(to_datetime("2018-01-17 14:05:07.123"));
        given(R"(
            insert into staff (code, name) values ('002', '李四');
            insert into BA_qxqp_repair_repaircustomer_info (customer_id, mc, cz) values ('C1', '京A1', '王五');
            insert into fb_cz (mc, qc) values ('王五', 30);
            insert into hykb (hykb_kh, cz, cp, hykb_mm, czje, kyye) values ('K1', '王五', '京A1', 'secret', 200, 50))");
    }

    static DateTime to_datetime(const Text& text) { return Value{text}.datetime(); }

    void given_an_account() {
        given(R"(insert into KWT_qxqp_CW_YS_list (cp, qc, zjys, bcfse, bcsk, bcye, qm)
                 values ('京A1', 7, 9, 300, 250, 50, 50))");
    }

    GridDriver form() { return grid("dw_1"); }
    std::string amounts() { return form().held({"bcfse", "bcsk", "bcye", "qm"}); }

    Rows accounts() {
        return rows("select bcfse, bcsk, bcye, qm, qc, zjys from KWT_qxqp_CW_YS_list order by xh");
    }
    std::string ledger(const std::string& columns) {
        return row("select " + columns + " from KWT_qxqp_repair_jiesuan_main");
    }
    std::string card() { return row("select czje, kyye from hykb"); }

    host::st_fk hand_over_{.khmc = "王五", .yw_code = "K1", .cp = "京A1", .khcode = "C1"};
};

}  // namespace cardhall
