/*
 * Answers the card device's calls from one in-memory record instead of hardware. Each operation
 * first goes through `record` or `accept`, which log the call and look for its name among the
 * refusing ones; `accept` also wants the port open under the current handle, so `commopen` has to
 * come first. Texts gather in `loaded`, and a print copies them to `printed`.
 */
#include "host/simulated_card_printer.h"

#include "host_interface/host/card_device.h"
#include "host_interface/values/encoding.h"

namespace host {
namespace {

using namespace rt;

constexpr int refused = 1;

std::string written(int number) {
    return std::to_string(number);
}

std::string written(const Text& text) {
    return '"' + text.str() + '"';
}

/// Records the call and tells whether the function has been left working.
template <class... A>
bool record(const std::string& function, int first, const A&... others) {
    // The fold puts ", " before each further argument, so port 3 and speed code 9 are logged as
    // `commopen(3, 9)`. Logging comes before the look-up in `failing`, so refused calls are in the
    // log too.
    card_printer().calls.push_back(((function + '(' + written(first)) + ... + (", " + written(others))) +
                                   ')');
    return !card_printer().failing.contains(function);
}

/// The same for a call that needs the open port.
template <class... A>
bool accept(const std::string& function, int handle, const A&... others) {
    // `record` has to stand first: behind the port check, `&&` would skip it and a call on a
    // closed port would leave no trace.
    return record(function, handle, others...) && card_printer().port_open && handle == card_printer().handle;
}

bool opens_sectors(const Text& key) {
    return upper(key) == upper(card_printer().key);
}

}  // namespace

SimulatedCardPrinter& card_printer() {
    static SimulatedCardPrinter printer;
    return printer;
}

int commopen(int port, int speed_code) {
    // 0 means "not open", whether the function is set to fail or the handle itself is 0. A failed
    // second opening also marks an open port as closed.
    const int handle = record("commopen", port, speed_code) ? card_printer().handle : 0;
    card_printer().port_open = handle != 0;
    return handle;
}

int commclose(int handle) {
    if (accept("commclose", handle)) card_printer().port_open = false;
    // The answer is 0 even when the call was not accepted; the port then keeps its state.
    return 0;
}

int rfidcardrequestandwritedata(int handle, int sector, int key_kind, const Text& key, const Text& data,
                                int timeout) {
    if (!accept("rfidcardrequestandwritedata", handle, sector, key_kind, data, timeout)) return refused;
    if (!opens_sectors(key)) return refused;
    // Reached only after both checks, so a refused write leaves the sector as it was.
    card_printer().sectors[sector] = data.or_empty();
    return device_ok;
}

int rfidcardrequestandreaddata(int handle, int sector, int key_kind, const Text& key, Text& data,
                               int timeout) {
    if (!accept("rfidcardrequestandreaddata", handle, sector, key_kind, timeout)) return refused;
    if (!opens_sectors(key)) return refused;
    // A sector that was never written is no error: `[]` adds an empty entry for it.
    data = card_printer().sectors[sector];
    return device_ok;
}

int requestserialnumber(int handle, Text& serial_number, int timeout) {
    if (!accept("requestserialnumber", handle, timeout)) return refused;
    serial_number = card_printer().serial_number;
    return device_ok;
}

int cardinover(int handle, int timeout) {
    return accept("cardinover", handle, timeout) ? device_ok : refused;
}

int eraseprintdischarge(int handle, int print_type, int erase, int discharge, int timeout) {
    if (!accept("eraseprintdischarge", handle, print_type, erase, discharge, timeout)) return refused;
    // Other print types succeed without adding a card. `loaded` is copied, not emptied, so a
    // second print without `printbufferclear` repeats the same texts.
    if (print_type == erase_and_print) card_printer().printed.push_back(card_printer().loaded);
    return device_ok;
}

int printbufferclear(int handle, int timeout) {
    if (!accept("printbufferclear", handle, timeout)) return refused;
    card_printer().loaded.clear();
    return device_ok;
}

int printcharacterdatasetting(int handle, int direction, int x, int y, const Text& text, int length,
                              int timeout) {
    if (!accept("printcharacterdatasetting", handle, direction, x, y, text, length, timeout)) return refused;
    // A negative length must be refused before the cast below, where it would become a huge count
    // and let the whole text through.
    if (direction < 0 || direction > 3 || length < 0) return refused;
    // A printer takes exactly the bytes that it is told of, and knows no character outside GBK.
    const std::string bytes = encoding::to_gbk(text.str()).substr(0, static_cast<std::size_t>(length));
    // The length counts bytes, and a Chinese character takes two in GBK: a length of 4 keeps two
    // of them.
    card_printer().loaded.push_back({direction, x, y, encoding::from_gbk(bytes)});
    return device_ok;
}

}  // namespace host
