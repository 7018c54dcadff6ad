/*
 * Stands between a PostgreSQL client and its server on the loopback, and makes connections fail in
 * chosen ways. The relay's thread polls the listener and the pairs of sockets that are not held,
 * splits what the client sends into whole protocol messages, and drops, holds, rewrites or cuts
 * there as it was told; the server's answers pass as raw bytes. Tests set up these losses and ask
 * about them through members that share a mutex with that thread, which lets go of it while it
 * polls. SilentListener takes connections or lets them hang, and at most declines encryption.
 */
#include "tests/support/server_relay.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <stdexcept>

namespace support {
namespace {

/// A listening socket on a port of the loopback: `port`, or one that the system chooses where it is 0; with
/// a queue of `backlog` connections that are not yet taken; at `at`, an address of the loopback.
int listen_on_loopback(int& port, int backlog = 16, const char* at = "127.0.0.1") {
    const int socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    if (inet_pton(AF_INET, at, &address.sin_addr) != 1 || (ntohl(address.sin_addr.s_addr) >> 24) != 127)
        throw std::runtime_error(std::string{"no address of the loopback: "} + at);
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    socklen_t length = sizeof address;
    const int reuse = 1;
    // Lets the relay bind its former port again while old connections of that port still linger in
    // the system.
    if (socket >= 0) (void)setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &reuse, sizeof reuse);
    if (socket < 0 || bind(socket, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
        listen(socket, backlog) != 0 ||
        getsockname(socket, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        // Taken before close, which may set errno anew.
        const std::string reason = std::strerror(errno);
        if (socket >= 0) close(socket);
        throw std::runtime_error("cannot listen on the loopback: " + reason);
    }
    // With port 0 the system has chosen one by now, and getsockname has put it into the address;
    // the caller's variable takes it.
    port = ntohs(address.sin_port);
    return socket;
}

int connect_to(const std::filesystem::path& socket_file) {
    const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, socket_file.c_str(), sizeof address.sun_path - 1);
    if (socket >= 0 && connect(socket, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0)
        return socket;
    if (socket >= 0) close(socket);
    return -1;
}

bool send_all(int socket, const char* bytes, std::size_t size) {
    while (size > 0) {
        // send may take only part of the bytes, so the loop goes on with the rest. MSG_NOSIGNAL
        // turns a peer that has gone into an error here instead of a SIGPIPE that would end the
        // whole process.
        const ssize_t sent = send(socket, bytes, size, MSG_NOSIGNAL);
        if (sent <= 0) return false;
        bytes += sent;
        size -= static_cast<std::size_t>(sent);
    }
    return true;
}

// Needs four bytes from `at` on. The bytes 0, 0, 1, 2 give 258; without the cast to unsigned char,
// a byte from 0x80 up could be sign-extended and spoil the higher ones.
std::uint32_t big_endian(const std::string& bytes, std::size_t at) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i) value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

}  // namespace

// Its descriptors are plain numbers that no destructor closes: serve copies pairs freely and
// closes both when a pair ends, and ~ServerRelay closes those that are left.
struct ServerRelay::Pair {
    int desk = -1;
    int server = -1;
    /// What the desk sent that does not yet make a whole message.
    std::string from_desk;
    bool started = false;
    bool held = false;
    /// The COMMIT kept from the server while the pair is held.
    std::string held_back;
    /// The server's answers are dropped from now on.
    bool dropping = false;
    /// The desk's connection is cut when the server answers.
    bool cut_on_answer = false;
    /// Held from the desk's first statement on.
    bool silent_after_login = false;
};

// Members are built in the order of their declaration, with the thread last, so that it finds the
// port, the mutex and the flags ready.
ServerRelay::ServerRelay(std::filesystem::path server_socket)
    : server_socket_(std::move(server_socket)),
      listener_(listen_on_loopback(port_)),
      thread_([this] { serve(); }) {}

// The thread is joined first; after that it no longer touches the descriptors, and they are closed
// without the lock.
ServerRelay::~ServerRelay() {
    stopping_ = true;
    thread_.join();
    for (const Pair& pair : pairs_) {
        close(pair.desk);
        close(pair.server);
    }
    for (const int desk : unanswered_) close(desk);
    if (listener_ >= 0) close(listener_);
}

std::string ServerRelay::through(const std::string& direct) const {
    // Of a keyword repeated in a connection string, the last one holds.
    return direct + " host=127.0.0.1 port=" + std::to_string(port_) + " sslmode=disable gssencmode=disable";
}

void ServerRelay::lose_next_commit(CommitLoss loss, std::chrono::milliseconds then_refuse_for,
                                   Refusal refusal) {
    const std::lock_guard lock{mutex_};
    armed_ = true;
    lost_ = false;
    loss_ = loss;
    refuse_for_ = then_refuse_for;
    refusal_ = refusal;
}

void ServerRelay::refuse_connections(Refusal refusal) {
    std::unique_lock lock{mutex_};
    refusing_until_ = std::chrono::steady_clock::time_point::max();
    refusal_ = refusal;
    if (refusal != Refusal::port_closed) return;
    // Closed by the thread that polls it, which a socket closed under its poll would outlive, taking
    // connections meanwhile.
    closing_port_ = true;
    while (closing_port_) {
        lock.unlock();
        std::this_thread::sleep_for(std::chrono::milliseconds{10});
        lock.lock();
    }
}

void ServerRelay::stop_refusing() {
    const std::lock_guard lock{mutex_};
    refusing_until_ = {};
    reopen_port();
}

// The caller holds the mutex. port_ keeps the number chosen at first, so the connection strings
// given out by `through` stay right.
void ServerRelay::reopen_port() {
    if (listener_ < 0) listener_ = listen_on_loopback(port_);
}

bool ServerRelay::commit_lost() const {
    const std::lock_guard lock{mutex_};
    return lost_;
}

int ServerRelay::connections() const {
    const std::lock_guard lock{mutex_};
    return connections_;
}

void ServerRelay::hold_connections() {
    const std::lock_guard lock{mutex_};
    for (Pair& pair : pairs_) pair.held = true;
}

void ServerRelay::rewrite_next_query(std::string seen, std::string instead) {
    const std::lock_guard lock{mutex_};
    rewritten_ = std::move(seen);
    rewritten_into_ = std::move(instead);
    rewriting_ = true;
}

// The text stays after the rewriting, so an empty one means that there was nothing to rewrite.
bool ServerRelay::query_rewritten() const {
    const std::lock_guard lock{mutex_};
    return !rewriting_ && !rewritten_.empty();
}

void ServerRelay::cut_at_next(std::string seen, int passing, Cut cut) {
    const std::lock_guard lock{mutex_};
    cut_at_ = std::move(seen);
    cut_passing_ = passing;
    cut_ = cut;
    cutting_ = true;
}

bool ServerRelay::cut_made() const {
    const std::lock_guard lock{mutex_};
    return !cutting_ && !cut_at_.empty();
}

// Pairs held for another reason have nothing kept back and stay held.
void ServerRelay::let_held_through() {
    const std::lock_guard lock{mutex_};
    for (Pair& pair : pairs_) {
        if (pair.held_back.empty()) continue;
        // A server that ended the session meanwhile takes nothing; the pair then ends as its server's side
        // does.
        (void)send_all(pair.server, pair.held_back.data(), pair.held_back.size());
        pair.held_back.clear();
        pair.held = false;
    }
}

void ServerRelay::lead_to(std::filesystem::path server_socket) {
    const std::lock_guard lock{mutex_};
    server_socket_ = std::move(server_socket);
}

void ServerRelay::serve() {
    while (!stopping_) {
        std::vector<pollfd> watched;
        {
            const std::lock_guard lock{mutex_};
            if (closing_port_ && listener_ >= 0) {
                close(listener_);
                listener_ = -1;
            }
            closing_port_ = false;
            if (listener_ < 0 && std::chrono::steady_clock::now() >= refusing_until_) reopen_port();
            // A closed listener goes in as -1, which poll ignores, so that index 0 stays the
            // listener's and pair i stays at 1 + 2i and 2 + 2i. Held pairs keep their places the
            // same way.
            watched.push_back({listener_, POLLIN, 0});
            for (const Pair& pair : pairs_) {
                watched.push_back({pair.held ? -1 : pair.desk, POLLIN, 0});
                watched.push_back({pair.held ? -1 : pair.server, POLLIN, 0});
            }
        }
        // Polled without the mutex, so that tests can call the other members meanwhile. None of
        // those adds or removes pairs, so the indices still fit afterwards. The bound of 50 ms
        // lets the thread notice stopping_, closing_port_ and pairs that were let go.
        if (poll(watched.data(), watched.size(), 50) <= 0) continue;
        const std::lock_guard lock{mutex_};
        if (listener_ >= 0 && (watched[0].revents & POLLIN)) accept_desk();
        // Those accepted just now were not watched.
        const std::size_t watched_pairs = (watched.size() - 1) / 2;
        std::vector<Pair> kept;
        for (std::size_t i = 0; i < pairs_.size(); ++i) {
            Pair& pair = pairs_[i];
            const short from_desk = i < watched_pairs ? watched[1 + i * 2].revents : 0;
            const short from_server = i < watched_pairs ? watched[2 + i * 2].revents : 0;
            bool alive = true;
            // A pair may have become held during the poll, or by the desk's message just read, so
            // `held` is asked again before each side.
            if (!pair.held && from_desk) alive = pass_from_desk(pair);
            if (alive && !pair.held && from_server) alive = pass_from_server(pair);
            if (alive) {
                kept.push_back(pair);
            } else {
                close(pair.desk);
                close(pair.server);
            }
        }
        pairs_ = std::move(kept);
    }
}

void ServerRelay::accept_desk() {
    const int desk = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
    if (desk < 0) return;
    ++connections_;
    const bool refusing = std::chrono::steady_clock::now() < refusing_until_;
    const bool logging_in_only = refusing && refusal_ == Refusal::silent_after_login;
    // Refused connections get no connection to the server, save those of silent_after_login, whose
    // login has to succeed first.
    const int server = refusing && !logging_in_only ? -1 : connect_to(server_socket_);
    if (server < 0) {
        if (refusing && refusal_ == Refusal::never_answered) {
            unanswered_.push_back(desk);
        } else {
            close(desk);
        }
        return;
    }
    pairs_.push_back({.desk = desk, .server = server, .silent_after_login = logging_in_only});
}

// Takes one read from the desk and goes through each message that it completes; a part stays in
// from_desk for the next read. The order is fixed: silence, rewriting, cut, lost commit, so a cut
// looks at the query as rewritten. False makes serve close both sockets.
bool ServerRelay::pass_from_desk(Pair& pair) {
    char bytes[65536];
    const ssize_t read = recv(pair.desk, bytes, sizeof bytes, 0);
    if (read <= 0) return false;
    pair.from_desk.append(bytes, static_cast<std::size_t>(read));
    // Whole messages alone: the first has no type, each later one a letter before its length.
    for (;;) {
        const std::size_t header = pair.started ? 5 : 4;
        if (pair.from_desk.size() < header) return true;
        // The length counts itself but not the type letter: a query BEGIN has the length 4 + 5 + 1
        // = 10 and takes 10 + 5 - 4 = 11 bytes, while a first message of length 8 takes 8.
        const std::size_t size = big_endian(pair.from_desk, header - 4) + header - 4;
        if (pair.from_desk.size() < size) return true;
        std::string message = pair.from_desk.substr(0, size);
        pair.from_desk.erase(0, size);
        if (pair.started && pair.silent_after_login && (message[0] == 'Q' || message[0] == 'P')) {
            pair.held = true;
            return true;
        }
        if (pair.started && message[0] == 'Q' && rewriting_) {
            // A type, a length and the query, ended by a zero.
            std::string query = message.substr(5, message.size() - 6);
            if (const std::size_t at = query.find(rewritten_); at != std::string::npos) {
                rewriting_ = false;
                query.replace(at, rewritten_.size(), rewritten_into_);
                const auto length = static_cast<std::uint32_t>(4 + query.size() + 1);
                message = {'Q', static_cast<char>(length >> 24), static_cast<char>(length >> 16),
                           static_cast<char>(length >> 8), static_cast<char>(length)};
                message.append(query).push_back('\0');
            }
        }
        // A statement with values comes in a message of its own, ahead of them.
        if (pair.started && cutting_ && (message[0] == 'Q' || message[0] == 'P') &&
            message.find(cut_at_, 5) != std::string::npos && cut_passing_-- == 0) {
            // The count falls only at statements that hold the text: with 2 passing it is 2, then
            // 1, then 0, and the third is cut.
            cutting_ = false;
            if (cut_ == Cut::before_the_server) return false;
            // The rest of the statement, its values and its end, follow before the server answers.
            pair.cut_on_answer = true;
        }
        const bool commit =
            pair.started && message[0] == 'Q' && strncasecmp(message.c_str() + 5, "COMMIT", 6) == 0;
        // A request for encryption, which the server declines with a byte, comes before the startup
        // message, which has no type either.
        constexpr std::uint32_t ssl_request = 80877103;
        constexpr std::uint32_t gss_request = 80877104;
        const bool asks_encryption =
            !pair.started && message.size() == 8 &&
            (big_endian(message, 4) == ssl_request || big_endian(message, 4) == gss_request);
        // A request for encryption leaves the startup message still to come, again without a type.
        if (!asks_encryption) pair.started = true;
        if (commit && armed_) {
            armed_ = false;
            lost_ = true;
            const auto now = std::chrono::steady_clock::now();
            // for_ever is the greatest value of its type, and adding it to the present time would
            // overflow.
            refusing_until_ =
                refuse_for_ == for_ever ? std::chrono::steady_clock::time_point::max() : now + refuse_for_;
            // Closed before the commit goes on, so that no connection made after its loss is taken.
            if (refusal_ == Refusal::port_closed && refuse_for_ > std::chrono::milliseconds{}) {
                close(listener_);
                listener_ = -1;
            }
            // Returning before send_all keeps the COMMIT from the server. The shutdown ends the
            // connection for the desk, while both descriptors stay in the held pair and the
            // server's session stays open.
            if (loss_ == CommitLoss::request_held || loss_ == CommitLoss::request_dropped_and_cut) {
                pair.held = true;
                if (loss_ == CommitLoss::request_held) pair.held_back = std::move(message);
                if (loss_ == CommitLoss::request_dropped_and_cut) shutdown(pair.desk, SHUT_RDWR);
                return true;
            }
            pair.dropping = true;
            pair.cut_on_answer = loss_ == CommitLoss::answer_dropped_and_cut;
        }
        if (!send_all(pair.server, message.data(), message.size())) return false;
    }
}

// Reads even what it then drops, so that the socket empties and poll does not report the same
// bytes again. The cut is asked first, because answer_dropped_and_cut sets both flags.
bool ServerRelay::pass_from_server(Pair& pair) {
    char bytes[65536];
    const ssize_t read = recv(pair.server, bytes, sizeof bytes, 0);
    if (read <= 0) return false;
    if (pair.cut_on_answer) return false;
    if (pair.dropping) return true;
    return send_all(pair.desk, bytes, static_cast<std::size_t>(read));
}

SilentListener::SilentListener(Silence silence)
    : socket_(listen_on_loopback(port_, silence == Silence::in_the_handshake ? 0 : 16)) {
    if (silence == Silence::after_the_handshake) return;
    // Its queue, never taken from, is filled: the system then drops every later request for a connection,
    // and the one who made it tries again and again until it gives up.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<std::uint16_t>(port_));
    for (int tries = 0; tries < 8; ++tries) {
        const int filler = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
        if (filler < 0) break;
        (void)connect(filler, reinterpret_cast<sockaddr*>(&address), sizeof address);
        pollfd made{filler, POLLOUT, 0};
        // No completed connection within 200 ms is taken to mean that the queue is full. Those
        // made before stay open in taken_ and keep their places until the destructor.
        if (poll(&made, 1, 200) <= 0) {
            close(filler);
            return;
        }
        taken_.push_back(filler);
    }
    throw std::runtime_error("the loopback's queue of connections does not fill");
}

SilentListener::SilentListener(const std::string& address, int port)
    : port_(port), socket_(listen_on_loopback(port_, 16, address.c_str())) {}

SilentListener::SilentListener(std::chrono::milliseconds declines_encryption_after)
    : socket_(listen_on_loopback(port_)),
      thread_([this, declines_encryption_after] { serve(declines_encryption_after); }) {}

SilentListener::~SilentListener() {
    stopping_ = true;
    if (thread_.joinable()) thread_.join();
    for (const int taken : taken_) close(taken);
    close(socket_);
}

// Serves one connection at a time. Each stays open in taken_ whether or not it was answered; one
// that sends something else, or too little, gets no byte back.
void SilentListener::serve(std::chrono::milliseconds delay) {
    // The desk's request for encryption: its length, 8, and the code 1234 5679.
    constexpr std::size_t request = 8;
    while (!stopping_) {
        pollfd listening{socket_, POLLIN, 0};
        if (poll(&listening, 1, 50) <= 0) continue;
        const int taken = accept4(socket_, nullptr, nullptr, SOCK_CLOEXEC);
        if (taken < 0) continue;
        taken_.push_back(taken);
        std::string asked;
        while (!stopping_ && asked.size() < request) {
            pollfd connection{taken, POLLIN, 0};
            if (poll(&connection, 1, 50) <= 0) continue;
            char bytes[request];
            // Asks for no more than is missing, so `asked` never passes 8 bytes and what follows
            // stays unread in the socket.
            const ssize_t read = recv(taken, bytes, request - asked.size(), 0);
            if (read <= 0) break;
            asked.append(bytes, static_cast<std::size_t>(read));
        }
        if (asked.size() < request || big_endian(asked, 4) != 80877103) continue;
        // The delay passes in steps of 10 ms, so the destructor's join need not wait it out.
        for (const auto until = std::chrono::steady_clock::now() + delay;
             !stopping_ && std::chrono::steady_clock::now() < until;)
            std::this_thread::sleep_for(std::chrono::milliseconds{10});
        (void)send_all(taken, "N", 1);
    }
}

}  // namespace support
