#pragma once

#include <array>

#include "ledgerview/shared/report_window.h"

namespace ledgerview {

/// One of the two views of a window with view buttons: its button, the title it gives the window, its
/// definition.
struct ButtonView {
    rt::Text caption;
    rt::Rect at;
    rt::Text title;
    std::string_view definition;
};

/// What tells the stock gain/loss window from the purchase order report.
struct ViewButtonsDesign {
    std::array<ButtonView, 2> views;
    /// The purchase views count the whole end day; the stock views take the end day as picked.
    bool view_adds_day = false;
};

const ViewButtonsDesign& stock_gains_and_losses();
const ViewButtonsDesign& purchase_orders();

/// Gives each heading of `grid` that a row of the caption store names the caption of that row. A name that
/// is no text object of the grid changes nothing; the caption stays a value, whatever it holds. A store that
/// cannot be read changes nothing either, and raises the grid's `dberror`: the headings shown are then not
/// the operator's.
void apply_operator_captions(rt::Grid& grid, rt::Transaction& transaction);

/// A summary and a detail view of one subject, chosen by two radio buttons, with the operator's captions.
class ViewButtonsWindow : public ReportWindow {
public:
    explicit ViewButtonsWindow(const ViewButtonsDesign& design);

private:
    void show(const ButtonView& view);

    const ViewButtonsDesign design_;
    rt::RadioButton rb_1;
    rt::RadioButton rb_2;
};

}  // namespace ledgerview
