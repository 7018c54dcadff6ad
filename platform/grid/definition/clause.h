#pragma once

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/grid/definition/properties.h"
#include "platform/grid/definition/scanner.h"

namespace rt::syntax {

struct Attribute {
    /// In lower case.
    std::string name;
    std::string value;
    int line = 0;
    /// It comes from a section, so an object that has no such property passes over it.
    bool inherited = false;

    /// Runs `step` on the value, and gives a Mistake in it this attribute's name and line.
    template <class Step>
    auto read(Step step) const {
        try {
            return step(value);
        } catch (const Mistake& mistake) {
            throw Mistake(name + ": " + mistake.what(), line);
        }
    }
};

/// `name(attribute=value ...)`. Attributes are taken out as they are understood; what is left is a mistake.
class Clause {
public:
    std::string name;
    int line = 0;
    std::vector<Attribute> attributes;

    bool has(std::string_view attribute) const;
    /// Of several with one name the last one holds.
    std::optional<Attribute> take(std::string_view attribute);
    template <class Codec>
    auto take(std::string_view attribute) {
        const auto taken = take(attribute);
        return taken ? std::optional{taken->read(Codec::read)} : std::nullopt;
    }
    /// Takes the attributes "head.x" as a clause of attributes "x".
    Clause take_prefixed(std::string_view head);

    /// Takes the attributes that are properties of `owner` and sets them: first a section's, then the
    /// clause's own, and of each the values before the expressions.
    template <class Owner>
    void take_properties(const PropertyTable<Owner>& table, Owner& owner);

    /// Throws Mistake for an attribute of its own that nobody took.
    void expect_no_more() const;
};

/// Throws Mistake, with the line.
std::vector<Clause> read_clauses(std::string_view text);

template <class Owner>
void Clause::take_properties(const PropertyTable<Owner>& table, Owner& owner) {
    constexpr std::string_view suffix = ".expression";
    std::ranges::stable_sort(attributes, {}, [&](const Attribute& attribute) {
        return std::pair{!attribute.inherited, attribute.name.ends_with(suffix)};
    });
    std::vector<Attribute> others;
    for (Attribute& attribute : attributes) {
        std::string_view property_name = attribute.name;
        const bool is_expression = property_name.ends_with(suffix);
        if (is_expression) property_name.remove_suffix(suffix.size());

        const Property<Owner>* property = table.find(property_name, owner);
        const auto set = !property ? nullptr : is_expression ? property->set_expression : property->set;
        if (set)
            attribute.read([&](std::string_view value) { set(owner, value); });
        else
            others.push_back(std::move(attribute));
    }
    attributes = std::move(others);
}

}  // namespace rt::syntax
