/*
 * Splits definition text into clauses and hands their attributes to whoever understands them.
 * read_clauses collects each clause in text order; the consumer then takes out what it knows, and
 * expect_no_more must come last, since it treats the remainder as mistakes. Line numbers travel
 * with every attribute so that late errors still point into the text.
 */
#include "platform/grid/definition/clause.h"

namespace rt::syntax {
namespace {

Attribute read_attribute(Scanner& scanner, const Clause& clause) {
    Attribute attribute;
    attribute.line = scanner.line();
    attribute.name = folded(scanner.word());
    // The caller has already ruled out a closing parenthesis. In "a(x=1 b(y=2)" the word b is
    // followed by "(", so a is the clause left open, and its line is cited.
    if (scanner.at_end() || scanner.take('('))
        throw Mistake(cited(clause.name) + " is not closed", clause.line);
    if (attribute.name.empty() || !scanner.take('=')) {
        throw Mistake("name=value expected in " + cited(clause.name), attribute.line);
    }
    if (clause.has(attribute.name)) throw Mistake(cited(attribute.name) + " is given twice", attribute.line);
    // The value is still empty here, so the step ignores it; going through read adds the
    // attribute's name and line to a Mistake from the scanner.
    attribute.value = attribute.read([&](std::string_view) { return scanner.value(); });
    return attribute;
}

}  // namespace

bool Clause::has(std::string_view attribute) const {
    return std::ranges::find(attributes, attribute, &Attribute::name) != attributes.end();
}

std::optional<Attribute> Clause::take(std::string_view attribute) {
    std::optional<Attribute> taken;
    for (const Attribute& each : attributes) {
        if (each.name == attribute) taken = each;
    }
    // Erases every attribute of that name, not just the one returned, or expect_no_more would
    // complain of the rest.
    std::erase_if(attributes, [&](const Attribute& each) { return each.name == attribute; });
    return taken;
}

Clause Clause::take_prefixed(std::string_view head) {
    Clause taken{std::string{head}, line, {}};
    std::erase_if(attributes, [&](const Attribute& each) {
        std::string_view rest = each.name;
        if (!take_prefix(rest, head)) return false;
        // Keeps the line and the inherited mark, so expect_no_more works on the new clause as it
        // does on this one.
        taken.attributes.push_back({std::string{rest}, each.value, each.line, each.inherited});
        return true;
    });
    return taken;
}

void Clause::expect_no_more() const {
    for (const Attribute& each : attributes) {
        if (!each.inherited) throw Mistake(cited(name) + " has no property " + cited(each.name), each.line);
    }
}

std::vector<Clause> read_clauses(std::string_view text) {
    std::vector<Clause> clauses;
    Scanner scanner{text, Scanner::Source::definition};
    while (!scanner.at_end()) {
        // The reference stays valid through the round because only this clause's attributes grow
        // meanwhile.
        Clause& clause = clauses.emplace_back();
        clause.line = scanner.line();
        clause.name = folded(scanner.word());
        if (clause.name.empty() || !scanner.take('(')) {
            throw Mistake("a clause such as column(...) expected", clause.line);
        }
        while (!scanner.take(')')) clause.attributes.push_back(read_attribute(scanner, clause));
    }
    return clauses;
}

}  // namespace rt::syntax
