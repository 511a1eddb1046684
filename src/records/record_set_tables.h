// How record sets lie in their three tables: the logger's fields, channels 1 to 15, and channels 16 to 30.
#pragma once

#include "platform/dbf/table.h"
#include "records/record_set.h"

#include <vector>

namespace varo {

/// master1, master2 and master3, or the three tables of the templates.
using TableTrio = std::array<dbf::Table, 3>;

/// The content of three tables. `Set` is RecordSet or Template.
template <class Set> struct TrioContent {
    std::vector<Set> sets;
    /// Records of the two channel tables that belong to no set. Only the key and that table's channels mean anything.
    std::array<std::vector<RecordSet>, 2> unused;

    static TrioContent from_tables(const TableTrio& tables);
    TableTrio tables() const;
};

} // namespace varo
