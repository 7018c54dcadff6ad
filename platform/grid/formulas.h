#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/expression/expression.h"
#include "platform/grid/definition/definition.h"
#include "platform/values/display_format.h"

namespace rt {

/// A definition with its expressions and display formats compiled. Grids with the same definition share one.
class Formulas final : public expression::Scope {
public:
    /// Throws `DefinitionFault`, naming line and object, when an expression, the filter or the sort is
    /// refused.
    static std::shared_ptr<const Formulas> of(const std::shared_ptr<const Definition>& definition);
    explicit Formulas(std::shared_ptr<const Definition> definition);

    const Definition& definition() const { return *definition_; }
    /// Columns come before computed fields, and those before retrieval arguments.
    std::optional<expression::Symbol> find(std::string_view name) const override;

    /// The expression of the computed field `Definition::objects[object]`.
    const expression::Expression& computed(int object) const { return *computed_[object]; }
    /// Compiles each text only once; the result lasts as long as this object. Throws `expression::Error`.
    const expression::Expression& compiled(const std::string& text) const;
    const DisplayFormat& display_format(const std::string& text) const;

private:
    void compile_objects();
    void check(std::string_view place, int line, const std::function<void()>& compile) const;

    std::shared_ptr<const Definition> definition_;
    std::vector<const expression::Expression*> computed_;
    mutable std::unordered_map<std::string, expression::Expression> expressions_;
    mutable std::unordered_map<std::string, DisplayFormat> formats_;
};

}  // namespace rt
