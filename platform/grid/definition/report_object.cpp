/*
 * Converts band ids to names and back, and gathers the expressions of an object's conditional
 * properties. Both band directions index one table by BandKind, so table and enum must change
 * together. Group bands carry their level after a dot, and parsing accepts levels 1 to 99.
 */
#include "platform/grid/definition/report_object.h"

#include <array>

#include "platform/grid/definition/properties.h"
#include "platform/grid/definition/scanner.h"

namespace rt {
namespace {

/// In the order of BandKind.
constexpr std::array<std::string_view, 8> band_names{"header",  "header", "detail",     "trailer",
                                                     "summary", "footer", "background", "foreground"};
constexpr int deepest_level = 99;

bool has_levels(BandKind kind) {
    return kind == BandKind::group_header || kind == BandKind::group_trailer;
}

}  // namespace

std::string BandId::name() const {
    const std::string word{band_names[static_cast<std::size_t>(kind)]};
    return has_levels(kind) ? word + '.' + std::to_string(level) : word;
}

std::optional<BandId> BandId::parse(std::string_view name) {
    for (std::size_t i = 0; i < band_names.size(); ++i) {
        const auto kind = static_cast<BandKind>(i);
        if (!has_levels(kind) && same_name(name, band_names[i])) return BandId{kind};
        // take_prefix cuts name only on a match: "header.1" fails as the plain header, then leaves
        // "1" here. "header.0" and "header.100" name no band, and the loop must stop because name
        // is already cut.
        if (has_levels(kind) && syntax::take_prefix(name, band_names[i])) {
            const auto level = syntax::whole_number(name);
            if (!level || *level < 1 || *level > deepest_level) break;
            return BandId{kind, static_cast<int>(*level)};
        }
    }
    return std::nullopt;
}

std::vector<const std::string*> ReportObject::property_expressions() const {
    std::vector<const std::string*> expressions;
    for (const auto& property : syntax::object_properties().all()) {
        if (property.varies(*this)) expressions.push_back(property.expression(*this));
    }
    return expressions;
}

}  // namespace rt
