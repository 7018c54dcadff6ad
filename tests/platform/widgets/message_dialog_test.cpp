// The message box shows its whole text, however long, and answers as the script expects.

#include <gtest/gtest.h>

#include <QPushButton>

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
