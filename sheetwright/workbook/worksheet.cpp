// A sheet's place in its workbook, its protection, and the order of its records.

#include "sheetwright/workbook/worksheet.h"

#include <utility>

#include "host_interface/values/encoding.h"
#include "sheetwright/support/bits.h"
#include "sheetwright/support/unicode.h"
#include "sheetwright/workbook/workbook.h"

namespace sheetwright {
namespace {

/// The file format's verifier: each GBK byte rotated within 15 bits by its position. Beyond the 15 bytes that
/// the format provides for, bits are lost instead of rotated.
std::uint16_t of_encode_password(const rt::Text& password) {
    const std::string bytes = rt::encoding::to_gbk(password.str());
    if (bytes.empty()) return 0;
    std::uint32_t hash = 0xCE4B;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const std::uint32_t shifted = uf_bitshl(static_cast<unsigned char>(bytes[i]), i + 1).value();
        hash ^= (shifted | shifted >> 15) & 0x7FFF;
    }
    return static_cast<std::uint16_t>(hash ^ bytes.size());
}

}  // namespace

n_xls_worksheet::n_xls_worksheet(n_xls_workbook& workbook, SheetName name, int index)
    : invo_workbook(workbook),
      version_(workbook.version()),
      name_(std::move(name)),
      index_(index),
      invo_header(version_.record_limit),
      invo_data(version_.record_limit) {}

rt::Blob n_xls_worksheet::of_get_name_unicode() const {
    return version_.is_unicode ? rt::Blob{name_.stored} : n_cst_unicode::of_ansi2unicode(name_.text);
}

int n_xls_worksheet::of_activate() {
    invo_workbook.ii_activesheet = index_;
    return of_select();
}

int n_xls_worksheet::of_set_first_sheet() {
    return set(invo_workbook.ii_firstsheet, index_);
}

int n_xls_worksheet::of_protect(const rt::Text& password) {
    password_verifier_ = of_encode_password(password);
    return 1;
}

int n_xls_worksheet::of_close() {
    invo_header.of_append(version_.bof(Substream::worksheet));
    store_columns();
    for (const Record& record : sheet_references()) invo_header.of_append(record);
    store_print_settings();
    if (password_verifier_) {
        invo_header.of_append(Record{RecordId::protect}.u16(true));
        invo_header.of_append(Record{RecordId::password}.u16(*password_verifier_));
    }
    of_store_dimensions();

    store_margins_and_captions();
    store_view();
    invo_data.of_append(Record{RecordId::eof});
    return 1;
}

void n_xls_worksheet::of_store_dimensions() {
    // An empty sheet claims all the columns.
    invo_header.of_append(dimensions_record(
        used_ ? Dimensions{used_->first_row, used_->last_row + 1, used_->first_column, used_->last_column + 1}
              : Dimensions{0, 0, 0, sheet_columns}));
}

int n_xls_worksheet::of_write_data(rt::OutputStream& stream) {
    return invo_header.write_to(stream) && invo_data.write_to(stream) ? 1 : -1;
}

}  // namespace sheetwright
