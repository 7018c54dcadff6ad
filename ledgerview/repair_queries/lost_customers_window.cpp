/*
 * Lists vehicles that came at least a given number of times and then stayed away for a given
 * number of days. The constructor hides the date pickers, since the range counts back from today,
 * and spreads the design's sentence around the two number boxes and the query button.
 */
#include "ledgerview/repair_queries/lost_customers_window.h"

namespace ledgerview {

using namespace rt;

LostCustomersWindow::LostCustomersWindow(const LostCustomerDesign& design)
    : ReportWindow({.title = "客户流失统计", .definition = design.definition}) {
    // The list's type is spelled out because the four pointers have no common type to deduce.
    for (Control* date : std::initializer_list<Control*>{&st_1, &st_2, &uo_1, &uo_2})
        date->set_visible(false);
    st_3.set_text(design.sentence);
    lay_out_sentence();
    cb_1.clicked.replace([this] { query(); });
}

void LostCustomersWindow::lay_out_sentence() {
    // The parts between the runs of blanks, each as wide as its text.
    std::vector<Text> parts;
    // The copy keeps the text alive for the reference taken next.
    const Text whole = st_3.text();
    const std::string& sentence = whole.str();
    for (std::size_t from = 0; from < sentence.size();) {
        // Two or more blanks separate parts, while a single blank stays inside one: "a b  c" gives
        // "a b" and "c".
        const std::size_t gap = std::min(sentence.find("  ", from), sentence.size());
        if (gap > from) parts.emplace_back(sentence.substr(from, gap - from));
        from = std::min(sentence.find_first_not_of(' ', gap), sentence.size());
    }
    const std::array<Control*, 3> boxes{&em_1, &em_2, &cb_1};
    int x = 40;
    // Fewer than three parts leave the remaining labels empty, and parts after the third are not
    // shown.
    for (std::size_t i = 0; i < sentence_.size(); ++i) {
        // A first part of length 5 is 160 wide, so its box starts at 220 and the next label at
        // 440.
        const int width = 28 * static_cast<int>(len(i < parts.size() ? parts[i] : Text{}).or_zero()) + 20;
        sentence_[i].set_text(i < parts.size() ? parts[i] : Text{});
        sentence_[i].set_bounds({x, 256, width, 64});
        sentence_[i].set_enabled(false);
        x += width + 20;
        const int box_width = i == 2 ? 300 : 200;
        boxes[i]->set_bounds({i == 2 ? x + 40 : x, i == 2 ? 232 : 240, box_width, i == 2 ? 104 : 88});
        x += box_width + 20;
    }
}

void LostCustomersWindow::query() {
    dw_report.set_trans_object(sqlca());
    // An empty box counts 0; five digits are more than 16 bits hold.
    const Long days = to_long(em_2.text()).or_zero();
    // The sentence asks for visits first, but the query takes the date first: 30 days on 31 March
    // give 1 March.
    const Long minimum = to_long(em_1.text()).or_zero();
    (void)dw_report.retrieve(today() - days, minimum);  // a failed read shows the database's words
}

}  // namespace ledgerview
