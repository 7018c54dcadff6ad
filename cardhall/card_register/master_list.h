#pragma once

#include "host_interface/host/windows.h"

namespace cardhall {

/// A master list that is read again after every save, stored or not, so that it always shows the table.
class MasterList : public host::w_base_template_basic {
public:
    /// Given a `code_column`, the save refuses a list in which two rows have the same code.
    MasterList(const rt::Text& title, std::string_view definition, rt::Text code_column = {});

private:
    void save() override;
    bool show_repeated_codes();
    void filter_by(const rt::Text& condition);

    const rt::Text code_column_;
};

}  // namespace cardhall
