/*
 * Reads and writes one fixed sector through an open DevicePort and folds the device's answer into
 * a single result code by way of outcome.
 */
#include "cardhall/shared/card_sector.h"

#include "host_interface/host/globals.h"

namespace cardhall {
namespace {

constexpr int data_sector = 1;
constexpr int key_kind = 0;

// The device's own failure status is dropped: with handle 5, a refusal comes back as 5 whatever
// its cause.
int outcome(const DevicePort& port, int status) {
    if (status == host::device_ok) return status;
    return port.handle() == host::device_ok ? -1 : port.handle();
}

}  // namespace

int write_card_sector(const DevicePort& port, const rt::Text& data) {
    if (!port.is_open()) return 0;
    return outcome(port, host::rfidcardrequestandwritedata(port.handle(), data_sector, key_kind,
                                                           host::settings().sector_key, data, card_timeout));
}

int read_card_sector(const DevicePort& port, rt::Text& data) {
    // Emptied before the port check, so that a closed port leaves no earlier card's data behind.
    data = "";
    if (!port.is_open()) return 0;
    return outcome(port, host::rfidcardrequestandreaddata(port.handle(), data_sector, key_kind,
                                                          host::settings().sector_key, data, card_timeout));
}

}  // namespace cardhall
