#include "tests/support/named_addresses.h"

#include <dlfcn.h>
#include <netdb.h>

#include <map>
#include <mutex>
#include <utility>

namespace support {
namespace {

std::mutex names_lock;
std::map<std::string, std::vector<std::string>>& names() {
    static std::map<std::string, std::vector<std::string>> named;
    return named;
}

}  // namespace

NameOfAddresses::NameOfAddresses(std::string name, std::vector<std::string> addresses)
    : name_(std::move(name)) {
    const std::lock_guard lock{names_lock};
    names()[name_] = std::move(addresses);
}

NameOfAddresses::~NameOfAddresses() {
    const std::lock_guard lock{names_lock};
    names().erase(name_);
}

}  // namespace support

/// The system's lookup, but for the names that a `NameOfAddresses` holds: their addresses, each as the
/// system reads it as a number, in one list, which the system's `freeaddrinfo` frees node by node.
extern "C" int getaddrinfo(const char* node, const char* service, const addrinfo* hints, addrinfo** found) {
    using Lookup = int (*)(const char*, const char*, const addrinfo*, addrinfo**);
    static const auto system_lookup = reinterpret_cast<Lookup>(dlsym(RTLD_NEXT, "getaddrinfo"));
    std::vector<std::string> addresses;
    if (node) {
        const std::lock_guard lock{support::names_lock};
        if (const auto named = support::names().find(node); named != support::names().end())
            addresses = named->second;
    }
    if (addresses.empty()) return system_lookup(node, service, hints, found);
    addrinfo numeric{};
    numeric.ai_flags = AI_NUMERICHOST;
    numeric.ai_family = hints ? hints->ai_family : AF_UNSPEC;
    numeric.ai_socktype = hints ? hints->ai_socktype : 0;
    numeric.ai_protocol = hints ? hints->ai_protocol : 0;
    addrinfo* first = nullptr;
    addrinfo** next = &first;
    for (const std::string& address : addresses) {
        // An address of another family than the one asked for is none of the answer.
        if (system_lookup(address.c_str(), service, &numeric, next) != 0) continue;
        while (*next) next = &(*next)->ai_next;
    }
    if (!first) return EAI_NONAME;
    *found = first;
    return 0;
}
