#include <fstream>
#include <iostream>

#include "host/desk/desk.h"
#include "host/desk/shipped_files.h"
#include "host/gallery/samples.h"
#include "host/shop.h"
#include "host_interface/host/globals.h"
#include "platform/database/save_outcomes.h"
#include "platform/files/temporary_folder.h"
#include "platform/objects/message_presenter.h"
#include "platform/objects/scheduler.h"
#include "platform/widgets/application.h"

namespace {

using namespace host;
namespace fs = std::filesystem;

/// Gives the number of windows that could not be pictured.
int write_gallery(const fs::path& folder) {
    create_directories(folder);
    const rt::TemporaryFolder scratch;
    load_application();
    open_shop(scratch / "shop.db", NewShop::demo);
    if (!lay_out_shipped_files(scratch.path()))
        std::cerr << "shop_gallery: the pictures of the windows are missing\n";
    sign_in(settings().operator_code);

    const rt::Application application{"shop_gallery", rt::Application::Display::offscreen};
    rt::set_message_presenter({});  // nobody is there to answer
    Desk desk{"演示"};
    rt::settle();
    desk.main_window().save_png(folder / "main_window.png");

    // Two of the longest messages, which must show whole.
    rt::save_png(
        rt::MessageBox{"正在存盘...",
                       "存盘成功!是否立即打印?\n选择<是>--该单据将会立即打印;\n选择<否>--当前单据仅保存！\n"
                       "可以下次在财务管理客户结算中打印！",
                       rt::Icon::question, rt::Buttons::yes_no},
        folder / "message_print_question.png");
    rt::save_png(
        rt::MessageBox{
            "导出",
            "已导出到 " + (fs::path{"/home/operator/Documents/会员卡"} / "card_register_list.xls").string()},
        folder / "message_exported.png");
    // What a start tells of a record of this machine: a long path of the records and a long save's name.
    rt::save_png(
        rt::MessageBox{
            "存盘结果",
            "本机记下的一次存盘已经损坏，无法向数据库服务器查问它是否存上：本机已把它改名留下，以后不再提到它"
            "。\n（" +
                (fs::path{"/home/operator/.local/share/shop-desk/unsettled-saves/5f0c2d7e3b1a4c55"} /
                 "4242-1870345.save.damaged")
                    .string() +
                "）\n\n请在店里查看 2026-12-30 18:00:00 前后的存盘「会员充值 "
                "80012345 张建国 2160.50 元，赠送洗车 3 次」是否已经存上，再决定是否重新存盘。",
            rt::Icon::exclamation},
        folder / "message_record_put_aside.png");
    // A record whose database cannot be asked, with a long address and the server's words.
    const std::string sent_to = "host=shop-server.workshop.example port=5433 dbname=shop_restored_20261230";
    rt::save_png(end_asking_question(
                     "本机上次运行时（2026-12-30 18:00:00）的存盘「会员充值 80012345」是发往" +
                     rt::database_in_words(sent_to) +
                     " 的，本机连不上那个数据库，无法向它查问：\nconnection to server at "
                     "\"shop-server.workshop.example\" "
                     "(192.168.1.20), port 5433 failed: Connection refused\n\n"
                     "请在店里查看这次存盘是否已经存上，再决定是否重新存盘。\n\n（供技术人员查看：它发往 " +
                     sent_to + "）"),
                 folder / "message_cannot_be_asked.png");
    // A save stored in the database that it was sent to, which the desk's own lacks.
    rt::save_png(
        rt::MessageBox{
            "存盘结果",
            "本机上次运行时（2026-12-30 18:00:00）的存盘「充金额：卡 8001，100.00」已经存上了，存在它发往的" +
                rt::database_in_words("host=shop-server port=5432 dbname=shop") + " 里。但本机现在用的" +
                rt::database_in_words("host=shop-standby port=5432 dbname=shop") +
                " 里没有这次存盘：两个数据库已经不一样了（比如备用服务器在主服务器还在运行时启用了，或者换上"
                "了存盘之前的"
                "备份或副本）。\n\n请在本机现在用的数据库里查看这次存盘的内容，缺少的请重新录入，并告诉管理数"
                "据库服"
                "务器的人。"
                "\n\n（供技术人员查看：它发往 host=shop-server port=5432 dbname=shop）",
            rt::Icon::exclamation},
        folder / "message_stored_elsewhere.png");
    // A second record of a save whose answer was told to the first.
    rt::save_png(
        rt::MessageBox{
            "存盘结果",
            "本机上次运行时（2026-12-30 18:00:00）的存盘「充金额：卡 8001，100.00」没有存上。这个结果已在 "
            "2026-12-30 18:03:18 "
            "告诉过用这次存盘的另一份记录启动的程序（记录被复制过），那时也许已经重新存过。"
            "请不要照这里再存一次，先在店里查看它是否已经重新存上。",
            rt::Icon::exclamation},
        folder / "message_answered_before.png");
    // A record that its folder would not let go once its save was told, with the command that undoes it.
    const fs::path records{"/home/operator/.local/share/shop-desk/unsettled-saves/5f0c2d7e3b1a4c55"};
    rt::save_png(
        rt::MessageBox{"存盘结果",
                       "本机没能删去这次存盘的记录（没有写入此文件夹的权限），它仍在：\n" +
                           (records / "cc5f32a41254eac27adc6f2ff6901809-1798759469.save").string() +
                           "\n这个结果已经告诉过您，已经记下了，以后不会再请您重新存盘。请运行：\nchmod "
                           "u+rwX " +
                           records.string() + "\n再启动。",
                       rt::Icon::exclamation},
        folder / "message_record_left.png");
    // The save dialog of a query's export, over a folder that already holds two workbooks.
    for (const char* earlier : {"维修项目统计.xls", "会员卡.XLS"})
        std::ofstream{scratch / earlier} << "earlier";
    rt::save_png(
        rt::SaveFileDialog{"请输入要保存的文件名称", scratch / "维修项目统计.xls", "Excel file", "xls"},
        folder / "file_dialog.png");

    int missing = 0;
    for (const std::string& name : sample_windows()) {
        const fs::path file = folder / (name + ".png");
        bool saved = false;
        rt::run_guarded(
            [&] { saved = show_sample(name, [&](rt::Window& window) { save_png(window, file); }); });
        (saved ? std::cout : std::cerr << "shop_gallery: could not write ") << file.string() << '\n';
        missing += !saved;
    }
    return missing;
}

}  // namespace

int main(int count, char** words) {
    if (count != 2 || words[1][0] == '-') {
        std::cerr << "Usage: shop_gallery DIR    writes a PNG of every window on the demo shop into DIR\n";
        return 1;
    }
    try {
        return write_gallery(words[1]) == 0 ? 0 : 1;
    } catch (const std::exception& error) {
        std::cerr << "shop_gallery: " << error.what() << '\n';
        return 1;
    }
}
