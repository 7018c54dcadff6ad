#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "host_interface/host/globals.h"

namespace host {

/// The device behind host_interface/host/card_device.h: a printer with one card in it. No real one is driven.
/// Tests set it up and look into it directly; `card_printer() = {}` gives a new one.
struct SimulatedCardPrinter {
    struct PrintedText {
        int direction = 0;
        int x = 0;
        int y = 0;
        rt::Text text;
    };

    /// What `commopen` answers; 0 for a port that does not open.
    int handle = 7;
    /// The names of the functions that refuse.
    std::set<std::string> failing;
    rt::Text serial_number = "SIM-000001";
    /// The key that opens the card's sectors, in either letter case.
    rt::Text key = Settings{}.sector_key;
    std::map<int, rt::Text> sectors;

    bool port_open = false;
    std::vector<PrintedText> loaded;
    /// What stands on each card that has been printed.
    std::vector<std::vector<PrintedText>> printed;
    /// Every call, written like `printbufferclear(7, 15)`. Texts are in double quotes; a text that the call
    /// fills is left out, and so is the key, which is a secret.
    std::vector<std::string> calls;
};

SimulatedCardPrinter& card_printer();

}  // namespace host
