// Keeping the table files sound: making them, repairing them, backing them up and restoring them after an update.
#pragma once

#include "startup/delivered_tables.h"

namespace varo {

class Prompter;

class TableCare {
public:
    TableCare(const QDir& folder, const Settings& settings, Prompter& prompter);

    /// Leaves every table readable. One that has never existed is made; one that is damaged, or missing while it has a
    /// backup, is repaired with a message. Throws a FileError when a file cannot be read or written at all.
    void make_and_repair();

    /// Brings the user's tables back from the backups of the last orderly close, after an install or update. A table
    /// without a backup keeps what it holds; the first-run flag is cleared only when the options come back. Throws a
    /// FileError.
    void restore_after_update();
    /// Copies the user's tables to their backups. A failure is told.
    void write_backups();

    /// Whether make_and_repair() has made that table as it is delivered, having no backup to take it from.
    bool is_made_afresh(const QString& name) const { return made_afresh_.contains(name); }

private:
    void repair(const DeliveredTable& table, const QString& problem);
    void restore(const DeliveredTable& table, const dbf::Table& backup);
    /// Nothing when it is missing or of no use.
    std::optional<dbf::Table> backup_of(const DeliveredTable& table) const;

    QDir folder_;
    const Settings& settings_;
    Prompter& prompter_;
    std::vector<DeliveredTable> tables_;
    QStringList made_afresh_;
};

} // namespace varo
