// Where tables lie in the working folder, and how a name from outside becomes a file name that can do no harm.
#pragma once

#include <QDir>
#include <QString>

namespace varo {

/// The file of one of the programs' own tables, and its backup.
QString table_path(const QDir& folder, const QString& table);
QString backup_path(const QDir& folder, const QString& table);

/// A name from a logger, a file or a user, fit to stand in a file name on any system. Whatever could lead out of the
/// folder or is not allowed there is written as "%" and its code, so two names never come out alike.
QString safe_file_name(const QString& name);

/// The table file of a dataset. It is never the file of one of the programs' own tables, in any letter case.
QString dataset_path(const QDir& folder, const QString& descript);

} // namespace varo
