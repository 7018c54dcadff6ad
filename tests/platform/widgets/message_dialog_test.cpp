// The message box shows its whole text, however long, and answers as the script expects.

#include <gmock/gmock.h>

#include <QPushButton>
#include <algorithm>

#include "platform/widgets/application.h"
#include "platform/widgets/message_dialog.h"

namespace rt {
namespace {

class MessageBoxes : public testing::Test {
protected:
    static MessageDialog box_for(const Text& text, Buttons buttons = Buttons::ok) {
        std::vector<MessageDialog::Button> captions{{Answer::ok, "确定"}};
        if (buttons == Buttons::yes_no) captions = {{Answer::yes, "是(&Y)"}, {Answer::no, "否(&N)"}};
        const Answer preferred = buttons == Buttons::yes_no ? Answer::no : Answer::ok;
        return {nullptr, {"提示", text, Icon::information, buttons, preferred}, {}, captions};
    }

    Application application{"test", Application::Display::offscreen};
};

std::string repeated(const std::string& text, int times) {
    std::string all;
    for (int i = 0; i < times; ++i) all += text;
    return all;
}

TEST_F(MessageBoxes, ShowTheirWholeTextAtAReadableWidth) {
    const std::string path =
        "/home/operator/Documents/" + std::string(12, 'x') + "/2024年3月会员卡提醒/余额提醒.xls";
    const struct {
        const char* what;
        std::string text;
    } cases[] = {
        {"short", "保存成功!"},
        {"a path", "已导出到 " + path},
        {"a question of three lines",
         "已审核成功\r\n是否立即打印？\r\n如需打印，请在打印机中放好纸张，然后转到客户结算中打印！"},
        {"a run without a blank", std::string(200, 'A')},
        {"long Chinese", repeated("余额不足", 25)},
    };
    for (const auto& [what, text] : cases) {
        MessageDialog box = box_for(Text{text}, Buttons::yes_no);
        box.adjustSize();
        EXPECT_TRUE(box.shows_whole_text()) << what;
        EXPECT_EQ(box.shown_text().toStdString(), text) << what;
        EXPECT_LE(box.width(), 700) << what << ": lines stay readable";
    }
}

/// A long line breaks where a reader expects it: between phrases, a path after a separator, and never inside
/// a word, a number or a time.
TEST_F(MessageBoxes, BreakALongLineBetweenPhrasesAndAPathAfterItsSeparators) {
    const std::string records = "/home/operator/.local/share/shop-desk/unsettled-saves/5f0c2d7e3b1a4c55";
    const struct {
        const char* what;
        std::string text;
        /// Each on one line.
        std::vector<std::string> whole;
        /// Where the path ends, on the line that it ends on.
        std::string path_end;
    } cases[] = {
        {"a records path and a save's name",
         "本机记下的一次存盘已经损坏，无法向数据库服务器查问它是否存上：它已改名留在 " + records +
             "/4242-1870345.save.damaged，以后不再提到它。\n\n请在店里查看 2026-12-30 18:00:00 前后的存盘"
             "「会员充值 80012345 张建国 2160.50 元，赠送洗车 3 次」是否已经存上，再决定是否重新存盘。",
         {"是否存上：", "4242-1870345.save.damaged，", "2026-12-30", "18:00:00", "2160.50", "是否已经存上，",
          "再决定是否重新存盘。", "以后不再提到它。"},
         "4242-1870345.save.damaged，"},
        {"a database's address",
         "本机上次运行时（2026-12-30 18:00:00）的存盘「会员充值 80012345」是发往另一个数据库"
         "（host=shop-server.workshop.example port=5433 "
         "dbname=shop_restored_20261230）的，还没有查明是否存上。",
         {"shop-server.workshop.example", "dbname=shop_restored_20261230）的，", "还没有查明是否存上。",
          "2026-12-30", "18:00:00）"},
         ""},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.what);
        MessageDialog box = box_for(Text{test.text});
        box.adjustSize();
        EXPECT_TRUE(box.shows_whole_text());
        EXPECT_EQ(box.shown_text().toStdString(), test.text);
        std::vector<std::string> lines;
        for (QString line : box.shown_lines())
            lines.push_back(line.remove(QChar{0x200B}).trimmed().toStdString());
        ASSERT_GT(lines.size(), 3U) << "long enough to break";
        for (const std::string& whole : test.whole)
            EXPECT_TRUE(std::ranges::any_of(
                lines, [&](const std::string& line) { return line.find(whole) != std::string::npos; }))
                << "「" << whole << "」 is cut: " << testing::PrintToString(lines);
        // Each line that the path runs over ends after one of its separators.
        for (std::size_t at = 0; !test.path_end.empty() && at < lines.size(); ++at) {
            if (lines[at].find('/') == std::string::npos ||
                lines[at].find(test.path_end) != std::string::npos)
                continue;
            EXPECT_TRUE(lines[at].ends_with("/")) << lines[at];
        }
    }
}

TEST_F(MessageBoxes, AnswerWithTheButtonPressedAndTheLastForEscape) {
    MessageDialog box = box_for("删除吗？", Buttons::yes_no);
    EXPECT_EQ(box.answer(), Answer::no);
    const auto buttons = box.findChildren<QPushButton*>();
    ASSERT_EQ(buttons.size(), 2);
    EXPECT_TRUE(buttons[1]->isDefault() && !buttons[0]->isDefault()) << "a question prefers No";
    box.findChildren<QPushButton*>().value(0)->click();
    EXPECT_EQ(box.answer(), Answer::yes);
}

}  // namespace
}  // namespace rt
