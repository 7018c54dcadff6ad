/*
 * Makes and checks password digests with libsodium. Each digest is a string that carries its own
 * salt and cost, so checking needs only the digest and the password.
 */
#include "host_interface/files/password_digest.h"

#include <sodium.h>

#include <array>

#include "platform/secrets/password_cost.h"

namespace rt {
namespace {

// The width must hold the longest string that libsodium writes, closing zero included.
static_assert(password_digest_width >= crypto_pwhash_STRBYTES);

struct Cost {
    unsigned long long operations;
    std::size_t memory;
};

Cost cost{crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE};

void start_sodium() {
    // A repeated `sodium_init` gives 1, not an error, so each use may call this first.
    if (sodium_init() < 0) throw Fault("the password library cannot start");
}

}  // namespace

void use_cheap_password_digests() {
    cost = {crypto_pwhash_OPSLIMIT_MIN, crypto_pwhash_MEMLIMIT_MIN};
}

Text password_digest(const Text& password) {
    if (password.is_null()) throw Fault("null where a password is needed");
    start_sodium();
    std::array<char, crypto_pwhash_STRBYTES> digest{};
    const std::string& bytes = password.str();
    if (crypto_pwhash_str(digest.data(), bytes.data(), bytes.size(), cost.operations, cost.memory) != 0) {
        throw Fault("not enough memory for a password digest");
    }
    return digest.data();
}

bool is_password_digest(const Text& stored) {
    return stored.str().starts_with(crypto_pwhash_STRPREFIX);
}

bool digest_matches(const Text& digest, const Text& password) {
    if (password.is_null() || !is_password_digest(digest)) return false;
    start_sodium();
    const std::string& bytes = password.str();
    // Trailing blanks, such as a fixed-width column adds, would make the check fail. Zero means a
    // match.
    return crypto_pwhash_str_verify(right_trim(digest).str().c_str(), bytes.data(), bytes.size()) == 0;
}

}  // namespace rt
