#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/grid/definition/definition.h"

// The properties of a definition's parts by name. The parser, the writer, Describe and Modify all go through
// these tables, so a property that is added here is known to all four.

namespace rt::syntax {

/// Nothing when the property has no value, or does not concern the column's edit style.
using Answer = std::optional<std::string>;

enum class Use {
    /// Part of the definition's text.
    stored,
    /// The same, but Modify refuses it.
    fixed,
    /// Another name for, or view of, what other properties store.
    derived
};

template <class Owner>
struct Property {
    std::string_view name;
    /// nullptr for a shorthand that can only be set.
    Answer (*get)(const Owner&) = nullptr;
    /// Throws Mistake for a value that does not fit. Drops the property's expression. nullptr if read-only.
    void (*set)(Owner&, std::string_view) = nullptr;
    Use use = Use::derived;
    /// nullptr when every owner has the property.
    bool (*concerns)(const Owner&) = nullptr;
    /// Both nullptr unless the property can be conditional.
    const std::string* (*expression)(const Owner&) = nullptr;
    void (*set_expression)(Owner&, std::string_view) = nullptr;

    bool applies_to(const Owner& owner) const { return !concerns || concerns(owner); }
    bool varies(const Owner& owner) const { return expression && !expression(owner)->empty(); }
};

template <class Owner>
class PropertyTable {
public:
    PropertyTable(std::initializer_list<Property<Owner>> properties) : all_(properties) {
        for (std::size_t i = 0; i < all_.size(); ++i) indexes_.emplace(all_[i].name, i);
    }

    /// In the order in which they are written.
    const std::vector<Property<Owner>>& all() const { return all_; }
    /// In any case; nullptr when there is none.
    const Property<Owner>* find(std::string_view name) const {
        const auto found = indexes_.find(name);
        return found == indexes_.end() ? nullptr : &all_[found->second];
    }
    /// nullptr also when this owner does not have it.
    const Property<Owner>* find(std::string_view name, const Owner& owner) const {
        const Property<Owner>* property = find(name);
        return property && property->applies_to(owner) ? property : nullptr;
    }

private:
    std::vector<Property<Owner>> all_;
    NameMap<std::size_t> indexes_;
};

const PropertyTable<Definition>& report_properties();
const PropertyTable<Table>& table_properties();
const PropertyTable<PageSetup>& page_properties();
const PropertyTable<GraphSetup>& graph_properties();
const PropertyTable<Band>& band_properties();
const PropertyTable<Column>& column_properties();
const PropertyTable<ReportObject>& object_properties();

/// The clause that makes an object of the kind: "text", "nested"...
std::string_view clause_name(ObjectKind kind);

/// What a request names before the property: an object, a column, or both.
struct Subject {
    int object = -1;
    int column = -1;
};
/// By name, or by "#n" for the column of that number. Neither is set when there is no such thing.
Subject find_subject(const Definition& definition, std::string_view name);

/// Removes "detail." or "header.1." from the start of a property's name and gives that band.
std::optional<BandId> take_band(std::string_view& property);

}  // namespace rt::syntax
