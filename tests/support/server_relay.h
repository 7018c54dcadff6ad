#pragma once

#include <atomic>
#include <chrono>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

/// Ways between a desk and the test server that fail as a network does: on the loopback alone, each with a
/// thread of its own that ends with it.
namespace support {

/// Passes a desk's connections through a port of the loopback to the server's socket, byte for byte, until
/// told to lose something: a commit's answer, or everything that the connections it holds send.
class ServerRelay {
public:
    /// What becomes of the next COMMIT that a desk sends, and of its connection.
    enum class CommitLoss {
        /// The server stores it; its answer is dropped and the desk's connection cut.
        answer_dropped_and_cut,
        /// The server stores it; its answer never comes, and the connection stays open.
        answer_dropped_and_held,
        /// It never reaches the server, whose session stays open in its transaction.
        request_held,
        /// It never reaches the server, whose session stays open in its transaction; the desk's connection
        /// is cut.
        request_dropped_and_cut,
    };
    /// How long connections are refused after the commit: for ever, until `stop_refusing`.
    static constexpr std::chrono::milliseconds for_ever = std::chrono::milliseconds::max();
    /// How connections are refused after the commit.
    enum class Refusal {
        /// Each is taken and closed at once, as by a server that is there but cannot serve: libpq tries no
        /// other host of its connection string.
        closed_at_once,
        /// The port takes none, as where no server listens: a connection string of several hosts moves on
        /// to the next.
        port_closed,
        /// Each is taken and held, and nothing reaches the server or comes back, as from a server that was
        /// stopped: libpq by itself would wait on it the whole bound.
        never_answered,
        /// Each reaches the server, which lets the desk log in; from the desk's first statement on, nothing
        /// reaches the server or comes back, as from a pooler in front of a server that was stopped.
        silent_after_login,
    };

    /// `server_socket` is the server's socket file.
    explicit ServerRelay(std::filesystem::path server_socket);
    ServerRelay(const ServerRelay&) = delete;
    ServerRelay& operator=(const ServerRelay&) = delete;
    ~ServerRelay();

    /// The connection string of the test server's database `direct`, through the relay.
    std::string through(const std::string& direct) const;

    /// Arms the loss of the next commit; for `then_refuse_for` after it, every connection made is refused as
    /// `refusal` says.
    void lose_next_commit(CommitLoss loss, std::chrono::milliseconds then_refuse_for = {},
                          Refusal refusal = Refusal::closed_at_once);
    /// Refuses every connection made from now on, as `refusal` says, until `stop_refusing`.
    void refuse_connections(Refusal refusal);
    /// Lets connections through again.
    void stop_refusing();
    /// Whether the armed commit has come.
    bool commit_lost() const;
    /// How many connections desks have made to it, refused ones included.
    int connections() const;
    /// Stops passing anything on the connections that it holds now, which stay open; later ones pass.
    void hold_connections();
    /// The next query that a desk sends holding `seen` reaches the server with `instead` in its place, as a
    /// server of another version or settings would take it. Only simple queries, those without values.
    void rewrite_next_query(std::string seen, std::string instead);
    /// Whether that query has come.
    bool query_rewritten() const;
    /// Where `cut_at_next` cuts a statement's connection.
    enum class Cut {
        /// The statement never reaches the server.
        before_the_server,
        /// The server runs it, and its answer is lost with the connection.
        after_the_server,
    };
    /// The next statement that a desk sends holding `seen`, a simple query or one with values, after the
    /// first `passing` of them, has the desk's connection cut where `cut` says, as a network or a server
    /// that ends there.
    void cut_at_next(std::string seen, int passing = 0, Cut cut = Cut::before_the_server);
    /// Whether that statement has come.
    bool cut_made() const;
    /// Sends the COMMIT that `request_held` kept from the server on its way at last, as a network that was
    /// slow rather than lost, and lets its connection pass again.
    void let_held_through();
    /// Leads the connections made from now on to the server of another socket file, as a connection string
    /// that names several servers does when the first cannot be reached; those it holds stay where they are.
    void lead_to(std::filesystem::path server_socket);

private:
    struct Pair;

    void serve();
    void accept_desk();
    /// Listens on the relay's port again, should it be closed.
    void reopen_port();
    /// False when the pair has ended.
    bool pass_from_desk(Pair& pair);
    bool pass_from_server(Pair& pair);

    std::filesystem::path server_socket_;
    int port_ = 0;
    int listener_ = -1;
    std::atomic<bool> stopping_ = false;
    mutable std::mutex mutex_;
    std::vector<Pair> pairs_;
    /// The desks' connections taken and never answered.
    std::vector<int> unanswered_;
    int connections_ = 0;
    bool armed_ = false;
    bool lost_ = false;
    std::chrono::steady_clock::time_point refusing_until_;
    std::chrono::milliseconds refuse_for_{};
    Refusal refusal_ = Refusal::closed_at_once;
    CommitLoss loss_ = CommitLoss::answer_dropped_and_cut;
    std::string rewritten_, rewritten_into_;
    bool rewriting_ = false;
    std::string cut_at_;
    bool cutting_ = false;
    int cut_passing_ = 0;
    Cut cut_ = Cut::before_the_server;
    bool closing_port_ = false;
    std::thread thread_;
};

/// A port of the loopback that takes connections and never answers, as a server that has stopped; or, given
/// a delay, one that stops after its first word: it declines the encryption that a desk asks for so long
/// after the asking, and says nothing more; or one whose connections never complete their handshake, as a
/// machine switched off.
class SilentListener {
public:
    enum class Silence { after_the_handshake, in_the_handshake };
    explicit SilentListener(Silence silence = Silence::after_the_handshake);
    /// One that takes connections after the handshake at `address` of the loopback, such as "127.0.0.2", on
    /// `port`, such as that of a relay at another address, as a second address of the same name.
    SilentListener(const std::string& address, int port);
    explicit SilentListener(std::chrono::milliseconds declines_encryption_after);
    SilentListener(const SilentListener&) = delete;
    SilentListener& operator=(const SilentListener&) = delete;
    ~SilentListener();

    int port() const { return port_; }

private:
    void serve(std::chrono::milliseconds delay);

    int port_ = 0;
    int socket_ = -1;
    std::atomic<bool> stopping_ = false;
    std::vector<int> taken_;
    std::thread thread_;
};

}  // namespace support
