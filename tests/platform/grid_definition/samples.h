/*
 * Supplies definitions for the tests to parse and the helpers that question them. The texts cover
 * a grid, a form and a table with a nested report. ask describes a definition with Live answering
 * in place of a running grid, and first_difference builds on ask to compare two definitions
 * property by property. Tests rely on the names, the order and the numbers in the texts, so a
 * change here shows up there.
 */
#pragma once

#include <string>
#include <string_view>

#include "platform/grid/definition/describe.h"
#include "platform/grid/definition/properties.h"
#include "platform/grid/definition/syntax.h"

namespace samples {

// The raw string needs its delimiter, since )" occurs in the text and would end a plain one.
// Columns are numbered as declared, which makes price the fifth and state the seventh; the row
// number isn't counted among them.
inline constexpr std::string_view list = R"report(
report(style=grid)  // A comment.
table(update=tyres arguments=(("as_Plate", string), ("ad_day", date)) sort="stored A"
      retrieve="select id, plate, kind, stored, price, worn, state
                from tyres where plate = :as_plate  ")
group(by=(plate, kind) newpage=yes)
title(name=caption text="轮胎~"寄存~"~r~n清单")
section(background.color.expression="if(getrow() = currentrow(), 255, 16777215)")
rownumber(name=number heading="行号")
column(name=id     type=long key=yes identity=yes)
column(name=Plate  type=char(20) heading="车牌" tab=10 color.expression='if(plate = "a~~b", 255, 0)')
column(name=kind   type=char(10) heading="类型" dropdown=(d_kinds, kind_name, kind_code) heading.name=t_1)
column(name=stored type=datetime heading="存入" initial=today background.color=rgb(0,255,255))
column(name=price  type=decimal(2) heading="单价" format="0.00" update=no)
column(name=worn   type=long heading="磨损" checkbox=(1, 0))
column(name=state  type=long heading="状态" list="可用~t1/作废~t0")
compute(name=subtotal band=trailer.1 under=price expression="sum(price for group 1)")
text(name=sum_label band=summary under=(number, kind) text="合计")
compute(name=total band=summary under=price expression="sum(price for all)")
)report";

// remark stands first but asks for row 3, so the order of declaration isn't the order on the form.
// code is placed by hand at 5000, beyond the width of 2400.
inline constexpr std::string_view form = R"report(
report(style=form width=2400 editable=yes)
section(columns=2)
column(name=remark type=char(200) label="备注" row=3 span=2)
column(name=plate  type=char(20) label="车牌号码" row=1 col=1)
column(name=车主   type=char(30) label="车主" tab=0)
button(name=b_pick text="..." beside=车主)
column(name=stored type=datetime label="存入" mask="yyyy-mm-dd" visible=0)
column(name=price  type=decimal(2) label="单价" initial="")
column(name=code   type=char(6) x=5000 y=0 password=yes)
)report";

// With rows_per_detail=2 the columns in the detail band are laid out twice, as day_1 and day_2.
// first_day shows the column day once more under a name of its own, and stroke runs from right to
// left.
inline constexpr std::string_view document = R"report(
report(style=tabular width=1900 rules=rows rows_per_detail=2)
page(orientation=landscape)
table(arguments=(("as_code", string)) columns=(code char(20), day date, size char(200)))
title(expression="gf_gs()")
section(band=header columns=2 frame="单据")
column(name=code label="单号")
column(name=first_day column=day label="日期")
section(band=detail)
column(name=size heading="规格")
column(name=day  heading="日期")
section(band=summary)
line(name=rule)
nested(name=history dataobject=d_history nest_arguments=("as_code", "left(code, 2) + ~")~""))
line(name=stroke x1=50 y1=90 x2=10 y2=20)
)report";

/// Stands for a running grid, and shows what it was asked.
struct Live final : rt::LiveProperties {
    std::string evaluate(std::string_view expression, int row) const override {
        // The echo shows how an expression arrives once its quotes are undone: a request with
        // 'LookUpDisplay(kind)' and 12 gives LookUpDisplay(kind) @12.
        return std::string{expression} + " @" + std::to_string(row);
    }
    rt::ColumnType computed_type(int) const override { return {rt::ValueType::decimal, 4}; }
    std::string filter_text() const override { return ""; }
    // This differs from the sort written in list, stored A, so a test can tell which of the two
    // was answered.
    std::string sort_text() const override { return "price D"; }
    int first_row_on_page() const override { return 7; }
    int horizontal_scroll_position() const override { return 120; }
};

inline std::string ask(const rt::Definition& definition, std::string_view request) {
    return rt::describe(definition, request, Live{});
}

/// The first property that the two answer differently, with both answers; empty when there is none.
inline std::string first_difference(const rt::Definition& a, const rt::Definition& b) {
    namespace syntax = rt::syntax;
    std::string difference;
    const auto compare = [&](const std::string& prefix, const auto& table) {
        for (const auto& property : table.all()) {
            // Once a difference is found, the remaining properties and tables are passed over
            // without asking.
            if (!difference.empty()) return;
            const std::string request = prefix + '.' + std::string{property.name};
            const std::string first = ask(a, request), second = ask(b, request);
            if (first != second) difference = request + " is " + first + " and then " + second;
        }
    };
    compare("datawindow", syntax::report_properties());
    compare("datawindow.table", syntax::table_properties());
    compare("datawindow.print", syntax::page_properties());
    for (const rt::Band* band : a.bands())
        compare("datawindow." + band->id.name(), syntax::band_properties());
    // The names come from a; a column or object that b lacks is answered with ! there and so
    // counts as a difference.
    for (const rt::Column& column : a.columns) compare(column.name, syntax::column_properties());
    for (const rt::ReportObject& object : a.objects) compare(object.name, syntax::object_properties());
    return difference;
}

}  // namespace samples
