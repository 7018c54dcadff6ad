/*
 * Turns report definition text into shared, immutable Definition objects and keeps them, so that
 * asking again costs no parse. Definitions found by name stay for the life of the program, while
 * those made from free text sit in a short list ordered by last use. A parse that throws leaves
 * nothing behind in either store.
 */
#include <algorithm>
#include <list>

#include "host_interface/objects/registry.h"
#include "platform/grid/definition/syntax.h"

namespace rt {

std::shared_ptr<const Definition> registered_definition(std::string_view name) {
    // A name never changes its text once it is registered.
    static NameMap<std::shared_ptr<const Definition>> parsed;
    if (const auto found = parsed.find(name); found != parsed.end()) return found->second;

    const auto text = registry().find_definition(name);
    if (!text) throw DefinitionFault("there is no report definition " + std::string{name});
    auto definition = std::make_shared<const Definition>(parse_definition(*text, folded(name)));
    return parsed.emplace(name, std::move(definition)).first->second;
}

std::shared_ptr<const Definition> definition_from_syntax(std::string_view text) {
    struct Entry {
        std::string text;
        std::shared_ptr<const Definition> definition;
    };
    constexpr std::size_t capacity = 16;
    static std::list<Entry> newest_first;

    const auto found = std::ranges::find(newest_first, text, &Entry::text);
    if (found != newest_first.end()) {
        // Splicing relinks the node without copying its text, and leaves the entry in front, where
        // the return below expects it on both paths.
        newest_first.splice(newest_first.begin(), newest_first, found);
    } else {
        newest_first.push_front(
            {std::string{text}, std::make_shared<const Definition>(parse_definition(text))});
        // The 17th distinct text drops the one unused for longest; callers that still hold its
        // definition keep it alive.
        if (newest_first.size() > capacity) newest_first.pop_back();
    }
    return newest_first.front().definition;
}

}  // namespace rt
