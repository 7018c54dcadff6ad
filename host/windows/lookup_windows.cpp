/*
 * Serves three look-up windows from one class driven by a table. `register_lookups` registers
 * `Lookup` once for each entry of `lookup_kinds`; the window's constructor hands its opening
 * parameter to the entry's `ask` function, which gives a subject line and a query result, and
 * copies the rows into the grid by position. Another look-up of this shape needs an `ask`
 * function, a grid definition and a table entry.
 */
#include "host/windows/lookup_windows.h"

#include "host_interface/host/structures.h"

namespace host {
namespace {

using namespace rt;

// What an `ask` function gives back. The query has already run by then, and `rows` may hold its
// failure instead of records.
struct Question {
    Text subject;
    Result rows;
};

Text code_or_none(const Text& code) {
    return is_blank(code) ? Text{"（无）"} : code;
}

Question stock(const Any& parameter) {
    // A parameter of another type leads to a default request, not to a fault; the query still
    // runs.
    const str_kccx request = parameter.get_if<str_kccx>() ? *parameter.get_if<str_kccx>() : str_kccx{};
    // Only the part code narrows the query. The warehouse and the supplier are just named in the
    // subject, so the part's stock in other warehouses is listed too.
    return {"配件编码：" + code_or_none(request.sp_code) + "    仓库：" + code_or_none(request.ck_code) +
                "    供应商：" + code_or_none(request.gys_code),
            sqlca().select("select pjbm, pjmc, cx, dw, cd, ck, kcsl from KWT_qxqp_qipei_KC_kucun_main "
                           "where pjbm = :part order by pjbm, cd",
                           request.sp_code)};
}

/// The kinds of document whose windows this host has; the look-up is told the kind by its number.
Text document_kind(int kind) {
    // Kind 1 has a name of its own; kind 3, for example, is shown as "第 3 类单据".
    if (kind == 1) return "配件进货单";
    return "第 " + std::to_string(kind) + " 类单据";
}

Question price_history(const Any& parameter) {
    const str_kccx request = parameter.get_if<str_kccx>() ? *parameter.get_if<str_kccx>() : str_kccx{};
    // The join gives one row for each matching detail line, so a document that holds the part
    // twice appears twice. The newest comes first, and the document's code decides between equal
    // dates.
    return {"配件编码：" + code_or_none(request.sp_code) + "    供应商：" + code_or_none(request.gys_code) +
                "    单据类别：" + document_kind(request.history),
            sqlca().select(
                "select h.yw_code, h.zd_date, h.gys, d.pjmc, d.sl, d.dw, d.dj, d.je "
                "from KWT_qxqp_qipei_JH_Stock_main h join KWT_qxqp_qipei_JH_Stock_detail d "
                "on d.yw_code = h.yw_code where d.pjbm = :part order by h.zd_date desc, h.yw_code desc",
                request.sp_code)};
}

Question supplier(const Any& parameter) {
    const Text name = parameter.text();
    return {"供应商：" + code_or_none(name),
            sqlca().select("select xh, gys_code, gys_name, lxr, phone from BA_qxqp_repair_gonghuoshang_info "
                           "where gys_name = :name",
                           name)};
}

// The fields that `ask` selects must stand in the order of the columns of `definition`, because
// the rows are filled in by position and not by name.
struct LookupKind {
    const char* class_name;
    const char* title;
    const char* definition;
    Question (*ask)(const Any& parameter);
    /// The supplier's one row needs less room than a list.
    Size size = {3400, 1600};
    /// The supplier window keeps its opener waiting, as a card to be read or edited does.
    WindowKind window_kind = WindowKind::popup;
};

constexpr LookupKind lookup_kinds[] = {
    {"w_help_kucun", "库存查询", "d_help_kucun", stock},
    {"w_help_history", "历史价格", "d_help_history", price_history},
    {"w_basic_gongyingshang_info_list_add",
     "供应商资料",
     "d_supplier_card",
     supplier,
     {3400, 900},
     WindowKind::response},
};

class Lookup : public Window {
public:
    explicit Lookup(const LookupKind& kind)
        : Window({.title = kind.title, .size = {3400, 1600}, .kind = kind.window_kind}), kind_(kind) {
        // The controls are laid out for a height of 1600, so the window starts at that size and
        // takes its own, such as 900 for the supplier, once they exist.
        resize(kind_.size);
        const Question question = kind_.ask(parameter());
        st_subject.set_text(question.subject);
        // Returning here keeps the database's words from being replaced by the "nothing found"
        // text below.
        if (!question.rows.ok()) {
            st_failure.set_text("无法读取：" + question.rows.error_text());
            st_failure.set_visible(true);
            return;
        }
        for (const Record& record : question.rows) {
            const GridRow row = dw_list.insert_row();
            // Fields count from 0 and grid columns from 1: field 0 goes to column 1.
            for (int field = 0; field < record.size(); ++field) row.set(field + 1, record[field]);
        }
        st_failure.set_text("没有找到记录。");
        // The text is always set but shown only for an empty result.
        st_failure.set_visible(question.rows.size() == 0);
    }

private:
    // Must stay declared before the controls: members are initialised in order of declaration, and
    // `dw_list` reads `kind_.definition`.
    const LookupKind kind_;

    rt::Label st_subject{*this, "st_subject", {.at = {56, 52, 3288, 100}, .stretch = rt::Stretch::width}};
    u_dw_grid dw_list{*this,
                      "dw_list",
                      {.data_object = kind_.definition,
                       .at = {56, 180, 3288, 1160},
                       .tab_order = 10,
                       .stretch = rt::Stretch::both}};
    rt::Label st_failure{*this,
                         "st_failure",
                         {.at = {56, 1430, 2700, 100},
                          .color = rt::rgb(190, 40, 40),
                          .stretch = rt::Stretch::bottom_width,
                          .visible = false}};
    u_command cb_close{*this,
                       "cb_close",
                       {.text = "关闭",
                        .at = {2964, 1420, 380, 116},
                        .tab_order = 20,
                        .is_cancel = true,
                        .stretch = rt::Stretch::bottom_right},
                       [this] { close(); }};
};

}  // namespace

void register_lookups(Registry& registry) {
    for (const LookupKind& kind : lookup_kinds) registry.add_class<Lookup>(kind.class_name, kind);
}

}  // namespace host
