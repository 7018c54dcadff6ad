#pragma once

#include "host_interface/values/text.h"

/// The card printer's library. Every function but `commopen` and `commclose` gives a status, and `timeout` is
/// in seconds.
namespace host {

/// The status of success; any other is a refusal.
inline constexpr int device_ok = 32;

/// Gives the port's handle, or 0 when it does not open.
[[nodiscard]] int commopen(int port, int speed_code);
/// Also takes the handle 0.
int commclose(int handle);

/// Both refuse a `key` that is not the sector's.
[[nodiscard]] int rfidcardrequestandwritedata(int handle, int sector, int key_kind, const rt::Text& key,
                                              const rt::Text& data, int timeout);
[[nodiscard]] int rfidcardrequestandreaddata(int handle, int sector, int key_kind, const rt::Text& key,
                                             rt::Text& data, int timeout);

[[nodiscard]] int requestserialnumber(int handle, rt::Text& serial_number, int timeout);

/// Takes a card in.
[[nodiscard]] int cardinover(int handle, int timeout);
/// What `eraseprintdischarge` does with the card. Only the first prints the loaded texts.
enum PrintType { erase_and_print, erase_only, feed_out, eject };
/// Treats the card as its `PrintType` says and gives it back.
[[nodiscard]] int eraseprintdischarge(int handle, int print_type, int erase, int discharge, int timeout);

/// Drops the loaded texts.
[[nodiscard]] int printbufferclear(int handle, int timeout);
/// Loads a text to print. `direction` is 0 to 3 and `length` counts the text's GBK bytes.
[[nodiscard]] int printcharacterdatasetting(int handle, int direction, int x, int y, const rt::Text& text,
                                            int length, int timeout);

}  // namespace host
