/*
 * Turns the program's words into a CommandLine with getopt_long, masks passwords in those same
 * words, and builds the help text. Parsing runs on getopt's process-wide optind and optarg, so two
 * threads must not parse at once. The result holds copies of the values, while
 * hide_server_password overwrites the words in place. It therefore has to run after
 * parse_command_line, or the server would be read with its password masked.
 */
#include "host/desk/command_line.h"

#include <getopt.h>

#include <algorithm>
#include <cstring>
#include <string_view>

#include "host/desk/user_files.h"
#include "platform/database/server_database.h"
#include "platform/faces/faces.h"

namespace host {
namespace {

// The letter that ends each row is what getopt_long returns and what the switch in
// parse_command_line selects on. Only h also works as a short option. The empty row marks the
// table's end for getopt_long.
constexpr option options[] = {
    {"database", required_argument, nullptr, 'd'}, {"server", required_argument, nullptr, 's'},
    {"demo", no_argument, nullptr, 'm'},           {"operator", required_argument, nullptr, 'o'},
    {"open", required_argument, nullptr, 'w'},     {"faces", no_argument, nullptr, 'f'},
    {"install-faces", no_argument, nullptr, 'i'},  {"remove-faces", no_argument, nullptr, 'r'},
    {"help", no_argument, nullptr, 'h'},           {}};

[[noreturn]] void refuse(const std::string& reason) {
    throw std::invalid_argument(reason + " (--help lists the options)");
}

}  // namespace

CommandLine parse_command_line(int count, char** words) {
    CommandLine line;
    // Setting optind to 1 starts the scan afresh on each call. At a stray word getopt_long returns
    // -1 without moving on, so it is the throw in the default case that ends the loop there.
    for (optind = 1; optind < count;) {
        // Kept before the call, which moves optind past the option and its value.
        const std::string word = words[optind];
        // "+": stop at a stray word; ":": report a missing value, and print nothing.
        const int found = getopt_long(count, words, "+:h", options, nullptr);
        // An empty value counts as missing, so "--database=" is refused like a "--database" at the
        // end of the line.
        if (found == ':' || (optarg && !*optarg)) refuse(word + " needs a value");
        switch (found) {
            case 'd': line.database = optarg; break;
            case 's': line.server = optarg; break;
            case 'm': line.demo = true; break;
            case 'o': line.operator_code = optarg; break;
            case 'w': line.window_class = optarg; break;
            // The last task on the line wins: "--faces --help" shows the help.
            case 'f': line.task = CommandLine::Task::faces; break;
            case 'i': line.task = CommandLine::Task::install_faces; break;
            case 'r': line.task = CommandLine::Task::remove_faces; break;
            case 'h': line.task = CommandLine::Task::help; break;
            default: refuse("unknown option " + word);
        }
    }
    if (line.database && line.server) refuse("--database and --server cannot both be given");
    return line;
}

void hide_server_password(int count, char** words) {
    for (int at = 1; at < count; ++at) {
        // Every value that holds a password: "--server VALUE", "--server=VALUE" and its abbreviations, and
        // an earlier --server that a later one overrides.
        std::string_view word{words[at]};
        if (word.starts_with("--")) {
            const std::size_t equals = word.find('=');
            if (equals == std::string_view::npos) continue;
            word.remove_prefix(equals + 1);
        }
        const std::string written{word};
        const std::string shown = rt::shown_connection_string(written);
        if (shown == written) continue;
        char* value = words[at] + (std::strlen(words[at]) - written.size());
        // Zeros go in first, so that a shorter masked text leaves nothing of the old value behind
        // it.
        std::memset(value, 0, written.size());
        std::copy_n(shown.begin(), std::min(shown.size(), written.size()), value);
    }
}

std::string usage() {
    // The paths at the end are worked out for the current user, so a Fault from them, when no home
    // folder is known, comes out of here too.
    return R"(Usage: shop_host [OPTION...]
Starts the shop desk.

  --database FILE  work on the shop in FILE; a missing one is created, with empty tables
  --server URL     work on the shop on a PostgreSQL server, by libpq's connection string or URI
                   ('service=shop', 'postgresql://desk@host/shop'); on an empty database the shop's
                   tables are created. The password comes from libpq's password file or service file
  --demo           a shop that is created holds the demo shop
  --operator CODE  work as that operator, not as the one in the settings
  --open CLASS     open that window at once, such as w_hygl_kk
  --faces          list the faces that the desk draws each name of a face in
  --install-faces  have the user's other programs draw the names that this machine has no face of as
                   the desk does, such as in the desk's documents opened later; an installed face wins
  --remove-faces   take that back
  --help           show this text

Without --database the desk works on a demo shop, which it creates on the first start:
  )" + default_database().string() +
           "\nThe settings (operator, card sector key, print operator, printed header lines) are in\n  " +
           settings_file().string() + "\n--install-faces writes\n  " +
           rt::user_font_configuration_file().string() + "\n";
}

}  // namespace host
