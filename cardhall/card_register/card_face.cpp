/*
 * Puts together the text of a card from three reads: its holder, its points and up to three of its
 * services. What has no row or no value becomes an empty text or 0, so the same eleven lines are
 * laid out however little is stored.
 */
#include "cardhall/card_register/card_face.h"

#include "host_interface/values/display_format.h"

namespace cardhall {
namespace {

using namespace rt;

// Must equal the top 3 of the services query: with more rows than this, the unsigned subtraction
// that counts the filler lines would wrap round.
constexpr std::size_t service_lines = 3;

Value field(const Result& result, std::string_view name) {
    return result.found() ? result.first()[name] : Value{};
}

Text text(const Value& value) {
    return value.text().or_empty();
}

Text day(const Value& value) {
    return format(value.date(), "[shortdate]").or_empty();
}

Text money(const Value& value) {
    return value.decimal().or_zero().str();
}

Text number(const Value& value) {
    return value.decimal().or_zero().padded(0).str();
}

Text service_line(const Value& name, const Value& remaining) {
    return text(name) + space(10) + number(remaining.whole()) + "次";
}

}  // namespace

Text card_face_text(Transaction& database, const Text& card) {
    const Result holder = database.select(
        "select cp, cz, hykflb_bm, kykb_fkrq, hykb_jsrq, xfje, kyye from hykb where hykb_kh = :card", card);
    const Result points =
        database.select("select hykjfb_yyjf, hykjfb_syjf from hykjfb where hykb_kh = :card", card);
    // Of more than three services, those with the highest id are shown.
    const Result services =
        database.select("select top 3 xmmc, sycs from hykxmhz where hykb_kh = :card order by id desc", card);

    std::vector<Text> lines{
        "卡号：" + card + space(6) + "车牌：" + text(field(holder, "cp")),
        "姓名：" + text(field(holder, "cz")) + space(6) + "卡类别：" + text(field(holder, "hykflb_bm")),
        "开卡日期：" + day(field(holder, "kykb_fkrq")),
        "卡有效期：" + day(field(holder, "hykb_jsrq")),
        "消费消费：" + money(field(holder, "xfje")) + space(7) + "卡内余额：" + money(field(holder, "kyye")),
        "已用积分：" + number(field(points, "hykjfb_yyjf")) + space(7) + "剩余积分：" +
            number(field(points, "hykjfb_syjf")),
        std::string(41, '-'),
        to_text(today().year()) + "年可享受服务：",
    };
    for (const Record& service : services) lines.push_back(service_line(service["xmmc"], service["sycs"]));
    // A null name and count make each filler line ten spaces and 0次.
    lines.insert(lines.end(), service_lines - services.size(), service_line(null, null));

    Text face;
    // The break goes in front of a line, so the text does not end with one.
    for (const Text& line : lines) face += face.is_empty() ? line : "\r\n" + line;
    return face;
}

}  // namespace cardhall
