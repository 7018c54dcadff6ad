// The rows of a grid as one table: a heading row from the columns' tags, then a row for each row.

#include <vector>

#include "gridkit/word_export/cell_values.h"
#include "gridkit/word_export/nvo_dwtoword.h"
#include "gridkit/word_export/progress_bar.h"
#include "gridkit/word_export/route_end.h"
#include "host_interface/windows/environment.h"

namespace gridkit {

using namespace rt;

namespace {

constexpr long by_cell = 12;

/// Only the oldest word processor needs a backspace after each double-byte character it was typed.
bool needs_backspaces() {
    // Without an answer about the environment no backspaces are sent.
    const std::optional<Environment> environment = rt::environment();
    return environment && environment->major_revision == 6;
}

}  // namespace

int nvo_dwtoword::table_route(Grid& adw) {
    // Returns before RouteEnd exists, so there is nothing to put back for an empty grid.
    if (adw.row_count() == 0) return 0;
    // Stands before the connection is tried, so that each return below, and a fault too, runs its
    // clean-up.
    RouteEnd end{*this};
    uf_setposition(adw);
    if (!connect(Failure::code_only)) return 0;
    (*ole_object).application().set("visible", false);
    end.busy();

    std::vector<Text> columns, tags;
    for (const std::string& name : split_at_tabs(ask(adw, "datawindow.Objects"))) {
        const Text type = ask(adw, name + ".type");
        // Names and tags are added in pairs, so the tag at an index heads the column at the same
        // index.
        if ((type == "column" || type == "compute") && ask(adw, name + ".band") == "detail" &&
            name != "asd") {
            columns.push_back(name);
            tags.push_back(ask(adw, name + ".tag"));
        }
    }
    // Without a column there is no table to make, and no document for it.
    if (columns.empty()) return 0;

    const bool backspaces = needs_backspaces();
    const auto type_text = [&](const Text& text) {
        (*ole_object)("selection")("typetext", {text});
        if (!backspaces) return;
        for (long k = 0, count = uf_cncharnum(text).or_zero(); k < count; ++k)
            (*ole_object)("selection")("typebackspace");
    };

    const long column_count = static_cast<long>(columns.size());
    // One more than the grid's rows, for the heading: 5 rows make a table of 6.
    const long row_count = adw.row_count() + 1;
    (*ole_object)("documents")("add");
    (*ole_object)("activedocument")("tables")("add",
                                              {(*ole_object)("selection")("range"), row_count, column_count});
    // The move after the last tag lands in the first cell of row 2. The step back after this loop
    // undoes it, because the loop over the values moves before it types; that way no move follows
    // the table's last value.
    for (const Text& tag : tags) {
        type_text(tag);
        (*ole_object)("selection")("moveright", {by_cell});
    }
    // The grid is not redrawn while its rows are read; RouteEnd turns the drawing on again.
    end.redraw_off(adw);
    (*ole_object)("selection")("moveleft", {by_cell});
    if (uo_jdt) uo_jdt->set_info("正在生成WORD文档....");

    for (long i = 2; i <= row_count; ++i) {
        for (long j = 1; j <= column_count; ++j) {
            if (uo_jdt) {
                uo_jdt->show_fraction(static_cast<double>((i - 2) * column_count + j) /
                                      static_cast<double>(row_count * column_count));
            }
            const Text& name = columns[j - 1];
            const Text type = ask(adw, name.str() + ".type");
            Text value;
            // Table row i shows grid row i - 1, as the heading takes row 1. A column goes in as
            // its display text, not as the stored value.
            if (type == "column") value = evaluate(adw, "LookupDisplay(" + name.str() + ")", i - 1);
            if (type == "compute") value = gridkit::uf_getcompute(adw, i - 1, name);
            (*ole_object)("selection")("moveright", {by_cell});
            type_text(value);
        }
    }
    return 1;
}

}  // namespace gridkit
