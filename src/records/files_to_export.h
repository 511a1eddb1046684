// A row of `files_to_export`: a dataset that the last import from the tray program changed.
#pragma once

#include "platform/dbf/layout.h"

namespace varo {

struct FileToExport {
    QString serialnum;
    std::uint16_t trips = 0;

    static void fields(dbf::Fields& row, FileToExport& file) {
        row.text("serialnum", file.serialnum, 7);
        row.number("trips", file.trips, 5);
    }
};

} // namespace varo
