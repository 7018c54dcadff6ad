#pragma once

#include <string>
#include <vector>

#include "platform/database/sql_tokens.h"
#include "platform/database/target.h"
#include "platform/database/terms.h"
#include "platform/database/translation.h"

namespace rt::sql {

/// A recursive-descent reader of one statement of the dialect that writes it in the words of the catalog's
/// target as it goes.
class Translator {
public:
    Translator(std::string_view sql, std::span<const SqlArgument> arguments, const Catalog& catalog)
        : in_(sql), arguments_(arguments), catalog_(catalog), target_(catalog.target) {}

    Translation statement();

private:
    /// A table or derived table of a FROM clause.
    struct Source {
        std::string alias;
        std::vector<Column> columns;
        /// A table that numbers its rows as they were inserted in the target's `order_column`.
        bool keeps_order = false;
    };
    using Scope = std::vector<Source>;

    struct Query {
        std::string sql;
        std::vector<Column> columns;
        /// Where the tables number their rows, the keys that give a plain query's rows in the order in which
        /// the file gives them; "" where the file's order is its own (a union, distinct, grouped or aggregate
        /// query).
        std::string insertion_order;
    };
    /// Whether a query without ORDER BY gives its rows as the file does, or in any order, as a subquery may.
    enum class Order { any, as_inserted };

    /// Counts nesting, so that a hostile statement is refused before the stack overflows.
    class Nesting {
    public:
        explicit Nesting(int& depth);
        ~Nesting() { --depth_; }

    private:
        int& depth_;
    };

    // translate_statement.cpp
    std::string insert();
    std::string update();
    std::string remove();
    std::vector<Column> table_columns(const std::string& table) const;
    std::string where_clause();

    // translate_query.cpp
    /// With `wanted`, the items are converted to those types.
    Query query(const std::vector<Column>* wanted = nullptr, Order order = Order::any);
    enum class Branch { first, later };
    /// One branch of a UNION, or a whole plain query. Its ORDER BY and TOP go to `tail`; the first branch
    /// names the columns.
    Query select(const std::vector<Column>* wanted, std::string& tail, Branch branch);
    std::size_t find_from() const;
    std::string from_clause();
    std::string source();
    std::vector<Term> select_items(std::vector<Column>& columns);
    /// `outside`: the query's result is sorted from outside, where only its columns are known.
    std::string order_by(const std::vector<Column>& columns, const std::vector<Term>& items, bool outside);
    std::string item_order(const std::vector<Column>& columns, const std::vector<Term>& items, bool outside,
                           std::size_t index);
    static std::string item_alias(std::size_t index);
    /// Takes an ORDER BY key that is an item's position, from 1, and gives it; 0 where there is none.
    std::size_t written_position(std::size_t items);
    /// The name of a query's result where it is sorted from outside.
    static constexpr std::string_view result_alias = "result";

    // translate_expression.cpp
    Term expression();
    Term conjunction();
    Term negation();
    Term predicate();
    Term membership(Term needle);
    Term sum();
    Term product();
    Term factor();
    Term number();
    Term argument();
    Term column();
    Term call();
    Term choice();
    std::vector<Term> expression_list();

    // translate_definition.cpp
    std::string create();
    /// Adds the column to the table, and its unique key if it has one.
    void column_definition(TableDefinition& table);
    /// Reads "(a, b, ...)", each one of these columns, named as written.
    std::vector<Column> key_columns(const std::vector<Column>& columns);
    Type type();

    // translate_routine.cpp: views and stored procedures
    struct Parameter {
        std::string name;
        Term value;
    };
    std::string create_view();
    std::string create_procedure();
    Query execute_procedure();
    /// Reads "create procedure NAME @a type, ... as", giving the parameters with a null of their type.
    std::vector<Parameter> procedure_heading();
    /// A procedure's "@name", as the call gave it.
    Term parameter();

    TokenReader in_;
    std::span<const SqlArgument> arguments_;
    const Catalog& catalog_;
    const Target& target_;
    /// Innermost last.
    std::vector<Scope> scopes_;
    int depth_ = 0;
    /// The aggregates read in the items of the innermost query so far.
    int aggregates_ = 0;
    /// While a procedure's body is read.
    std::vector<Parameter> parameters_;
    Translation translation_;
};

/// nullptr when there is none of that name.
const Column* find_column(const std::vector<Column>& columns, std::string_view name);

}  // namespace rt::sql
