// How many rows the connected logger's dataset holds, against which the pages that wipe a logger compare its samples.
#pragma once

#include "link/link.h"
#include "startup/tables.h"

namespace varo {

/// The rows in view when they are the logger's, or else those of its own table.
inline std::size_t rows_in_dataset(Link& link, const Tables& tables) {
    const RecordSet set = link.logger.record();
    if (tables.view.key() == set.sync)
        return tables.view.rows()->size();
    const std::optional<Dataset> rows = link.download_store.stored_rows(set);
    return rows ? rows->size() : 0;
}

} // namespace varo
