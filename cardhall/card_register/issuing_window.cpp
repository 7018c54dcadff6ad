#include "cardhall/card_register/issuing_window.h"

#include "cardhall/card_register/card_face.h"
#include "cardhall/shared/messages.h"
#include "host_interface/host/globals.h"

namespace cardhall {
namespace {

using namespace rt;

/// The seconds that the printer gets to load or print a text.
constexpr int print_timeout = 15;

constexpr const char* instructions =
    "备注：\r\n1)如预览区域打印内容无误，直接点击打印；"
    " \r\n 2）如需修改打印内容或打印参数（如：位置，方向等），"
    "可在‘打印内容编辑预览区’或者参数位置调整区修改后，"
    "点击“确认修改”按钮完成修改。再点击“写卡打印”完成打印;";

/// Tells the operator when it is not open.
bool is_ready(const DevicePort& port) {
    if (!port.is_open()) notice("串口打开失败!");
    return port.is_open();
}

}  // namespace

w_hygl_fk::w_hygl_fk() : Window({.title = "发卡管理", .size = {2760, 1400}}) {
    open.extend([this] { show_card(); });

    publish("writecarddata", &w_hygl_fk::writecarddata);
    publish("readcarddata", &w_hygl_fk::readcarddata);
    publish("getserialnumber", &w_hygl_fk::getserialnumber);
    publish("printcardischarge", &w_hygl_fk::printcardischarge);
    publish("printdatasetting", &w_hygl_fk::printdatasetting);
}

void w_hygl_fk::show_card() {
    ddlb_1.select_item(1);
    st_4.set_text(instructions);

    const bool may_adjust = host::gs_operid == host::settings().print_operator;
    sle_9.set_enabled(may_adjust);
    sle_10.set_enabled(may_adjust);
    cb_16.set_enabled(may_adjust);

    if (card_.is_empty()) return notice("没有卡号信息");
    mle_1.set_text(card_face_text(sqlca(), card_));
}

// The buttons

void w_hygl_fk::write_and_print() {
    if (card_.is_empty()) return notice("没有卡号信息");
    if (!is_ready({ckh, btl})) return;

    // Read back before printing: a card that looks finished must carry its number.
    Text written;
    if (writecarddata(card_) != host::device_ok || readcarddata(written) != host::device_ok ||
        written != card_) {
        return notice("写卡失败!", Icon::stop);
    }
    if (pass_card(host::erase_and_print)) ++printed_;
}

bool w_hygl_fk::load_preview() {
    const int result = printdatasetting(Value{sle_9.text()}.as<int>(), Value{sle_10.text()}.as<int>(),
                                        ddlb_1.text() == "纵向" ? 1 : 0, mle_1.text());
    if (result == 0) notice("打印内容设置失败!", Icon::stop);
    return result == 1;
}

void w_hygl_fk::take_card_in() {
    const DevicePort port{ckh, btl};
    // A printer that takes no card says so at the next step that needs one.
    if (is_ready(port)) (void)host::cardinover(port.handle(), card_timeout);
}

/// Stops at the first trouble, where `printcardischarge` alone would go on and complain at every step.
bool w_hygl_fk::pass_card(int printtype) {
    // Loaded afresh, or a text from before the last edit of the preview would be printed.
    if (!load_preview()) return false;

    const int result = printcardischarge(printtype);
    if (result == 0) notice("卡片处理失败!", Icon::stop);
    return result == 1;
}

void w_hygl_fk::show_print_count() {
    const Text serial_number = getserialnumber();
    const Text count = "本次已打印" + to_text(printed_) + "次";
    notice(serial_number.is_empty() ? count : st_1.text() + serial_number + "\r\n" + count);
}

// The device functions

int w_hygl_fk::writecarddata(const Text& carddata) {
    return write_card_sector({ckh, btl}, carddata);
}

int w_hygl_fk::readcarddata(Text& carddata) {
    return read_card_sector({ckh, btl}, carddata);
}

Text w_hygl_fk::getserialnumber() {
    Text serial_number;
    const DevicePort port{ckh, btl};
    if (is_ready(port) &&
        host::requestserialnumber(port.handle(), serial_number, card_timeout) != host::device_ok) {
        notice("机器序列号查询失败!");
    }
    return serial_number;
}

int w_hygl_fk::printcardischarge(int printtype) {
    if (sendtxt.is_empty()) cb_16.clicked();
    cb_5.clicked();

    const DevicePort port{ckh, btl};
    if (!is_ready(port)) return -1;
    // Without a card, the printing below fails and gives the status that counts.
    (void)host::cardinover(port.handle(), card_timeout);
    const int status = host::eraseprintdischarge(port.handle(), printtype, 1, 1, print_timeout);
    return status == host::device_ok ? 1 : 0;
}

int w_hygl_fk::printdatasetting(int local_x, int local_y, int print_mode, const Text& print_text) {
    if (print_mode < 0 || print_mode > 3) {
        notice("纵/横向的值：只能在0-3之间！!");
        return 0;
    }
    const DevicePort port{ckh, btl};
    if (!is_ready(port)) return -1;

    // A buffer that could not be cleared refuses the text loaded next, whose status is given.
    (void)host::printbufferclear(port.handle(), print_timeout);
    const int length = static_cast<int>(len(print_text).or_zero());
    const bool loaded = host::printcharacterdatasetting(port.handle(), print_mode, local_x, local_y,
                                                        print_text, length, print_timeout) == host::device_ok;
    sendtxt = loaded ? print_text : "";
    return loaded ? 1 : 0;
}

}  // namespace cardhall
