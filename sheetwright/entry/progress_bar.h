#pragma once

#include <cstdint>

#include "host_interface/windows/controls.h"

namespace sheetwright {

/// A progress bar with a range and a step. Its value may leave the range; the bar then stays at that end.
class uo_dwr_progressbar : public rt::ProgressBar {
public:
    using ProgressBar::ProgressBar;

    /// Shows the bar for the range that it has.
    void initialize() { redraw(); }
    void setrange(int lowest, int highest);
    void setstep(std::uint16_t step) { stepvalue = step; }
    void setvalue(int new_value);
    void stepit() { setvalue(value + stepvalue); }

    /// Raised before the value changes, even to what it was.
    rt::Event<void(int old_value, int new_value)> valuechanged{*this, "valuechanged"};

private:
    void redraw();

    int value = 0;
    int minvalue = 0;
    int maxvalue = 0;
    std::uint16_t stepvalue = 0;
};

}  // namespace sheetwright
