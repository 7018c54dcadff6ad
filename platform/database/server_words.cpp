// How a server's connection string and libpq's words about it may be shown: with the password masked.

#include <algorithm>
#include <cctype>
#include <regex>
#include <sstream>

#include "platform/database/server_database.h"

namespace rt {

namespace {

/// What a connection string holds as its password, each as written: after "password=" up to the next
/// keyword, a word of libpq's reading or one that was meant with it, and between the user and the host of a
/// URI, also percent-decoded.
std::vector<std::string> passwords_in(const std::string& connection_string) {
    static const std::regex keyword{R"((?:^|\s)password\s*=\s*('(?:[^'\\]|\\.)*'|.*?)(?=\s+\w+\s*=|\s*$))",
                                    std::regex::icase};
    static const std::regex uri{R"(^\w+://[^:/@?]*:([^?]*)@)"};
    static const std::regex query{R"([?&]password=([^&]*))", std::regex::icase};
    std::vector<std::string> found;
    for (const std::regex* pattern : {&keyword, &uri, &query}) {
        for (std::sregex_iterator match{connection_string.begin(), connection_string.end(), *pattern}, end;
             match != end; ++match) {
            const std::string written = (*match)[1];
            if (written.empty()) continue;
            found.push_back(written);
            std::istringstream words{written};
            for (std::string word; words >> word;) found.push_back(word);
            std::string decoded;
            for (std::size_t i = 0; i < written.size(); ++i) {
                const auto hex = [&](std::size_t at) {
                    return at < written.size() && std::isxdigit(static_cast<unsigned char>(written[at]));
                };
                if (written[i] == '%' && hex(i + 1) && hex(i + 2)) {
                    decoded += static_cast<char>(std::stoi(written.substr(i + 1, 2), nullptr, 16));
                    i += 2;
                } else {
                    decoded += written[i];
                }
            }
            if (decoded != written) found.push_back(decoded);
        }
    }
    // The longest first, so that a part of one is not masked before the whole.
    std::ranges::sort(found, std::greater{}, &std::string::size);
    return found;
}

bool is_letter_or_digit(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) != 0 || (c & 0x80) != 0;
}

/// Every occurrence of each password that stands on its own, not inside a longer word.
std::string masked(std::string text, const std::vector<std::string>& passwords) {
    for (const std::string& password : passwords) {
        for (std::size_t at = text.find(password); at != std::string::npos; at = text.find(password, at)) {
            const std::size_t after = at + password.size();
            const bool alone =
                (at == 0 || !is_letter_or_digit(text[at - 1]) || !is_letter_or_digit(password.front())) &&
                (after == text.size() || !is_letter_or_digit(text[after]) ||
                 !is_letter_or_digit(password.back()));
            if (!alone) {
                at += 1;
                continue;
            }
            text.replace(at, password.size(), "***");
            at += 3;
        }
    }
    return text;
}

}  // namespace

std::string shown_connection_string(std::string_view connection_string) {
    const std::string whole{connection_string};
    return masked(whole, passwords_in(whole));
}

std::string shown_server_words(std::string_view words, std::string_view connection_string) {
    return masked(std::string{words}, passwords_in(std::string{connection_string}));
}

DatabaseError server_refusal(std::string_view connection_string, std::string_view words) {
    return DatabaseError("无法使用数据库服务器（" + shown_connection_string(connection_string) + "）：" +
                         shown_server_words(words, connection_string));
}

}  // namespace rt
