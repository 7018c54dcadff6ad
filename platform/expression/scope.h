#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "host_interface/values/value.h"

namespace rt::expression {

/// What a name in an expression stands for.
struct Symbol {
    enum class Kind { column, argument, computed };

    Kind kind = Kind::column;
    /// Of a column or retrieval argument: the index by which the `Context` is asked for it, and its type.
    int index = 0;
    ValueType type = ValueType::none;
    /// Of a computed field: its expression, which is compiled in place of the name.
    std::string expression;
};

/// The names that an expression may use. It is asked only while compiling.
class Scope {
public:
    virtual ~Scope() = default;

    /// `name` is in lower case; "#3" asks for the third column. Nothing for an unknown name.
    virtual std::optional<Symbol> find(std::string_view name) const = 0;
};

}  // namespace rt::expression
