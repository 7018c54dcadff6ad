/*
 * Tests the services around the windows: amounts in words, the simulated card printer, the
 * settings file, the opening of a shop and the shipped files. Tests that touch files work in a
 * temporary folder of their own. The printer, sqlca, the applied settings and the application
 * folder are shared by the process, so tests reset them before or after use.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>

#include "host/amount_in_capitals.h"
#include "host/desk/shipped_files.h"
#include "host/desk/user_files.h"
#include "host/shop.h"
#include "host/simulated_card_printer.h"
#include "host_interface/database/transaction.h"
#include "host_interface/files/files.h"
#include "host_interface/host/card_device.h"
#include "host_interface/host/globals.h"
#include "host_interface/objects/embedded_text.h"
#include "platform/database/embedded_database.h"
#include "platform/files/temporary_folder.h"

namespace host {

/// The tables as they are before the upgrades.
std::span<const rt::EmbeddedText> schema_scripts();

namespace {

using namespace rt;
using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;
using testing::ThrowsMessage;

TEST(AmountInCapitals, SpeaksEachRunOfZerosOnce) {
    // Amounts are rounded to the fen first: 0.004 becomes zero and 99.995 becomes 100.00. The two
    // zeros inside 1005 give a single 零, and so does the empty 角 place of 80.05, but 0.05 has
    // nothing before it and starts at 伍分. 整 closes an amount without 角 and 分.
    const std::pair<Decimal, const char*> cases[] = {
        {0, "零元整"},
        {0.004_dec, "零元整"},
        {0.05_dec, "伍分"},
        {10, "壹拾元整"},
        {80.05_dec, "捌拾元零伍分"},
        {1005.30_dec, "壹仟零伍元叁角"},
        {99.995_dec, "壹佰元整"},
        {100500, "壹拾万零伍佰元整"},
        {200000003, "贰亿零叁元整"},
        {-1234.56_dec, "负壹仟贰佰叁拾肆元伍角陆分"},
    };
    for (const auto& [amount, words] : cases) EXPECT_EQ(f_amount_upper(amount), words);
    EXPECT_TRUE(f_amount_upper(null).is_null());
}

TEST(CardPrinter, KeepsASectorForWhoeverHasTheKeyAndTheOpenPort) {
    // The simulator outlives a test, so its sectors, calls and planned failures are cleared first.
    card_printer() = {};
    const Text key = "3c9a5e71d2b8";
    const int port = commopen(100, 0);
    Text data;
    EXPECT_EQ(rfidcardrequestandwritedata(port, 1, 0, key, "8001", 10), device_ok);
    EXPECT_NE(rfidcardrequestandwritedata(port, 1, 0, "FFFFFFFFFFFF", "6666", 10), device_ok);
    EXPECT_NE(rfidcardrequestandreaddata(port, 1, 0, "FFFFFFFFFFFF", data, 10), device_ok);
    EXPECT_NE(rfidcardrequestandreaddata(port + 1, 1, 0, key, data, 10), device_ok);
    // Checked before the good read: the refused ones must leave the caller's text as it was.
    EXPECT_EQ(data, "");
    EXPECT_EQ(rfidcardrequestandreaddata(port, 1, 0, key, data, 10), device_ok);
    EXPECT_EQ(data, "8001");

    commclose(port);
    EXPECT_NE(requestserialnumber(port, data, 10), device_ok);
    // The log of calls must not repeat the key that was passed in.
    EXPECT_THAT(card_printer().calls, testing::Each(Not(HasSubstr(key.str()))));
}

TEST(CardPrinter, PrintsWhatWasLoadedSinceTheLastClearUnlessToldToFail) {
    card_printer() = {};
    const int port = commopen(100, 0);
    EXPECT_EQ(printcharacterdatasetting(port, 0, 1, 1, "old", 3, 15), device_ok);
    EXPECT_EQ(printbufferclear(port, 15), device_ok);
    EXPECT_EQ(printcharacterdatasetting(port, 1, 25, 5, "卡AB", 3, 15), device_ok);
    // The log keeps the whole text, though the print at the end has only 卡A: of the length 3, 卡
    // takes two and A one, which leaves no room for B.
    EXPECT_EQ(card_printer().calls.back(), R"(printcharacterdatasetting(7, 1, 25, 5, "卡AB", 3, 15))");
    EXPECT_EQ(eraseprintdischarge(port, 0, 1, 1, 15), device_ok);

    card_printer().failing = {"eraseprintdischarge", "commopen"};
    EXPECT_NE(eraseprintdischarge(port, 0, 1, 1, 15), device_ok);
    EXPECT_EQ(commopen(100, 0), 0);
    // One card only: the text loaded before the clear is not on it, and the discharge that was
    // told to fail added none.
    EXPECT_THAT(card_printer().printed, ElementsAre(ElementsAre(testing::FieldsAre(1, 25, 5, Text{"卡A"}))));
}

TEST(SettingsFile, IsWrittenOnceAndThenReadAsTheOperatorEditsIt) {
    const TemporaryFolder folder;
    const auto file = folder / "new" / "settings.ini";
    // Loading a file that does not exist writes it, together with its missing folder.
    load_settings(file);
    EXPECT_EQ(status(file).permissions() & std::filesystem::perms::others_read, std::filesystem::perms::none);
    EXPECT_EQ(load_settings(file).sector_key, "3C9A5E71D2B8");

    // As an editor may leave it: with a byte order mark, CRLF line ends and blanks around the
    // value. The keys left out, such as print_operator, keep their defaults.
    std::ofstream{file} << "\xEF\xBB\xBF[desk]\r\noperator = K7 \r\n[printing]\r\nshop=东城店\r\n";
    const Settings edited = load_settings(file);
    EXPECT_EQ(edited.operator_code, "K7");
    EXPECT_EQ(edited.shop, "东城店");
    EXPECT_EQ(edited.print_operator, "863");

    // One value that is refused and one line without an equals sign. The message must name the
    // file but not quote the value, which may be a real key.
    for (const char* faulty : {"[card_device]\nsector_key=SECRET\n", "[card_device]\nsector_key SECRET\n"}) {
        std::ofstream{file} << faulty;
        EXPECT_THAT([&] { load_settings(file); },
                    ThrowsMessage<Fault>(AllOf(HasSubstr("settings.ini"), Not(HasSubstr("SECRET")))));
    }
}

TEST(SettingsFile, SwitchesThePinyinSearchAndNamesTheCompanyOnPrints) {
    const TemporaryFolder folder;
    const auto file = folder / "settings.ini";
    std::ofstream{file} << "[parts]\npinyin_search=0\n[printing]\ncompany=东城汽修\n";
    apply_settings(load_settings(file));
    EXPECT_EQ(use_pycode, 0);
    EXPECT_EQ(is_报表标题, "东城汽修");

    std::ofstream{file} << "[parts]\npinyin_search=yes\n";
    EXPECT_THAT([&] { load_settings(file); }, ThrowsMessage<Fault>(HasSubstr("pinyin_search")));
    // Default settings put the globals back for the tests that follow.
    apply_settings({});
    EXPECT_EQ(use_pycode, 1);
}

TEST(OpenShop, SeedsANewFileOnlyAndLeavesNothingBesideIt) {
    const TemporaryFolder folder;
    const auto file = folder / "data" / "shop.db";
    const auto staff = [] { return sqlca().select("select count(*) from staff").value().whole(); };
    open_shop(file, NewShop::demo);
    EXPECT_GT(staff(), 0);
    EXPECT_TRUE(sqlca().execute("delete from staff").ok());
    // Committed, so that the second opening finds an existing shop without staff. Rows after it
    // would mean that the demo was seeded again.
    ASSERT_TRUE(sqlca().commit().ok());

    open_shop(file, NewShop::demo);
    EXPECT_EQ(staff(), 0);
    sqlca().connect(nullptr);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator{file.parent_path()}, {}), 1);
}

TEST(OpenShop, GivesAShopMadeEarlierTheIndexesAddedSinceAndThenWaitsForNoOtherDesk) {
    const TemporaryFolder folder;
    const auto file = folder / "shop.db";
    {
        // The block ends this connection before open_shop opens the same file.
        auto earlier = open_embedded_database(file);
        earlier->begin();
        for (const EmbeddedText& script : schema_scripts()) run_script(*earlier, script.text);
        earlier->commit();
    }
    // Creating the index again serves as the probe: the error that it already exists proves that
    // the opening added it.
    const auto adding_the_index_again = [] {
        return sqlca().execute("create index count_uses_by_number on hykxfmx (cz_id)").error_text().str();
    };
    open_shop(file, NewShop::empty);
    EXPECT_THAT(adding_the_index_again(), HasSubstr("already exists"));

    // Another desk is in the middle of a save.
    const auto other = open_embedded_database(file, std::chrono::milliseconds{0});
    other->begin();
    // Left uncommitted while the shop is opened again, so an opening that still had something to
    // write would run into this save.
    other->run("delete from staff", {}, nullptr);
    EXPECT_NO_THROW(open_shop(file, NewShop::empty));
    other->rollback();
    sqlca().connect(nullptr);
}

TEST(ShippedFiles, PutTheSetupPictureWhereTheWindowsNameFindsItAndKeepAShopsOwn) {
    const TemporaryFolder folder;
    const auto picture = folder / "reskwtpic" / "win" / "backup.jpg";
    const auto bytes = [](const std::filesystem::path& file) {
        std::ifstream in{file, std::ios::binary};
        return std::string{std::istreambuf_iterator<char>{in}, {}};
    };
    ASSERT_TRUE(lay_out_shipped_files(folder.path()));
    EXPECT_TRUE(bytes(picture).starts_with("\xFF\xD8\xFF")) << "a JPEG file";
    // The name with backslashes is found under the folder that was just laid out.
    EXPECT_EQ(picture_path("reskwtpic\\win\\backup.jpg"), picture);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator{picture.parent_path()}, {}), 1);

    std::ofstream{picture, std::ios::trunc} << "the shop's own";
    ASSERT_TRUE(lay_out_shipped_files(folder.path()));
    EXPECT_EQ(bytes(picture), "the shop's own");
    // Without an application folder the path stays relative and only its backslashes are turned.
    set_application_folder({});
    EXPECT_EQ(picture_path("reskwtpic\\win\\backup.jpg"), "reskwtpic/win/backup.jpg");
}

}  // namespace
}  // namespace host
