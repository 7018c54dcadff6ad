#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "host_interface/files/compound_file.h"
#include "sheetwright/support/hash_maps.h"
#include "sheetwright/workbook/format.h"
#include "sheetwright/workbook/palette.h"
#include "sheetwright/workbook/worksheet.h"

namespace sheetwright {

/// Writes one .xls file: `of_create`, then sheets and formats, then `of_close`. Until that succeeds nothing
/// is at the path but what was there before, so destroying the workbook is all that giving up takes.
///
/// `n_xls_workbook_v97` and `n_xls_workbook_v5` add the records of their versions.
class n_xls_workbook {
public:
    n_xls_workbook(const n_xls_workbook&) = delete;
    n_xls_workbook& operator=(const n_xls_workbook&) = delete;
    virtual ~n_xls_workbook();

    /// Opens the file and gives 1. Shows a message and gives -1 for an empty name, a path that cannot be
    /// written, or a workbook that has had a file already.
    int of_create(const rt::Text& path);
    /// Writes the file, with one empty sheet if there is none, and gives 1; or -1, without a message, when it
    /// cannot be written. A second call repeats the result. Gives 1 when no file was opened.
    int of_close();
    /// After `of_close` gave -1, why the file could not be written, in words for the operator.
    const rt::Text& write_failure() const { return write_failure_; }

    /// A new last sheet, which lives as long as the workbook. A blank name gives a numbered one. Shows a
    /// message and gives nullptr for a name that is too long, is taken, or has one of : * ? / and the
    /// backslash.
    n_xls_worksheet* of_add_worksheet(const rt::Text& name = {}) { return add_sheet(version_.encode(name)); }
    /// The same for a name in UTF-16LE.
    n_xls_worksheet* of_add_worksheet(const rt::Blob& name) { return add_sheet(version_.encode(name)); }
    n_xls_worksheet* of_addworksheet(const rt::Text& name = {}) { return of_add_worksheet(name); }
    n_xls_worksheet* of_addworksheet(const rt::Blob& name) { return of_add_worksheet(name); }

    /// A new format with the default look. The workbook keeps it only if it comes to register it.
    virtual FormatPtr of_add_format() const = 0;
    FormatPtr of_addformat() const { return of_add_format(); }
    /// The format's XF index. A format that equals no registered one is registered and gets the next index.
    /// Sheets call this for every format that they are given. Faults without a format.
    int of_reg_format(const FormatPtr& format);
    /// The same without registering: the default format's index stands in for a new one.
    int of_get_xf(const n_xls_format& format) const;

    /// Gives a palette index from 8 to 63 another colour, and gives the index. Shows a message and gives -1
    /// for any other index or a component outside 0 to 255.
    int of_set_custom_color(int index, int red, int green, int blue);
    /// Brings back the default colours, as `of_create` does. Gives 1.
    int of_set_palette_xl97();
    /// The code page that a BIFF5 file declares; its texts are GBK all the same. BIFF8 ignores it. Gives 1.
    int of_set_codepage(std::uint16_t code_page);
    /// The writers need no folder for temporary files. Gives 0.
    int of_set_temp_dir(const rt::Text&) { return 0; }

    /// Enter a cell's text in the shared string table and give its index; 0 in BIFF5, which has no such
    /// table.
    virtual std::uint32_t ue_add_string(const rt::Text&) { return 0; }
    virtual std::uint32_t ue_add_unicode(std::string_view /*utf16le*/) { return 0; }

    /// Whether the text, without its outer blanks, is one or more digits.
    static bool of_is_number(const rt::Text& text);
    /// Whether it is a zero followed by one or more digits.
    static bool of_is_zero_started_number(const rt::Text& text);

    const BiffVersion& version() const { return version_; }
    /// In the order in which they were added.
    std::span<const std::unique_ptr<n_xls_worksheet>> worksheets() const { return invo_worksheets; }

protected:
    /// The print area or the print titles of one sheet, which the file keeps as a built-in name.
    struct DefinedName {
        enum Code { print_area = 6, print_titles = 7 };
        /// Counted from 0.
        int sheet;
        Code code;
        /// One area, or the title columns and then the title rows.
        std::vector<CellRange> areas;
    };

    n_xls_workbook(const BiffVersion& version, std::uint16_t code_page);

    /// Every print area in sheet order, then all titles.
    std::vector<DefinedName> defined_names() const;
    /// Adds a record to the globals, which go to the stream as they are made.
    void of_append(const Record& record);
    /// The position in the stream of the next record of the globals.
    std::size_t il_datasize() const { return globals_.size(); }
    std::uint16_t code_page() const { return iui_codepage; }

private:
    friend class n_xls_worksheet;

    virtual std::unique_ptr<n_xls_worksheet> new_worksheet(SheetName name, int index) = 0;
    /// The records between BOF and WINDOW1.
    virtual void store_leading_records() = 0;
    /// The records between PALETTE and the directory of sheets.
    virtual void store_shared_strings() {}
    /// The records between that directory and EOF.
    virtual std::vector<Record> trailing_records() const { return {}; }

    n_xls_worksheet* add_sheet(std::string stored_name);
    SheetName sheet_name(std::string stored) const;
    void register_built_in_formats();

    bool of_store_workbook(rt::CompoundFile& file);
    void store_globals();
    void of_store_window1();
    void of_store_all_fonts();
    void of_store_all_num_formats();
    void of_store_all_xfs();
    void of_store_palette();
    void store_sheet_directory(const std::vector<Record>& trailing);

    const BiffVersion& version_;
    std::uint16_t iui_codepage;
    Palette ii_palette{};

    std::vector<std::unique_ptr<n_xls_worksheet>> invo_worksheets;
    /// Counted from 1; 0 while none was chosen.
    int ii_activesheet = 0;
    int ii_firstsheet = 0;

    /// In the order of their XF indexes, and those indexes by key.
    std::vector<FormatPtr> invo_formats;
    n_cst_hash_long invo_xfs;
    FormatPtr invo_tmp_format;

    std::unique_ptr<rt::CompoundFile> istg_doc;
    std::optional<int> close_result_;
    rt::Text write_failure_{"不能写入文件。"};
    RecordBuffer globals_;
    /// Set while `of_close` writes, until a write fails.
    rt::OutputStream* stream_ = nullptr;
};

}  // namespace sheetwright
