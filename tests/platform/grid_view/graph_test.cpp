// The graph style: one series of bars by category, drawn on the screen, in the preview and on paper.

#include <gmock/gmock.h>

#include "host_interface/grid/printing.h"
#include "host_interface/objects/registry.h"
#include "platform/grid/graph_data.h"
#include "platform/grid/grid_model.h"
#include "platform/widgets/grid/grid_view.h"
#include "platform/widgets/peer.h"
#include "tests/support/programs.h"
#include "tests/support/temporary_folder.h"
#include "tests/support/window_test.h"

namespace rt {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// The value counts the rows of a category. The second column, xlf, has no part in the graph until
// a test changes the value to a sum over it.
constexpr EmbeddedText definitions[] = {
    {"d_item_graph", R"x(report(style=graph)
        column(name=xlxm type=char(200))
        column(name=xlf type=decimal(4))
        graph(category=xlxm value="count(xlxm for graph)" title="项目台次统计对比分析表"
              category.label="项目名称" value.label="统计次数"))x"},
};

// Holds nothing but the grid, so the bars' colour on a picture of the window can come from the
// chart alone.
class GraphWindow : public Window {
public:
    GraphWindow() : Window({.title = "图形", .size = {2600, 1500}, .kind = WindowKind::popup}) {}
    GridControl dw{*this, "dw", {.data_object = "d_item_graph", .at = {40, 40, 2520, 1420}}};
};

class GraphTest : public support::WindowTest {
protected:
    static void SetUpTestSuite() {
        registry().add_definitions(definitions);
        registry().add_class<GraphWindow>("w_graph_style");
    }

    void SetUp() override {
        open("w_graph_style");
        step("fill the grid", [&] {
            // Each service is entered as many times as its number says, eleven rows in all. Those
            // numbers are the bars that the count must give.
            const std::pair<const char*, int> items[] = {
                {"换机油", 3}, {"洗车", 5}, {"四轮定位", 1}, {"补胎", 2}};
            for (const auto& [name, times] : items) {
                for (int i = 0; i < times; ++i) {
                    const GridRow row = dw().insert_row();
                    row.set("xlxm", name);
                    // The amounts rise by 40 within a service, so that sums and counts differ:
                    // three rows give 40 + 80 + 120 = 240, five give 600.
                    row.set("xlf", 40 * (i + 1));
                }
            }
        });
    }

    GridControl& dw() { return control<GridControl>("dw"); }
};

TEST_F(GraphTest, TheValueIsAnAggregateOverTheRowsOfEachCategory) {
    std::vector<std::string> bars;
    // The bars come in the order in which the categories first appear in the rows, not sorted by
    // name or value.
    for (const GraphBar& bar : graph_bars(dw().model()))
        bars.push_back(bar.category.str() + ' ' + bar.value.str());
    EXPECT_THAT(bars, ElementsAre("换机油 3", "洗车 5", "四轮定位 1", "补胎 2"));

    // An empty answer means that the change was accepted. The next call of graph_bars must already
    // work with the new expression.
    EXPECT_EQ(dw().modify("datawindow.graph.value='sum(xlf for graph)'"), "");
    bars.clear();
    for (const GraphBar& bar : graph_bars(dw().model())) bars.push_back(bar.value.padded(0).str());
    EXPECT_THAT(bars, ElementsAre("240", "600", "40", "120"));

    EXPECT_EQ(dw().describe("datawindow.processing"), "3");
    EXPECT_EQ(dw().describe("datawindow.graph.title"), "项目台次统计对比分析表");
    DataStore copy;
    // A second store is built from the written syntax. It answers with the sum and not the count,
    // so the syntax carries the change made by modify.
    ASSERT_EQ(copy.create(dw().describe("datawindow.syntax").str()), "");
    EXPECT_EQ(copy.describe("datawindow.graph.value datawindow.graph.category.label"),
              "sum(xlf for graph)\n项目名称");
    // Both definitions are refused with a text that names the cause: first a category that is
    // neither a column nor an argument, then a graph clause in a report of another style.
    EXPECT_THAT(copy.create("report(style=graph) column(name=a type=long) graph(category=b value=a)").str(),
                HasSubstr("没有名为b的列或参数"));
    EXPECT_THAT(copy.create("report() column(name=a type=long) graph(category=a value=a)").str(),
                HasSubstr("style=graph"));
}

TEST_F(GraphTest, TheChartIsOnTheScreenInThePreviewAndOnPaper) {
    const support::TemporaryFolder folder;
    save_png(folder / "screen.png");
    // The picture is read back from its file, so the check covers what was really painted in the
    // window.
    const QImage screen{QString::fromStdString((folder / "screen.png").string())};
    ASSERT_FALSE(screen.isNull());
    // The bars are the only thing of their colour.
    int bar_pixels = 0;
    for (int y = 0; y < screen.height(); ++y) {
        // Adds one for a pixel of exactly this colour. Blended pixels at the edges of a bar do not
        // count, so the limit below is a rough lower bound.
        for (int x = 0; x < screen.width(); ++x)
            bar_pixels += screen.pixelColor(x, y) == QColor{0x4a, 0x7f, 0xd4};
    }
    EXPECT_GT(bar_pixels, 2000);
    // A look at the three is one environment variable away.
    if (const char* keep = std::getenv("GRAPH_PNG")) save_png(keep);

    step("preview", [&] { dw().set_preview(true); });
    // The eleven rows make one page, because the chart stands for them all.
    EXPECT_EQ(dw().describe("evaluate('pagecount()', 1)"), "1");
    const char* keep = std::getenv("GRAPH_PNG");
    if (keep) save_png(std::string{keep} + ".preview.png");
    // With the variable set, the PDF goes beside the kept pictures; otherwise it goes to the
    // temporary folder.
    const auto pdf = keep ? std::filesystem::path{std::string{keep} + ".pdf"} : folder / "graph.pdf";
    ASSERT_EQ(print_to_pdf(dw(), pdf.string(), "图形").outcome, PrintOutcome::printed);
    // The dash makes pdftotext write to its standard output. The program has to be installed for
    // this test.
    const std::string text = support::output_of({"pdftotext", pdf, "-"});
    for (const char* shown : {"项目台次统计对比分析表", "项目名称", "换机油", "四轮定位", "5"}) {
        EXPECT_THAT(text, HasSubstr(shown));
    }
}

}  // namespace
}  // namespace rt
