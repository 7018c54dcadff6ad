/*
 * Splits the handed text into phone numbers, lists one per row and counts them against the total
 * handed over.
 */
#include "host/windows/text_message_window.h"

#include "host_interface/host/globals.h"

namespace host {

using namespace rt;

std::vector<Text> handed_phone_numbers(const Text& numbers) {
    std::vector<Text> phones;
    const std::string all = numbers.or_empty().str();
    for (std::size_t from = 0; from <= all.size();) {
        // After the last ";" `find` gives `npos`, which `min` cuts to the text's length; "a;b"
        // steps `from` through 0, 2 and 4, which ends the loop.
        const std::size_t end = std::min(all.find(';', from), all.size());
        if (const Text phone = trim(Text{all.substr(from, end - from)}); !phone.is_empty())
            phones.push_back(phone);
        from = end + 1;
    }
    return phones;
}

w_sms_main_new::w_sms_main_new() : w_popup({.title = "短信发送", .size = {1912, 1600}}) {
    const std::vector<Text> phones = handed_phone_numbers(is_电话号码);
    for (const Text& phone : phones) dw_numbers.insert_row().set("phone", phone);
    const auto listed = static_cast<std::int64_t>(phones.size());
    Text count = "共 " + Text{std::to_string(listed)} + " 个号码";
    // With 5 handed and 3 listed, the label adds 2 without a number; a null count reads as zero
    // and adds nothing.
    if (const std::int64_t handed = is_shoujicount.or_zero(); handed > listed)
        count += "，另有 " + Text{std::to_string(handed - listed)} + " 条资料没有号码";
    st_count.set_text(count);
}

}  // namespace host
