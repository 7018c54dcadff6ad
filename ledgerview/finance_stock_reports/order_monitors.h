#pragma once

#include <memory>

#include "ledgerview/shared/report_window.h"

namespace ledgerview {

/// What tells the sales order monitor from the purchase order monitor.
struct OrderMonitorDesign {
    rt::Text title;
    rt::Size size;
    std::string_view definition;
    DateRow dates;
    rt::Label::Options number_caption;
    rt::Rect number_box;
    rt::Label::Options party_caption;
    rt::Rect party_box;
    /// The sales monitor's customer box comes after its number box; the purchase monitor gives both 20.
    int party_tab_order = 30;
    rt::Rect query_button;
    rt::GroupBox::Options frame;
    rt::Rect grid;
    /// Only the purchase monitor switches between the lines' state and the orders' due days.
    bool has_views = false;
};

const OrderMonitorDesign& sales_order_monitor();
const OrderMonitorDesign& purchase_order_monitor();

/// The orders of a range, line by line, with what has arrived and what is missing. Read only; every operator
/// sees every order.
class OrderMonitorWindow : public ReportWindow {
public:
    explicit OrderMonitorWindow(const OrderMonitorDesign& design);

private:
    rt::Label st_3;
    rt::Label st_4;
    rt::LineEdit sle_1;
    rt::LineEdit sle_2;
    rt::GroupBox gb_1;
    std::unique_ptr<rt::DropDownList> ddlb_1;
};

}  // namespace ledgerview
