#pragma once

#include <string>
#include <vector>

namespace support {

/// A host name that leads to the addresses given, in that order, for as long as the object lives: the
/// program's lookups of it, libpq's among them, are answered so, as a machine's resolver answers for a name
/// of several addresses. Nothing of the machine changes. A program that uses it exports `getaddrinfo`, so
/// that the client library, which is loaded by name, looks its names up here too.
class NameOfAddresses {
public:
    NameOfAddresses(std::string name, std::vector<std::string> addresses);
    ~NameOfAddresses();
    NameOfAddresses(const NameOfAddresses&) = delete;
    NameOfAddresses& operator=(const NameOfAddresses&) = delete;

private:
    std::string name_;
};

}  // namespace support
