#pragma once

#include <vector>

#include "host_interface/grid/grid.h"

/// What the libraries and the host hand to each other's windows, as their parameter or result.
namespace host {

/// A document to be paid, for the receipt and statement windows.
struct st_fk {
    /// The customer's name; the count recharge windows put the card number here.
    rt::Text khmc;
    /// The document's number; the card register puts the card number here.
    rt::Text yw_code;
    rt::Decimal zje;
    rt::Text cp;
    rt::Text zt;
    rt::Text khcode;
};

/// The result of the customer pickers `w_bus_sel` and `w_sale_sel`, and of card use at checkout.
struct str_select {
    /// The chosen codes; none when nothing was chosen.
    std::vector<rt::Text> s_code;
    /// The discount that checkout granted, as the fraction to be paid.
    rt::Decimal ld_zk;
};

/// The parameter of the statement finder `w_query_cw_ysjsd_find`, which answers a number or "".
struct str_query {
    /// The grid that the chosen statement is meant for. The finder leaves it alone.
    rt::Ref<rt::Grid> dw;
    /// The definition that lists the statements.
    rt::Text dw_object;
};

/// The parameter of the print chooser `win_report_choose_ckdj`: up to three layouts with their titles.
struct str_print {
    rt::Text dw_object;
    rt::Text name;
    rt::Text dw_object1;
    rt::Text name1;
    rt::Text dw_object2;
    rt::Text name2;
    /// The layouts' retrieval arguments.
    rt::Text retrieve1;
    rt::Text retrieve2;
    rt::Text retrieve3;
    rt::Text retrieve4;
    /// The key of the kind of report, such as "khjsd".
    rt::Text retrieve5;
    /// A grid to be printed as it stands, for the print preview `win_report_bz`.
    rt::Ref<rt::Grid> dw;
};

/// The parameter of the print tool `w_printtool`: a grid and up to three title lines over it.
struct str_printtool {
    rt::Ref<rt::Grid> str_dw;
    rt::Text str_title_1;
    rt::Text str_title_2;
    /// "todaypage" stands for today's date and the page number.
    rt::Text str_title_3;
    /// 1 underlines a title.
    rt::Long str_underline_1;
    rt::Long str_underline_2;
    rt::Long str_underline_3;
    /// Where the third title stands: 1 left, 2 centre, 3 right.
    rt::Long str_align_3;
};

/// The request of the stock and price-history look-ups `w_help_kucun` and `w_help_history`.
struct str_kccx {
    rt::Text gys_code;
    rt::Text ck_code;
    rt::Text sp_code;
    /// The kind of document; the stock look-up leaves it 0.
    int history = 0;
};

}  // namespace host
