/*
 * Checks an offered password against hykb in either stored form and moves a clear one to a digest
 * in two steps: check_password only prepares the ClearPassword, and replace_clear_password writes
 * it later, inside the caller's unit of work.
 */
#include "cardhall/shared/password.h"

#include "host_interface/files/password_digest.h"

namespace cardhall {

using namespace rt;

Text stored_password(const Text& typed) {
    return typed.is_empty() ? typed : password_digest(typed);
}

PasswordCheck check_password(Transaction& database, const Text& card, const Text& offered, Text* read_error,
                             std::optional<ClearPassword>* clear) {
    const Result found = database.select("select hykb_mm from hykb where hykb_kh = :card", card);
    if (read_error) {
        *read_error = found.error_text();
        if (!found.ok()) return PasswordCheck::wrong;
    }
    Text stored;
    if (!found.into(stored)) return PasswordCheck::wrong;
    if (stored.is_null()) return PasswordCheck::none_stored;

    if (is_password_digest(stored))
        return digest_matches(stored, offered) ? PasswordCheck::right : PasswordCheck::wrong;
    if (!(stored == offered)) return PasswordCheck::wrong;
    // The offered text equals the stored one here, so its digest stands for the same password.
    if (clear) *clear = ClearPassword{card, stored, password_digest(offered)};
    return PasswordCheck::right;
}

void replace_clear_password(UnitOfWork& work, const std::optional<ClearPassword>& clear) {
    if (!clear) return;
    // Read again because the check ran earlier: if "abc" was checked and the row now holds another
    // password, storing the digest of "abc" would undo that change.
    const Result stored = work.select("select hykb_mm from hykb where hykb_kh = :card", clear->card);
    Text now;
    if (!stored.into(now) || !(now == clear->clear)) return;  // changed meanwhile
    work.execute("update hykb set hykb_mm = :digest where hykb_kh = :card", clear->digest, clear->card);
}

}  // namespace cardhall
