#pragma once

#include "host_interface/host/controls.h"

namespace cardhall {

/// The lines of a recharge document. A line's amount follows its service, count and price, key by key.
class RechargeLineGrid : public host::u_dw {
public:
    /// `head` must outlive it.
    RechargeLineGrid(rt::Container& parent, std::string_view name, const Options& options, rt::Grid& head);

    /// Writes the total of the lines into the head. No edit raises it, so the head lags until the save.
    rt::Event<> ue_sum{*this, "ue_sum", [this] { total_into_head(); }};

private:
    void follow_factor(const rt::Text& column, const rt::Text& typed);
    void total_into_head();

    rt::Grid& head_;
};

}  // namespace cardhall
