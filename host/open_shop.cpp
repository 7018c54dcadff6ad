#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <cstring>

#include "host/shop.h"
#include "host_interface/database/transaction.h"
#include "host_interface/objects/embedded_text.h"
#include "platform/database/embedded_database.h"
#include "platform/database/server_address.h"
#include "platform/database/server_database.h"
#include "platform/files/temporary_folder.h"

namespace host {

using namespace rt;
namespace fs = std::filesystem;

std::span<const EmbeddedText> schema_scripts();
std::span<const EmbeddedText> upgrade_scripts();
std::span<const EmbeddedText> demo_scripts();

namespace {

void run_scripts(Connection& connection, std::span<const EmbeddedText> scripts) {
    for (const auto& [name, text] : scripts) {
        try {
            run_script(connection, text);
        } catch (const DatabaseError& error) {
            throw DatabaseError(std::string{name} + ".sql, " + error.what());
        }
    }
}

/// The question that only a shop's database answers.
constexpr std::string_view shop_question = "select count(*) from payment_methods";
/// The version of the shop's tables on a server, which rises with each script added to schema/upgrades/.
constexpr int server_tables_version = 1;

/// Writes the shop's tables, with the demo shop's rows where asked, into a database that holds none.
void write_shop(Connection& connection, NewShop contents) {
    run_scripts(connection, schema_scripts());
    run_scripts(connection, upgrade_scripts());
    if (contents == NewShop::demo) run_scripts(connection, demo_scripts());
}

/// Makes a database file that holds a new shop.
void write_shop_file(const fs::path& file, NewShop contents) {
    const auto connection = open_embedded_database(file);
    connection->begin();
    write_shop(*connection, contents);
    connection->commit();
}

void create(const fs::path& file, NewShop contents) {
    const fs::path folder = absolute(file).parent_path();
    create_directories(folder);
    const TemporaryFolder workshop{folder};
    const fs::path draft = workshop / "draft.db";
    write_shop_file(draft, contents);
    // When another desk has been quicker, its shop is the one to work on.
    if (renameat2(AT_FDCWD, draft.c_str(), AT_FDCWD, file.c_str(), RENAME_NOREPLACE) != 0 &&
        errno != EEXIST) {
        throw std::system_error(errno, std::generic_category());
    }
}

}  // namespace

void open_shop(const fs::path& file, NewShop contents) {
    const auto refusal = [&](const std::string& reason) {
        return DatabaseError("cannot open " + file.string() + ": " + reason);
    };
    std::error_code ignored;
    try {
        if (!exists(file, ignored)) create(file, contents);
    } catch (const std::system_error& error) {
        throw DatabaseError("cannot create " + file.string() + ": " + error.code().message());
    }
    // Found out now, not when the first payment is to be saved.
    if (access(file.c_str(), R_OK | W_OK) != 0) throw refusal(std::strerror(errno));
    if (file_size(file, ignored) == 0) throw refusal("it is empty, not a shop's database");

    auto connection = open_embedded_database(file);
    try {
        connection->run(shop_question, {}, nullptr);
        // A shop made earlier gets what has been added since. Each statement on its own: one that finds its
        // index there writes nothing and so waits for no other desk.
        run_scripts(*connection, upgrade_scripts());
    } catch (const DatabaseError& error) {
        throw refusal(error.what());
    }
    sqlca().connect(std::move(connection));
}

std::string server_shop_name(const std::string& database_address) {
    const std::optional<rt::ServerAddress> parts = rt::address_parts(database_address);
    if (!parts || parts->dbname.empty()) return database_address;
    const auto& [host, port, name, user] = *parts;
    if (host.starts_with('/')) return name + "（本机，端口 " + port + "）";
    // An address of IPv6 is bracketed, so that its colons are not taken for the port's.
    return name + "（" + (host.find(':') == std::string::npos ? host : "[" + host + "]") + ":" + port + "）";
}

std::string open_server_shop(const std::string& connection_string, NewShop contents,
                             const std::string& application_name) {
    // Unlike a file's, a server's tables change only where the mark of an earlier version stands: even an
    // index that is there already waits for another desk's save and needs the tables' owner.
    const ServerSchema schema{
        .version = server_tables_version,
        .make = [contents](Connection& connection) { write_shop(connection, contents); },
        .upgrade = [](Connection& connection) { run_scripts(connection, upgrade_scripts()); }};
    auto connection =
        open_server_database(connection_string, &schema, server_bounds::other_desks_save, application_name);
    try {
        connection->run(shop_question, {}, nullptr);
    } catch (const DatabaseError& error) {
        throw server_refusal(connection_string, error.what());
    }
    std::string name = server_shop_name(connection->database_address());
    sqlca().connect(std::move(connection));
    return name;
}

}  // namespace host
