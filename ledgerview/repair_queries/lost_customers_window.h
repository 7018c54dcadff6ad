#pragma once

#include <array>

#include "ledgerview/shared/report_window.h"

namespace ledgerview {

/// What tells the two lost-customer windows apart.
struct LostCustomerDesign {
    std::string_view definition;
    rt::Text sentence;
};

/// The vehicles that came at least so many times and then stayed away so many days, counted back from today.
class LostCustomersWindow : public ReportWindow {
public:
    explicit LostCustomersWindow(const LostCustomerDesign& design);

private:
    void query();
    void lay_out_sentence();

    // clang-format off
    /// Holds the whole sentence; the operator reads it in three parts with the boxes in its gaps.
    rt::Label    st_3{*this, "st_3", {.at = {40, 256, 1300, 64}, .visible = false, .enabled = false}};
    rt::EditMask em_1{*this, "em_1", {.text = "2", .at = {330, 240, 200, 88}, .mask = "#####", .spin = true, .tab_order = 10}};
    rt::EditMask em_2{*this, "em_2", {.text = "30", .at = {770, 240, 180, 88}, .mask = "####", .spin = true,
                                      .auto_skip = true, .tab_order = 20}};
    std::array<rt::Label, 3> sentence_{rt::Label{*this, "st_3_1", {}}, rt::Label{*this, "st_3_2", {}},
                                       rt::Label{*this, "st_3_3", {}}};
    rt::Line     ln_1{*this, "ln_1", {.at = {0, 372, 4448, 4}, .stretch = rt::Stretch::width}};
    rt::Line     ln_2{*this, "ln_2", {.at = {0, 380, 4448, 4}, .stretch = rt::Stretch::width}};
    // clang-format on
};

}  // namespace ledgerview
