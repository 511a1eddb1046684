// A window that lists a table, one row for each record and one column for each field, and edits it in place.
#pragma once

#include "platform/dbf/table.h"

#include <QAbstractTableModel>
#include <QByteArrayList>
#include <QDialog>

#include <functional>
#include <optional>

namespace varo {

class Prompter;

/// One edit in the browser: the row of the table shown, with the edit made, and the bytes that the row held before.
struct CellEdit {
    const dbf::Table& shown;
    qint64 row;
    const dbf::Field& field;
    dbf::ConstRow before;
};

struct BrowseOptions {
    DateStyle dates;
    /// Fields, in small letters, whose values are never shown. They can still be typed over.
    QByteArrayList masked_fields;
    bool read_only = false;
    /// Opens with the last row chosen and in view, as for a log whose newest entry is last.
    bool open_at_last_row = false;
    /// Stores an edit, and gives nothing when it has. A reason that it gives, or a FileError that it throws, takes
    /// the edit back and tells the user so.
    std::function<std::optional<QString>(const CellEdit& edit)> accept_edit;
};

class TableBrowser : public QDialog {
    Q_OBJECT

public:
    TableBrowser(const QString& title, dbf::Table table, Prompter& prompter, BrowseOptions options = {});
    ~TableBrowser() override;

    const dbf::Table& table() const { return table_; }

    /// Whatever way it closes, an edit that is still open is stored or refused first.
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    dbf::Table table_;
    QAbstractTableModel* model_;
    bool open_at_last_row_ = false;
};

} // namespace varo
