#pragma once

#include <optional>

#include "host_interface/database/transaction.h"

/// Card passwords. `hykb.hykb_mm` holds a salted digest or, in rows from before digests were kept, the
/// password itself. Nothing else in the library looks into that column.
namespace cardhall {

/// What to store for a password that the operator has typed: its digest. An empty or null one stays as it is.
rt::Text stored_password(const rt::Text& typed);

enum class PasswordCheck {
    right,
    /// Also for a card that does not exist or cannot be read.
    wrong,
    /// The stored password is null. Whether that passes is for the caller to say.
    none_stored,
};

/// A password that was found stored in clear and was right, with the digest to store in its place.
struct ClearPassword {
    rt::Text card;
    rt::Text clear;
    rt::Text digest;
};

/// Compares exactly, so trim `offered` first where blanks do not count. Slow on purpose: call it before a
/// unit of work takes the database, not inside one. `read_error` gets the database's words when the card
/// cannot be read, and "" otherwise; without it such a card throws `DatabaseError`. When the stored password
/// is right but in clear, `clear` gets its replacement, for the operation to store with
/// `replace_clear_password`.
PasswordCheck check_password(rt::Transaction& database, const rt::Text& card, const rt::Text& offered,
                             rt::Text* read_error = nullptr, std::optional<ClearPassword>* clear = nullptr);

/// Stores the digest in place of the clear password, in the unit of work of the operation that checked it,
/// unless the password was changed meanwhile.
void replace_clear_password(rt::UnitOfWork& work, const std::optional<ClearPassword>& clear);

}  // namespace cardhall
