#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "host_interface/values/fault.h"
#include "platform/grid/definition/definition.h"

// Definitions from and to the language of docs/reports.md.

namespace rt {

/// A definition that is unknown or faulty. The text reads "d_tyres, line 4: unknown property 'hedding'".
class DefinitionFault : public Fault {
public:
    using Fault::Fault;
    /// An empty name and the line 0 are left out.
    DefinitionFault(std::string_view name, int line, const std::string& reason);
};

/// Reads a definition and places what it leaves unplaced. Expressions and SQL are kept as text, unchecked.
/// Throws DefinitionFault.
Definition parse_definition(std::string_view text, std::string_view name = {});

/// The text, with every place written out, from which `parse_definition` makes an equal definition.
std::string write_definition(const Definition& definition);

/// The registered definition, parsed once. Throws DefinitionFault.
std::shared_ptr<const Definition> registered_definition(std::string_view name);

/// Like `parse_definition`, but remembers recent texts: an export creates the same one for every row.
std::shared_ptr<const Definition> definition_from_syntax(std::string_view text);

}  // namespace rt
