// The export window of location datasets: a time range, the outputs and the data blocks to export, and the
// worksheet writer make_xls(), which writes the dataset in view to a workbook.
#pragma once

#include <QDir>
#include <QWidget>

class QLabel;
class QListWidget;
class QPlainTextEdit;

namespace varo {
class Clock;
class DatasetView;
class DateTimeBox;
class Lbutt;
class OptionsTable;
class Prompter;
struct Lookups;
} // namespace varo

namespace varo::older {

/// Two lists, with buttons that move the selected entries between them.
class TwoListChooser : public QWidget {
    Q_OBJECT

public:
    explicit TwoListChooser(const QString& object_name, QWidget* parent = nullptr);

    void set_entries(const QStringList& entries);
    QStringList chosen() const;
    QListWidget& available() const { return *available_; }

private:
    QListWidget* available_;
    QListWidget* chosen_;
};

struct LocationExportHost {
    DatasetView& view;
    const Lookups& lookups;
    const OptionsTable& options;
    Prompter& prompter;
    Clock& clock;
    /// Set by the Stop buttons of the export windows; ends an export at its next check.
    bool& export_bailout;
    /// Where the workbook is saved.
    QDir folder;
};

class ExportLocation : public QWidget {
    Q_OBJECT

public:
    explicit ExportLocation(LocationExportHost& host, QWidget* parent = nullptr);

    /// Writes the dataset in view, whatever its filter, to a new workbook. Nothing is saved when it is stopped.
    void make_xls();
    QString progress() const;
    /// The workbook that the last make_xls() saved; empty when none was.
    QString saved_path() const { return saved_; }

protected:
    bool event(QEvent* event) override;

private:
    void activated();
    void list_choices();

    LocationExportHost& host_;
    DateTimeBox* from_;
    DateTimeBox* to_;
    TwoListChooser* channels_;
    TwoListChooser* blocks_;
    QPlainTextEdit* block_info_;
    Lbutt* stop_;
    QLabel* progress_;
    QString saved_;
};

} // namespace varo::older
