/*
 * Holds the leaf nodes of a compiled expression, the base that nodes share and the type checks
 * used while a tree is built. A tree grows from the leaves up: the Node constructor adds up
 * height, size and dependencies from the operands, so a tree beyond the limits fails before it is
 * evaluated. In an evaluation, Place names the row, and these nodes answer with a reference to a
 * value held by the node, the context, the caller's scratch or the shared null.
 */
#include "platform/expression/node.h"

#include <algorithm>
#include <array>
#include <string>

namespace rt::expression {
namespace {

constexpr int max_height = 500;
// Height alone does not bound the work: when each node takes the one before twice, size runs 1, 3,
// 7 and passes this limit at the 17th step, with a height of only 18.
constexpr std::size_t max_size = 200'000;

// Returned by reference, so it must outlive each evaluation.
const Value no_value;

class Constant final : public Node {
public:
    // The base is initialized before value_, so the type is read before the value is moved away.
    explicit Constant(Value value) : Node(value.type(), {}), value_(std::move(value)) {}

    const Value& value(const Place&, Value&) const override { return value_; }
    const Value* constant() const override { return &value_; }

private:
    Value value_;
};

class Column final : public Node {
public:
    explicit Column(const Symbol& column) : Node(column.type, {}, {.row = true}), index_(column.index) {}

    const Value& value(const Place& at, Value& scratch) const override {
        // The cell lives in the caller's scratch, so the reference is good only until that scratch
        // is written again.
        return at.on_a_row() ? scratch = at.context.cell(at.row, index_) : no_value;
    }

private:
    int index_;
};

class Shifted final : public Node {
public:
    Shifted(const NodePtr& value, int offset)
        : Node(value->type(), {value}, {.row = true, .other_rows = true}), offset_(offset) {}

    const Value& value(const Place& at, Value& scratch) const override {
        // Widened to 64 bits, because the row plus a large offset may exceed int.
        const std::int64_t row = std::int64_t{at.row} + offset_;
        // Rows count from 1: in row 1 an offset of -1 gives 0, hence null. Outside the rows the
        // result is null too, even if the shifted row exists, as with row 0 and offset 1.
        if (!at.on_a_row() || row < 1 || row > at.row_count) return no_value;
        return operand(0).value(at.at_row(static_cast<int>(row)), scratch);
    }

private:
    int offset_;
};

class Argument final : public Node {
public:
    explicit Argument(const Symbol& argument) : Node(argument.type, {}), index_(argument.index) {}

    const Value& value(const Place& at, Value&) const override { return at.context.argument(index_); }

private:
    int index_;
};

class DisplayText final : public Node {
public:
    explicit DisplayText(const Symbol& column)
        : Node(ValueType::text, {}, {.row = true}), index_(column.index) {}

    const Value& value(const Place& at, Value& scratch) const override {
        return at.on_a_row() ? scratch = at.context.display_text(at.row, index_) : no_value;
    }

private:
    int index_;
};

}  // namespace

Node::Node(ValueType type, Nodes operands, Dependencies own)
    : type_(type), operands_(std::move(operands)), dependencies_(own) {
    for (const NodePtr& operand : operands_) {
        height_ = std::max(height_, operand->height_ + 1);
        size_ += operand->size_;
        dependencies_.row |= operand->dependencies_.row;
        dependencies_.other_rows |= operand->dependencies_.other_rows;
        dependencies_.layout |= operand->dependencies_.layout;
        dependencies_.state |= operand->dependencies_.state;
    }
    if (height_ > max_height) throw Error("表达式的运算层次太多");
    if (size_ > max_size) throw Error("表达式太长");
}

Boolean Node::truth(const Place& at) const {
    Value scratch;
    return value(at, scratch).boolean();
}

NodePtr make_constant(Value value) {
    return std::make_shared<Constant>(std::move(value));
}

NodePtr make_column(const Symbol& column) {
    return std::make_shared<Column>(column);
}

NodePtr make_shifted(NodePtr value, int offset) {
    // x[0] is x itself, which also spares it the dependency on other rows.
    return offset == 0 ? value : std::make_shared<Shifted>(value, offset);
}

NodePtr make_argument(const Symbol& argument) {
    return std::make_shared<Argument>(argument);
}

NodePtr make_display_text(const Symbol& column) {
    return std::make_shared<DisplayText>(column);
}

std::string_view type_word(ValueType type) {
    constexpr std::array words{"任意值", "文字", "整数", "小数",     "实数",
                               "逻辑值", "日期", "时间", "日期时间", "二进制数据"};
    // The words stand in the order in which ValueType declares its types; a type without a word
    // makes at throw.
    return words.at(static_cast<std::size_t>(type));
}

void require_type(const Node& node, bool fits, std::string_view user, std::string_view what) {
    if (fits || node.type() == ValueType::none) return;
    throw Error(std::string{user} + "需要" + std::string{what} + "，不能用" +
                std::string{type_word(node.type())});
}

void require_condition(const Node& node, std::string_view user) {
    require_type(node, node.type() == ValueType::boolean, user, "条件");
}

void require_number(const Node& node, std::string_view user) {
    require_type(node, is_numeric(node.type()), user, "数字");
}

// A bare null takes the type of the other side, which works because none is declared first: none
// and text give text.
ValueType common_type(ValueType a, ValueType b, std::string_view user) {
    const bool related = a == b || a == ValueType::none || b == ValueType::none ||
                         (is_numeric(a) && is_numeric(b)) || (is_dated(a) && is_dated(b));
    // Of two related types the wider is declared later.
    if (related) return std::max(a, b);
    throw Error(std::string{user} + "不能把" + std::string{type_word(a)} + "和" + std::string{type_word(b)} +
                "放在一起");
}

}  // namespace rt::expression
