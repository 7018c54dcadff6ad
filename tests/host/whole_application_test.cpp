// These tests go through whatever is registered, so they grow with the libraries.
#include <sstream>

#include "host/desk/desk.h"
#include "host/desk/window_commands.h"
#include "host/gallery/samples.h"
#include "host_interface/grid/grid.h"
#include "host_interface/objects/registry.h"
#include "platform/grid/definition/syntax.h"
#include "tests/host/sample_windows.h"
#include "tests/support/shop_test.h"

namespace {

using namespace rt;

// An empty text gives no words and a tab at the end adds none, but two tabs in a row give an empty
// word between them.
std::vector<std::string> words_of(const Text& tab_separated) {
    std::vector<std::string> words;
    std::istringstream in{tab_separated.str()};
    for (std::string word; std::getline(in, word, '\t');) words.push_back(word);
    return words;
}

// Takes bands and objects from the grid's own answers, so a band named detail yields
// "DataWindow.detail.Height". Objects are asked for the same properties whatever their type.
std::vector<std::string> requests_about(const Grid& grid) {
    std::vector<std::string> requests;
    const auto ask = [&](const std::string& subject, std::initializer_list<const char*> properties) {
        for (const char* property : properties) requests.push_back(subject + '.' + property);
    };
    ask("DataWindow",
        {"Syntax", "Objects", "Bands", "Processing", "Column.Count", "Table.Select", "Table.Sort"});
    for (const auto& band : words_of(grid.describe("DataWindow.Bands")))
        ask("DataWindow." + band, {"Height"});
    for (const auto& object : words_of(grid.describe("DataWindow.Objects"))) {
        ask(object, {"Type",        "Band",
                     "X",           "Y",
                     "Width",       "Height",
                     "Visible",     "Text",
                     "Expression",  "ColType",
                     "Format",      "Alignment",
                     "Color",       "Background.Color",
                     "Font.Height", "Font.Weight",
                     "Border",      "TabSequence",
                     "Protect",     "Edit.Style",
                     "Values",      "DDDW.Name",
                     "Initial"});
    }
    return requests;
}

// A value that a retrieval accepts for an argument of this type: "%" matches any text in a LIKE,
// dates get today, and the rest get "0" converted, so a number becomes 0.
Value any_value_of(ValueType type) {
    if (type == ValueType::text) return "%";
    return (type == ValueType::date || type == ValueType::datetime ? Value{today()} : Value{"0"})
        .converted(type);
}

using Definitions = support::DemoShopTest;

TEST_F(Definitions, EachSurvivesSyntaxAndCreate) {
    // An empty registry would let the loop pass without testing anything.
    ASSERT_FALSE(registry().definition_names().empty());
    for (const std::string& name : registry().definition_names()) {
        const DataStore original{name};
        DataStore copy;
        // An empty answer from create means success. A copy that failed has nothing to compare,
        // hence the assertion.
        ASSERT_EQ(copy.create(original.describe("DataWindow.Syntax").str()), "") << name;
        for (const std::string& request : requests_about(original)) {
            EXPECT_EQ(copy.describe(request), original.describe(request)) << name << ": " << request;
        }
    }
}

TEST_F(Definitions, EachReadsFromAndSavesToColumnsThatTheSchemaHas) {
    for (const std::string& name : registry().definition_names()) {
        const auto definition = registered_definition(name);
        const Table& table = definition->table;
        std::vector<Value> arguments;
        for (const RetrievalArgument& argument : table.arguments)
            arguments.push_back(any_value_of(argument.type.value));

        DataStore store{name};
        // Attached before the retrieval, so that a failure is reported with the database's own
        // words beside the negative row count.
        store.dberror.extend([&](const Text& error) { ADD_FAILURE() << name << ": " << error; });
        store.set_trans_object(sqlca());
        // No rows is a pass, since the made-up arguments need not match anything; only a negative
        // count is a failure.
        EXPECT_GE(store.retrieve_with(arguments), 0) << name;

        for (const Column& column : definition->columns) {
            // Only columns that a save writes or finds its row by must exist in the update table;
            // others may come from a joined table or an expression.
            if (table.update_table.empty() || !(column.updatable || column.key)) continue;
            const Result read = sqlca().select("select " + column.db_name + " from " + table.update_table);
            EXPECT_TRUE(read.ok()) << name << ": " << read.error_text();
        }
    }
}

TEST(Windows, EachOpensOnTheDemoShopWithoutAFaultOrAMessage) {
    // Made before the desk and destroyed after it, because it holds the application and the shop's
    // connection.
    const support::SampleWindows samples{support::SampleWindows::Messages::fail};
    const host::Desk desk{"test"};
    ASSERT_FALSE(host::sample_windows().empty());
    for (const std::string& name : host::sample_windows()) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(samples.show(name, [&](Window& window) {
            // Painting can fault where opening did not. The picture is overwritten by the next
            // window's.
            save_png(window, samples.folder() / "painted.png");
            for (const MenuItem& command : host::commands_of(window).items) {
                EXPECT_TRUE(command.enabled) << "nothing answers " << command.text;
            }
        }));
        // The windows share one sqlca and one list of open windows, so what one sample left behind
        // would reach the next.
        EXPECT_FALSE(sqlca().is_open());
        EXPECT_TRUE(open_windows().empty());
    }
}

}  // namespace
