// A window that lists a table, one row for each record and one column for each field, and edits it in place.
#pragma once

#include "platform/dbf/table.h"

#include <QByteArrayList>
#include <QDialog>

#include <functional>

namespace varo {

class Prompter;

struct BrowseOptions {
    DateStyle dates;
    /// Fields, in small letters, whose values are never shown. They can still be typed over.
    QByteArrayList masked_fields;
    bool read_only = false;
    /// Opens with the last row chosen and in view, as for a log whose newest entry is last.
    bool open_at_last_row = false;
    /// Gets the table with the edit made. Returning false, or throwing a FileError, takes the edit back and tells the
    /// user so.
    std::function<bool(const dbf::Table& table, qint64 row, const dbf::Field& field)> accept_edit;
};

class TableBrowser : public QDialog {
    Q_OBJECT

public:
    TableBrowser(const QString& title, dbf::Table table, Prompter& prompter, BrowseOptions options = {});
    ~TableBrowser() override;

    const dbf::Table& table() const { return table_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    dbf::Table table_;
    bool open_at_last_row_ = false;
};

} // namespace varo
