#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "platform/expression/expression.h"

namespace rt::expression {

/// Where an evaluation takes place.
struct Place {
    const Context& context;
    int row;
    int row_count = context.row_count();

    bool on_a_row() const { return row >= 1 && row <= row_count; }
    Place at_row(int other) const { return {context, other, row_count}; }
};

using NodePtr = std::shared_ptr<const Node>;
using Nodes = std::vector<NodePtr>;

/// One operation of a compiled expression.
class Node {
public:
    virtual ~Node() = default;

    /// A constant or an argument is answered where it lies, without a copy; any other result is put into
    /// `scratch`. A null may be of any type.
    virtual const Value& value(const Place& at, Value& scratch) const = 0;
    /// The value of a condition.
    virtual Boolean truth(const Place& at) const;
    /// The value when it is written out in the expression, else nullptr.
    virtual const Value* constant() const { return nullptr; }

    ValueType type() const { return type_; }
    Dependencies dependencies() const { return dependencies_; }

protected:
    /// Throws `Error` when the tree grows too high for the stack, or too large to evaluate.
    Node(ValueType type, Nodes operands, Dependencies own = {});

    const Nodes& operands() const { return operands_; }
    const Node& operand(std::size_t index) const { return *operands_[index]; }
    /// For a node that finds its own rows.
    void forget_row() { dependencies_.row = false; }

private:
    ValueType type_;
    Nodes operands_;
    Dependencies dependencies_;
    int height_ = 1;
    /// The nodes that one evaluation may visit; an operand that is shared counts each time.
    std::size_t size_ = 1;
};

NodePtr make_constant(Value value);
NodePtr make_column(const Symbol& column);
/// The value in the row that lies `offset` rows below the evaluated one; null when there is no such row.
NodePtr make_shifted(NodePtr value, int offset);
NodePtr make_argument(const Symbol& argument);
NodePtr make_display_text(const Symbol& column);

/// Throws the `Error` "`user` needs `what`" unless `fits`. A bare null fits everywhere.
void require_type(const Node& node, bool fits, std::string_view user, std::string_view what);
void require_condition(const Node& node, std::string_view user);
void require_number(const Node& node, std::string_view user);
/// The type that holds values of both. Throws `Error` when there is none.
ValueType common_type(ValueType a, ValueType b, std::string_view user);

}  // namespace rt::expression
