#pragma once

#include <span>

#include "host_interface/grid/grid.h"
#include "host_interface/objects/embedded_text.h"
#include "host_interface/values/value.h"
#include "tests/fuzz/targets.h"

// What the targets share.

namespace fuzz {

/// The project's own .report and .sql files.
std::span<const rt::EmbeddedText> reports();
std::span<const rt::EmbeddedText> schema();
std::span<const rt::EmbeddedText> demo_shop();

/// Ordinary, extreme and null values of every type.
std::span<const rt::Value> sample_values();

/// Creates the grid from `definition` and deals the sample values out to the columns of their type, a row
/// for each, so that the grid has as many rows as the type with the most samples.
void fill_with_samples(rt::Grid& grid, std::string_view definition);

/// Reports a broken promise, by an exception that no target catches.
void require(bool holds, std::string_view promise);

/// Runs a step that may fault, as any calculation may when it overflows.
void allowing_faults(auto step) {
    try {
        step();
    } catch (const rt::Fault&) {
    }
}

}  // namespace fuzz
