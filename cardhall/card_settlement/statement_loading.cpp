#include "cardhall/card_settlement/statement_window.h"
#include "cardhall/shared/messages.h"
#include "host_interface/host/globals.h"

namespace cardhall::settlement {
namespace {

using namespace rt;

constexpr const char* approve_the_earlier_first = "该客户还有没有审核的结算单，请审核后再做结算操作！";
constexpr const char* nothing_is_owed = "您和此客户没有账款信息，或你们往来帐已平衡！";

std::optional<Text> code_picked_in(std::string_view picker) {
    const Any answer = open_window(picker, "S");
    const auto* picked = answer.get_if<host::str_select>();
    if (!picked || picked->s_code.empty()) return std::nullopt;
    return picked->s_code.front();
}

/// The LIKE pattern that matches this text alone.
Text pattern_for(const Text& text) {
    std::string pattern;
    for (const char c : text.str()) {
        pattern += c == '%' || c == '_' || c == '[' ? std::string{'[', c, ']'} : std::string{c};
    }
    return pattern;
}

}  // namespace

/// Runs again after an approval.
void StatementWindow::start() {
    host::window_center(*this);
    start_head();
    st_sh.set_visible(false);

    const Customer customer = find_customer(sqlca(), ist_fk.khcode);
    if (!kind_.always_opens && has_unapproved_statement(sqlca(), customer)) {
        return notice(approve_the_earlier_first);
    }
    const GridRow head = statement_.head();
    head.set("po_no", wf_get_code());  // by the server's date this time
    show_approval(false);
    statement_.set_customer(customer);

    load(debts_on_document(sqlca(), customer.code, ist_fk.yw_code));
    if (dw_2.row_count() > 0) head.set("fkfs", dw_2.item(1, "rzfangshi"));
    if (kind_.takes_cards) set_on_rows("cp", "");
    if (kind_.discount_starts_at_zero) set_on_rows("yhje", 0.00_dec);
    if (kind_.remark) {
        head.set("bz", kind_.remark);
        set_on_rows("bz", kind_.remark);
    }

    if (kind_.always_opens) {
        statement_.add_placeholder();
        dw_2.scroll_to_row(2);
    } else if (dw_2.row_count() == 0) {
        notice(nothing_is_owed);
        close();
    }
}

/// The number comes before the date, so it carries the workstation's day.
void StatementWindow::start_head() {
    statement_.clear();
    const GridRow head = dw_1.insert_row();
    head.set("po_no", wf_get_code());
    head.set("czr", host::gs_operid);
    head.set("po_date", sqlca().server_time());
}

void StatementWindow::start_blank() {
    start_head();
    statement_.add_placeholder();
}

void StatementWindow::ask_and_start_blank() {
    // Yes means that the operator will save first.
    if (statement_.has_changes() && confirm("询问", explanation(Refusal::unsaved_changes).text)) return;
    post("ue_open");
}

void StatementWindow::pick_vehicle() {
    const std::optional<Text> code = code_picked_in("w_bus_sel");
    if (!code) return;
    // Read before anything changes, so that a failed read leaves the statement as it was.
    const Customer customer = find_repair_customer(sqlca(), *code);
    const std::vector<Debt> debts = debts_of_vehicle(sqlca(), customer.plate, kind_.vehicle_pick_tests_kind);
    turn_to(customer);

    load(debts);
    set_on_rows("cp", customer.plate);
    if (kind_.discount_starts_at_zero) set_on_rows("yhje", 0.00_dec);
    if (dw_2.row_count() == 0) notice(nothing_is_owed);
}

void StatementWindow::pick_customer() {
    const std::optional<Text> code = code_picked_in("w_sale_sel");
    if (!code) return;
    const Customer customer = find_customer(sqlca(), *code);
    if (has_unapproved_statement(sqlca(), customer)) return notice(approve_the_earlier_first);
    const std::vector<Debt> debts = debts_of_customer(sqlca(), customer.code);
    turn_to(customer);
    statement_.head().set("po_no", wf_get_code());
    show_approval(false);

    load(debts);
    if (kind_.takes_cards) set_on_rows("cp", "");
    if (dw_2.row_count() == 0) notice(nothing_is_owed);
}

/// A stored statement keeps its customer: the window goes on with a new one.
void StatementWindow::turn_to(const Customer& customer) {
    if (!statement_.head()) start_head();
    if (statement_.is_stored()) {
        statement_.detach_from_stored(wf_get_code());
        show_approval(false);
        cb_1.set_enabled(true);
    }
    statement_.set_customer(customer);
}

/// The last debt ends up first.
void StatementWindow::load(const std::vector<Debt>& debts) {
    statement_.clear_rows();
    for (const Debt& debt : debts) statement_.add_row_for(debt);
}

void StatementWindow::set_on_rows(const char* column, const Value& value) {
    for (const GridRow& row : dw_2.rows()) row.set(column, value);
}

void StatementWindow::find() {
    // Until a statement has been read whole the window shows none, rather than its head over another's rows.
    bool found = false;
    const common::ScopeExit or_none{[&] {
        if (found) return;
        statement_.clear();
        dw_1.insert_row();
        statement_.add_placeholder();
    }};
    if (dw_1.row_count() <= 1) {
        // A finder may choose among the rows of the grid that it is handed.
        (void)dw_1.set_filter("");  // no filter is always taken
        if (dw_1.retrieve("%") < 0) return;
    }
    const Text number =
        open_window("w_query_cw_ysjsd_find", host::str_query{dw_1, "d_car_repair_cw_ysjsd_find"}).text();
    if (number.is_empty()) return;

    show_approval(is_approved(sqlca(), number));
    if (dw_1.retrieve(pattern_for(number)) <= 0) return;
    if (dw_1.set_filter("po_no = " + literal(number))) dw_1.filter();
    found = statement_.read_rows(number);
}

}  // namespace cardhall::settlement
