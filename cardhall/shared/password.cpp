#include "cardhall/shared/password.h"

#include "host_interface/files/password_digest.h"

namespace cardhall {

using namespace rt;

Text stored_password(const Text& typed) {
    return typed.is_empty() ? typed : password_digest(typed);
}

PasswordCheck check_password(Transaction& database, const Text& card, const Text& offered, Text* read_error) {
    const Result found = database.select("select hykb_mm from hykb where hykb_kh = :card", card);
    if (read_error) *read_error = found.error_text();
    Text stored;
    if (!found.into(stored)) return PasswordCheck::wrong;
    if (stored.is_null()) return PasswordCheck::none_stored;

    const bool matches = is_password_digest(stored) ? digest_matches(stored, offered) : stored == offered;
    return matches ? PasswordCheck::right : PasswordCheck::wrong;
}

}  // namespace cardhall
