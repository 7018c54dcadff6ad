#pragma once

#include <string>

#include "host_interface/database/connection.h"

namespace support {

/// Loses the answer to every commit, and tells the outcome of one as the test says: none yet (the
/// database cannot be asked), stored or not, or that it can never tell.
class AnsweringDatabase : public rt::ConnectionKnowingOutcomes {
public:
    enum class Answer { cannot_be_asked, stored, not_stored, never_known };

    rt::Changes run(std::string_view, std::span<const rt::SqlArgument>, rt::RowSink*) override {
        ++statements;
        return {.rows = 1};
    }
    void begin() override {}
    void commit() override {
        if (commit_never_known) throw rt::OutcomeNeverKnown("the server keeps no mark of it");
        throw rt::UnknownOutcome("不知道刚才的存盘是否已经完成");
    }
    void rollback() override {}
    std::string commit_ticket() override { return "7:42"; }
    bool stored_after_all(const std::string& ticket) override {
        asked_after += ticket + " ";
        switch (answer) {
            case Answer::cannot_be_asked: throw rt::UnknownOutcome("the server does not answer");
            case Answer::stored: return true;
            case Answer::not_stored: return false;
            case Answer::never_known: throw rt::DatabaseError("the server keeps no outcome of it");
        }
        return false;
    }

    Answer answer = Answer::cannot_be_asked;
    /// Where the asking that follows a lost answer learns at once that it can never tell.
    bool commit_never_known = false;
    std::string asked_after;
    int statements = 0;
};

}  // namespace support
