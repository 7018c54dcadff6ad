// The message box shows its whole text, however long, and answers as the script expects.

#include <gmock/gmock.h>

#include <QPushButton>
#include <algorithm>

#include "platform/widgets/application.h"
#include "platform/widgets/message_dialog.h"
#include "platform/widgets/text_lines.h"
#include "platform/widgets/theme.h"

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

/// At every width, however narrow: no line begins with a mark that closes (a reader takes it for the end of
/// the line above) or ends with one that opens, and a number or a Latin word keeps the word that it measures
/// or names, once a line holds a few words.
TEST_F(MessageBoxes, WrapNoLineToStartWithAClosingMarkNorANumberFromItsWord) {
    using namespace Qt::StringLiterals;
    const struct {
        const char* what;
        QString text;
        /// Each on one line at any width of a dozen characters or more.
        std::vector<QString> whole;
    } cases[] = {
        {"a number before its measure",
         u"数据库服务器上已经没有这次存盘的记号了：它只保留 90 天内的记号，删去过的记号里也许就有它"
         u"（服务器的时钟曾经调快过也会这样），无法知道它是否存上。请等 5 秒再试。"_s,
         {u"90 天"_s, u"5 秒"_s}},
        {"a number after its word",
         u"上一次存盘「充金额：卡 8001，100.00」没有存上。请重新存盘。本次充值 100.00 元，赠送洗车 3 次，"
         u"会员卡 80012345 的余额为 2160.50 元。"_s,
         {u"卡 8001"_s, u"100.00 元"_s, u"3 次"_s, u"卡 80012345"_s, u"2160.50 元"_s}},
        {"a date and its time",
         u"这个结果已在 2026-12-30 18:03:18 告诉过用这次存盘的另一份记录启动的程序（记录被复制过）。"_s,
         {u"2026-12-30 18:03:18"_s}},
        {"numbers without blanks",
         u"余额提醒：2024年3月会员卡到期的有12位会员，另有卡8001在90天内没有用过。"_s,
         {u"2024年"_s, u"3月"_s, u"12位"_s, u"卡8001"_s, u"90天"_s}},
        {"closing marks after a path and a word",
         u"文件（/home/operator/Documents/reports/）已经存在，「NAME.aside-2」。」另一个（shop_restored）。"
         u"他说：「已经存上了！」）？"_s,
         {}},
    };
    const QFontMetrics metrics{theme::font(10)};
    const int character = metrics.horizontalAdvance(QChar{0x4E2D});
    for (const auto& test : cases) {
        SCOPED_TRACE(test.what);
        for (int width = 2 * character; width <= 30 * character; width += character / 3) {
            const QStringList lines = wrapped_lines(test.text, metrics, width).split('\n');
            EXPECT_EQ(lines.join(QString{}).remove(' '), QString{test.text}.remove(' ')) << width;
            for (qsizetype at = 0; at < lines.size(); ++at) {
                const QString& line = lines[at];
                ASSERT_FALSE(line.isEmpty()) << width;
                EXPECT_FALSE(at > 0 && QStringView{u"，。、；：！？）」』》,;:!?)"}.contains(line.front()))
                    << width << ": 「" << line.toStdString() << "」 begins with a closing mark after 「"
                    << lines[at - 1].toStdString() << "」";
                EXPECT_FALSE(at + 1 < lines.size() && QStringView{u"（「『《(["}.contains(line.back()))
                    << width << ": 「" << line.toStdString() << "」 ends with an opening mark";
            }
            if (width < 12 * character) continue;
            for (const QString& whole : test.whole)
                EXPECT_TRUE(
                    std::ranges::any_of(lines, [&](const QString& line) { return line.contains(whole); }))
                    << width << ": 「" << whole.toStdString()
                    << "」 is cut: " << lines.join(u"⏎"_s).toStdString();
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
