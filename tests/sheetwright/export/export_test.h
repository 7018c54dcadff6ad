#pragma once

#include <gmock/gmock.h>

#include <deque>
#include <filesystem>
#include <string>
#include <vector>

#include "host_interface/grid/grid.h"
#include "host_interface/objects/registry.h"
#include "platform/files/temporary_folder.h"
#include "tests/sheetwright/read_back/read_back.h"
#include "tests/support/shop_test.h"

namespace support {

using Lines = std::vector<std::string>;

/// Exports through the loaded library, by name, as any other library would.
class ExportTest : public ShopTest {
protected:
    static constexpr const char* progress_window = "w_n_dwr_service_progress";
    /// One column under one heading.
    static constexpr const char* list = R"(report(style=grid) column(name=n type=long heading="N"))";

    /// A grid with those rows, which lasts as long as the test.
    rt::Grid& grid_of(const std::string& definition, const std::vector<std::vector<rt::Value>>& rows = {});
    /// A `list` of the numbers from 1.
    rt::Grid& numbers(int count);
    /// Registers a definition for nested reports and drop-downs. Both texts must be literals.
    static void define(const char* name, const char* definition);

    /// Exports with `options` to `path`, as one step.
    int save(const rt::Any& grid, const char* function = "uf_save_dw_as_excel_parm");
    /// The one sheet of an export that must succeed.
    ReadSheet exported(rt::Grid& grid, int first_row = 0);
    /// Each row's written cells, as "A|1.5"; a blank cell is "_".
    static Lines lines(const ReadSheet& sheet, int first_row = 0);

    const rt::TemporaryFolder folder;
    const std::filesystem::path path = folder / "out.xls";
    const std::shared_ptr<rt::Object> options = rt::create("n_dwr_service_parm");

private:
    std::deque<rt::DataStore> grids_;
};

}  // namespace support
