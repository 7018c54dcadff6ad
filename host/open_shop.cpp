#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <cstring>

#include "host/shop.h"
#include "host_interface/database/transaction.h"
#include "host_interface/objects/embedded_text.h"
#include "platform/database/embedded_database.h"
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

void fill(const fs::path& file, NewShop contents) {
    const auto connection = open_embedded_database(file);
    connection->begin();
    run_scripts(*connection, schema_scripts());
    run_scripts(*connection, upgrade_scripts());
    if (contents == NewShop::demo) run_scripts(*connection, demo_scripts());
    connection->commit();
}

void create(const fs::path& file, NewShop contents) {
    const fs::path folder = absolute(file).parent_path();
    create_directories(folder);
    const TemporaryFolder workshop{folder};
    const fs::path draft = workshop / "draft.db";
    fill(draft, contents);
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
        connection->run("select count(*) from payment_methods", {}, nullptr);
        // A shop made earlier gets what has been added since. Each statement on its own: one that finds its
        // index there writes nothing and so waits for no other desk.
        run_scripts(*connection, upgrade_scripts());
    } catch (const DatabaseError& error) {
        throw refusal(error.what());
    }
    sqlca().connect(std::move(connection));
}

}  // namespace host
