/*
 * Splits a record that exceeds the limit into a shortened first piece and CONTINUE records.
 */
#include "sheetwright/workbook/record.h"

namespace sheetwright {

void RecordBuffer::of_add_continue(std::string_view record) {
    append_bytes(record.substr(0, sizeof(RecordId)));
    // Replaces the record's own length, which covers all the data. With a limit of 2080, 5000
    // bytes become pieces with 2076, 2080 and 840 data bytes.
    append_bytes(n_xls_subroutines_v5::of_pack('v', limit_ - Record::header_size).bytes());
    append_bytes(record.substr(Record::header_size, limit_ - Record::header_size));

    Record piece{RecordId::continuation};
    for (std::size_t offset = limit_; offset < record.size(); offset += limit_) {
        append_bytes(piece.restart(RecordId::continuation).raw(record.substr(offset, limit_)).bytes());
    }
}

}  // namespace sheetwright
