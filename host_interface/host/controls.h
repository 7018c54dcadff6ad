#pragma once

#include "host_interface/windows/controls.h"
#include "host_interface/windows/grid_control.h"

namespace host {

/// The one box in which the operator sees the database's words: a failed read or write.
void show_database_error(const rt::Text& error_text);

/// What the host's two grid classes share: the grid starts bound to `sqlca`, and a failed retrieve or update
/// shows one box, titled "数据库错误", with the database's words.
class HostGrid : public rt::GridControl {
public:
    HostGrid(rt::Container& parent, std::string_view name, const Options& options);
};

class u_dw : public HostGrid {
public:
    u_dw(rt::Container& parent, std::string_view name, const Options& options);

    /// A protected grid takes no edits from the operator; scripts can still set its items.
    void set_edit_protect(bool protect) { set_read_only(protect); }

    /// Raised by `itemchanged`, so before the value is stored.
    rt::Event<rt::EditVerdict(int row, const rt::Text& column, const rt::Text& data)> itemchanged_user{
        *this, "itemchanged_user"};
};

class uo_dw : public HostGrid {
public:
    uo_dw(rt::Container& parent, std::string_view name, const Options& options);

    /// Enter was pressed. True means that the script has dealt with it.
    rt::Event<bool()> ue_enter{*this, "ue_enter"};
    /// The current cell's drop-down is opening. True means that the script shows something in its place.
    rt::Event<bool()> ue_dropdown{*this, "ue_dropdown"};
};

/// The host's command button. This host adds nothing to the plain one.
class u_command : public rt::Button {
public:
    using Button::Button;
};

}  // namespace host
