#pragma once

#include <span>
#include <string>

#include "host_interface/database/connection.h"

namespace bench {

constexpr int repair_orders = 100'000;

/// A year of orders in the shop of `sqlca`, one every five minutes, over a thousand plates, with every
/// column of the archive filled.
void fill_repair_year();

/// Touches every value of every row, as a program that only reads would.
class CountingSink : public rt::RowSink {
public:
    void columns(std::span<const std::string>) override {}
    void row(std::span<rt::Value> values) override {
        ++rows;
        for (const rt::Value& value : values) touched += !value.is_null();
    }

    int rows = 0;
    long touched = 0;
};

}  // namespace bench
