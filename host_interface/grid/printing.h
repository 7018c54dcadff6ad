#pragma once

#include "host_interface/grid/grid.h"

namespace rt {

enum class PrintOutcome { printed, cancelled, failed };

struct PrintResult {
    PrintOutcome outcome = PrintOutcome::printed;
    /// After a failure, what went wrong, in words for the operator.
    Text error;
};

/// Lets the operator choose printer, copies and pages, and prints the grid's pages as the preview shows them.
/// `title` names the job.
[[nodiscard]] PrintResult print(Grid& grid, const Text& title);

/// Writes the same pages to a PDF file. An earlier file is replaced only when the new one is complete.
[[nodiscard]] PrintResult print_to_pdf(Grid& grid, const Text& path, const Text& title);

}  // namespace rt
