#pragma once

#include "host_interface/database/transaction.h"

namespace rt {

class GridModel;

/// Writes the grid's deleted rows, and then its changed and added ones in their order. The rows follow the
/// work's outcome; a second call in the same work writes only what has changed since the first. Throws
/// `DatabaseError`, also when a row is no longer in the table as it was read.
void write_changes(GridModel& model, UnitOfWork& work);

}  // namespace rt
