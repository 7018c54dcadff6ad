/*
 * Hands the embedded report definitions to the registry first, then lets the document classes, the
 * repair queries and the finance and stock reports register themselves there in turn.
 */
#include <span>

#include "host_interface/objects/registry.h"
#include "ledgerview/document_classes/register.h"
#include "ledgerview/finance_stock_reports/register.h"
#include "ledgerview/repair_queries/register.h"

namespace ledgerview {
std::span<const rt::EmbeddedText> reports();
}

void register_library(rt::Registry& registry) {
    registry.add_definitions(ledgerview::reports());
    ledgerview::register_document_classes(registry);
    ledgerview::register_repair_queries(registry);
    ledgerview::register_finance_stock_reports(registry);
}
