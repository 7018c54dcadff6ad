#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "host_interface/values/value.h"

namespace rt {

/// One row of a result.
class Record {
public:
    using Names = std::shared_ptr<const std::vector<std::string>>;

    Record(Names names, std::vector<Value> values) : names_(std::move(names)), values_(std::move(values)) {}

    /// A field by its name in any case, or by its position from 0. An unknown one faults.
    const Value& operator[](std::string_view name) const;
    const Value& operator[](int position) const;
    int size() const { return static_cast<int>(values_.size()); }

    /// Converts the fields, in order, into the targets.
    template <class... T>
    void into(T&... targets) const {
        int position = 0;
        ((targets = (*this)[position++].template as<T>()), ...);
    }

private:
    Names names_;
    std::vector<Value> values_;
};

/// What a statement did. A SELECT's rows are all here, so looping over them is the cursor: it holds no lock,
/// and other statements may run meanwhile.
///
/// A failed statement has no rows to give. Outside a unit of work, asking it for any (found, value, into,
/// first, a loop) throws `DatabaseError` with the database's words, so a failed read can never pass for
/// "nothing there": the fault ends the script and the host shows the words. Test `ok()` first to handle it.
/// Inside a unit of work the failure has already failed the work, which can no longer store anything, so the
/// result reads as empty and the save goes on, straight down, to the `commit` that reports it.
class Result {
public:
    Result(std::vector<Record> rows, std::int64_t rows_affected)
        : rows_(std::move(rows)), rows_affected_(rows_affected) {}
    /// `within_failed_work`: the failure has failed the unit of work that was open.
    static Result failure(Text error_text, bool within_failed_work = false);

    bool ok() const { return ok_; }
    /// The database's words; empty unless the statement failed.
    const Text& error_text() const { return error_text_; }
    /// The rows that an INSERT, UPDATE or DELETE touched; none is no failure.
    std::int64_t rows_affected() const { return rows_affected_; }

    /// A SELECT delivered a row.
    bool found() const { return !rows().empty(); }
    /// It delivered more than the first.
    bool several() const { return rows().size() > 1; }
    /// Faults unless `found()`.
    const Record& first() const;
    /// The first field of the first row; null without one.
    Value value() const { return found() ? first()[0] : Value{}; }

    /// Converts the first row into the targets. Without a row it leaves them as they are and gives false.
    template <class... T>
    bool into(T&... targets) const {
        if (found()) first().into(targets...);
        return found();
    }

    std::size_t size() const { return rows().size(); }
    auto begin() const { return rows().begin(); }
    auto end() const { return rows().end(); }

private:
    /// Throws after a failure.
    const std::vector<Record>& rows() const;

    std::vector<Record> rows_;
    std::int64_t rows_affected_ = 0;
    bool ok_ = true;
    bool within_failed_work_ = false;
    Text error_text_;
};

}  // namespace rt
