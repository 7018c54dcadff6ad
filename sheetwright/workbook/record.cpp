#include "sheetwright/workbook/record.h"

namespace sheetwright {

void RecordBuffer::of_add_continue(std::string_view record) {
    std::string first_header{record.substr(0, sizeof(RecordId))};
    n_xls_subroutines_v5::pack_onto(first_header, 'v', limit_ - Record::header_size);
    append_bytes(first_header);
    append_bytes(record.substr(Record::header_size, limit_ - Record::header_size));

    Record piece{RecordId::continuation};
    for (std::size_t offset = limit_; offset < record.size(); offset += limit_) {
        append_bytes(piece.restart(RecordId::continuation).raw(record.substr(offset, limit_)).bytes());
    }
}

}  // namespace sheetwright
