#include <fstream>
#include <iostream>

#include "host/desk/desk.h"
#include "host/desk/shipped_files.h"
#include "host/gallery/samples.h"
#include "host/shop.h"
#include "host_interface/host/globals.h"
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
