// The main program's own tables as they are delivered. There is no installer: a first start makes them from these.
#pragma once

#include "platform/dbf/table.h"

#include <QDir>

namespace varo {

class Settings;

struct DeliveredTable {
    QString name;
    /// Whether it holds the user's work, and so has a backup.
    bool backed_up = false;
    std::function<dbf::Table()> make;
};

/// All but the working table `dataset`, which has a repair of its own.
std::vector<DeliveredTable> delivered_tables(const QDir& folder, const Settings& settings);

} // namespace varo
