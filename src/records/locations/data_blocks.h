// The blocks of a location dataset: one for each trip that was joined into it, with marker rows between them.
#pragma once

#include "records/datasets/dataset.h"

#include <QStringList>

namespace varo {

/// The `typename` of the marker rows, which lie one second before a block's first row and after its last.
constexpr QStringView start_of_block = u"Start of Block";
constexpr QStringView end_of_block = u"End of Block";

inline bool is_block_marker(const QString& type_name) {
    return type_name == start_of_block || type_name == end_of_block;
}

struct DataBlock {
    /// Its entry of `alocationblock`, as in "Block2 14/03/2026".
    QString name;
    /// From its first row to its last.
    TimeRange range;
};

struct DataBlocks {
    /// The list for the Data page.
    QString text;
    /// None for a dataset without rows.
    std::vector<DataBlock> blocks;
};

DataBlocks make_list_of_data_blocks(const Dataset& rows, DateStyle dates);

} // namespace varo
