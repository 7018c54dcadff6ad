#include "cardhall/count_recharge/posting.h"

namespace cardhall {
namespace {

using namespace rt;

void add_to_balance(UnitOfWork& work, const Text& card, const Record& line) {
    // Services that the item list does not know all have the empty code; only their names tell them apart.
    constexpr const char* first_balance =
        "select min(id) from hykxmhz "
        "where hykb_kh = :card and xmbh = :code and (xmbh <> '' or isnull(xmmc, '') = :name)";
    const Value balance =
        work.select(first_balance, card, line["xmbh"], line["xmmc"].text().or_empty()).value();
    const Decimal bought = line["kycs"].decimal().or_zero();
    if (balance.is_null()) {
        work.execute(
            "insert into hykxmhz (hykb_kh, xmbh, xmmc, kycs, yycs, sycs) "
            "values (:card, :code, :name, :bought, :used, :bought)",
            card, line["xmbh"], line["xmmc"], bought, line["yycs"].decimal().or_zero());
    } else {
        work.execute(
            "update hykxmhz set kycs = isnull(kycs, 0) + :bought, sycs = isnull(sycs, 0) + :bought "
            "where id = :id",
            bought, balance);
    }
}

constexpr const char* select_lines =
    "select xmbh, xmmc, kycs, yycs "
    "from kwt_mrqp_hykcz_detail where hykb_kh = :card and yw_code = :number";

constexpr const char* insert_count_lines =
    "insert into hykxmmx (hykb_kh, cz_id, cz_date, xmbh, xmmc, kycs, yycs, sycs, czy) "
    "select hykb_kh, yw_code, cz_date, xmbh, xmmc, isnull(kycs, 0), isnull(yycs, 0), isnull(kycs, 0), lrr "
    "from kwt_mrqp_hykcz_detail where hykb_kh = :card and yw_code = :number";

/// The sales report credits the operator: the record's `ywy` is not the document's salesman.
constexpr const char* insert_recharge_record =
    "insert into hykckczmx (hykb_kh, cz_id, cz_date, zje, ssje, ywy, bz) "
    "select hykb_kh, yw_code, cz_date, zje, ssje, lrr, bz "
    "from kwt_mrqp_hykcz_main where hykb_kh = :card and yw_code = :number";

/// The kind ends in a blank, as it does in the rows that shops already have.
constexpr const char* insert_receivable =
    "insert into KWT_qxqp_repair_jiesuan_main "
    "(yw_date, kh, khcode, cp, yw_code, qc, bcfse, ysje, bcsk, bcye, qm, by_3, zt, by_1, rzfangshi) "
    "select getdate(), cz, customer_id, cp, yw_code, zje, zje, zje, 0, 0, 0, 0, "
    "'会员卡次卡充值 ', '挂账', '现金' "
    "from kwt_mrqp_hykcz_main where hykb_kh = :card and yw_code = :number";

}  // namespace

void post_recharge(UnitOfWork& work, const Text& card, const Text& number) {
    for (const Record& line : work.select(select_lines, card, number)) {
        if (!line["xmbh"].is_null()) add_to_balance(work, card, line);
    }
    work.execute(insert_count_lines, card, number);
    work.execute(insert_recharge_record, card, number);
    work.execute(insert_receivable, card, number);
}

}  // namespace cardhall
