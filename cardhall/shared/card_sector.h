#pragma once

#include "host_interface/host/card_device.h"

/// The data sector of the card that lies in the card printer.
namespace cardhall {

/// The printer's port, open for as long as this lives.
class DevicePort {
public:
    /// `ckh` is the port and `btl` its speed code.
    DevicePort(int ckh, int btl) : handle_(host::commopen(ckh, btl)) {}
    DevicePort(const DevicePort&) = delete;
    DevicePort& operator=(const DevicePort&) = delete;
    /// The printer's library expects to be given back even the handle 0.
    ~DevicePort() { host::commclose(handle_); }

    bool is_open() const { return handle_ != 0; }
    int handle() const { return handle_; }

private:
    int handle_;
};

/// The seconds that the printer gets to read, write or move a card.
inline constexpr int card_timeout = 10;

// Both use the sector key of the host's settings and show no message. They give `host::device_ok` on success
// and 0 when the port is not open. When the printer refuses they give the port's handle, or -1 for a handle
// that would read as success.

[[nodiscard]] int write_card_sector(const DevicePort& port, const rt::Text& data);
/// Empties `data` first.
[[nodiscard]] int read_card_sector(const DevicePort& port, rt::Text& data);

}  // namespace cardhall
