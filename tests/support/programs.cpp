/*
 * Runs another program to its end and collects its exit status, standard output and standard
 * error. A run makes two pipes, spawns the child with its output tied to them, closes its own
 * copies of the writing ends, reads both pipes until they close and only then waits for the child;
 * the order keeps the two from waiting on each other. A program that cannot be started is reported
 * in the result, while failures of the pipes, poll or waitpid throw. output_of turns a status
 * other than 0 into an exception.
 */
#include "tests/support/programs.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <map>
#include <stdexcept>

extern char** environ;

namespace support {
namespace {

/// The environment of this process with the place's changes, the last change of a name winning.
std::vector<std::string> environment_of(const ProgramPlace& place) {
    std::map<std::string, std::optional<std::string>, std::less<>> changes;
    for (const auto& [name, value] : place.environment) changes.insert_or_assign(name, value);
    std::vector<std::string> variables;
    for (char** variable = environ; *variable; ++variable) {
        const std::string_view entry{*variable};
        // An entry's name ends at its '=': PATH=/bin is looked up as PATH, and left out here if
        // the place changes or removes PATH.
        if (!changes.contains(entry.substr(0, entry.find('=')))) variables.emplace_back(entry);
    }
    for (const auto& [name, value] : changes) {
        if (value) variables.push_back(name + '=' + *value);
    }
    return variables;
}

// The pointers lead into the words themselves, which must outlive them unchanged; the null at the
// end tells posix_spawnp where the list stops.
std::vector<char*> pointers_to(std::vector<std::string>& words) {
    std::vector<char*> pointers;
    for (std::string& word : words) pointers.push_back(word.data());
    pointers.push_back(nullptr);
    return pointers;
}

/// Reads both pipes until the program has closed them, so that neither fills up while the other is read.
void read_until_closed(std::array<int, 2> pipes, std::array<std::string*, 2> texts) {
    std::array<pollfd, 2> waiting{{{pipes[0], POLLIN, 0}, {pipes[1], POLLIN, 0}}};
    while (waiting[0].fd >= 0 || waiting[1].fd >= 0) {
        if (poll(waiting.data(), waiting.size(), -1) < 0) {
            if (errno == EINTR) continue;
            throw std::runtime_error(std::string{"poll: "} + std::strerror(errno));
        }
        for (std::size_t i = 0; i < waiting.size(); ++i) {
            // Any event leads to a read, a hang-up too: what is left in the pipe comes first, then
            // a read of 0 bytes, on which the pipe is closed. Its descriptor is negative from then
            // on, and poll skips it.
            if (waiting[i].fd < 0 || waiting[i].revents == 0) continue;
            std::array<char, 65536> buffer{};
            const ssize_t read_bytes = read(waiting[i].fd, buffer.data(), buffer.size());
            if (read_bytes < 0 && errno == EINTR) continue;
            if (read_bytes > 0) {
                texts[i]->append(buffer.data(), static_cast<std::size_t>(read_bytes));
            } else {
                close(waiting[i].fd);
                waiting[i].fd = -1;
            }
        }
    }
}

std::string joined(const std::vector<std::string>& words) {
    std::string line;
    for (const std::string& word : words) line += (line.empty() ? "" : " ") + word;
    return line;
}

/// Starts the program with its standard output and error on the pipes' ends; 0 or the error number.
int start(const std::vector<std::string>& words, const ProgramPlace& place, int output, int errors,
          pid_t& child) {
    posix_spawn_file_actions_t actions;
    int refusal = posix_spawn_file_actions_init(&actions);
    if (refusal != 0) return refusal;
    refusal = posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    if (refusal == 0) refusal = posix_spawn_file_actions_adddup2(&actions, output, 1);
    if (refusal == 0) refusal = posix_spawn_file_actions_adddup2(&actions, errors, 2);
    if (refusal == 0 && !place.folder.empty())
        refusal = posix_spawn_file_actions_addchdir_np(&actions, place.folder.c_str());
    // Copies, since posix_spawnp takes pointers to characters that are not const; they live until
    // the call is over.
    std::vector<std::string> arguments = words, variables = environment_of(place);
    if (refusal == 0) {
        refusal = posix_spawnp(&child, arguments[0].c_str(), &actions, nullptr, pointers_to(arguments).data(),
                               pointers_to(variables).data());
    }
    posix_spawn_file_actions_destroy(&actions);
    return refusal;
}

}  // namespace

ProgramRun run_program(const std::vector<std::string>& words, const ProgramPlace& place) {
    if (words.empty()) throw std::invalid_argument("run_program needs a program");
    std::array<int, 2> output{}, errors{};
    // O_CLOEXEC keeps these descriptors out of the child, which gets only the copies that dup2
    // puts at 1 and 2.
    if (pipe2(output.data(), O_CLOEXEC) != 0) throw std::runtime_error(std::strerror(errno));
    if (pipe2(errors.data(), O_CLOEXEC) != 0) {
        close(output[0]);
        close(output[1]);
        throw std::runtime_error(std::strerror(errno));
    }
    pid_t child = 0;
    const int refusal = start(words, place, output[1], errors[1], child);
    // As long as this process held a writing end, the pipe would never report its end and
    // read_until_closed would not return.
    close(output[1]);
    close(errors[1]);
    ProgramRun run;
    if (refusal != 0) {
        close(output[0]);
        close(errors[0]);
        run.errors = words[0] + ": " + std::strerror(refusal);
        return run;
    }

    // Read before waiting: a child that fills a pipe blocks until someone empties it, and waitpid
    // would then never see it end.
    read_until_closed({output[0], errors[0]}, {&run.output, &run.errors});
    int status = 0;
    while (waitpid(child, &status, 0) < 0) {
        if (errno != EINTR) throw std::runtime_error(std::string{"waitpid: "} + std::strerror(errno));
    }
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

std::string output_of(const std::vector<std::string>& words, const ProgramPlace& place) {
    ProgramRun run = run_program(words, place);
    if (run.status != 0) {
        throw std::runtime_error(joined(words) + " ended with " + std::to_string(run.status) + ": " +
                                 run.errors);
    }
    return std::move(run.output);
}

}  // namespace support
