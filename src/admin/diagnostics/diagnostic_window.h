// `diagnostic`: the manufacturer's test panel. Each page is a table of captions and actions, in labelled groups.
#pragma once

#include "link/link.h"
#include "startup/tables.h"
#include "widgets/table_browser.h"

#include <QWidget>

class QComboBox;
class QLineEdit;
class QTabWidget;

namespace varo {

class CurrentPrinter;

/// What the panel's buttons reach. The main window owns all of it.
struct DiagnosticParts {
    Link& link;
    Tables& tables;
    const Access& access;
    CurrentPrinter& printer;
    Clock& clock;
    Prompter& prompter;
};

struct DiagnosticAction {
    QString caption;
    std::function<void()> click;
    std::function<void()> right_click = {};
};

/// A labelled group of buttons, with the entry field that they use, if any.
struct ActionGroup {
    QString title;
    std::vector<DiagnosticAction> actions;
    QWidget* field = nullptr;
    /// How many button columns the field takes.
    int field_columns = 1;
};

/// What "Open test" shows of a saved dataset file: its date, its version and the lengths of its six sections.
QString saved_file_summary(const SavedDatasetHeader& header);

/// The box of "Read  Current Access level ".
QString access_level_text(int stored, int running);

/// Whether a serial number can be written into a logger: one to seven digits.
bool is_serial_number(const QString& typed);
/// The trip number typed, when the logger's two-byte trip field can hold it.
std::optional<std::uint16_t> trip_number(const QString& typed);

/// Makes a browser's edit in `now`: only the edited field, of the record with the edited row's key, counted among
/// those that share the key as in the browser. False when that record is gone, or the field is not the same in `now`.
bool apply_edit(dbf::Table& now, const CellEdit& edit, QByteArrayView key_name);

/// The box of "Generate CRC".
QString crc_text(const QString& text);

class DiagnosticWindow : public QWidget {
    Q_OBJECT

public:
    explicit DiagnosticWindow(const DiagnosticParts& parts);

    /// "Open test" on a file that has been chosen.
    void open_test(const QString& path);

signals:
    /// "Update Datasets from Jexor": the import of the tray program's rows, whether or not that program runs.
    void update_from_jex_wanted();

protected:
    void hideEvent(QHideEvent* event) override;

private:
    std::vector<ActionGroup> config_page();
    std::vector<ActionGroup> function_page();
    std::vector<ActionGroup> usb_page();
    std::vector<ActionGroup> tables_page();
    std::vector<ActionGroup> development_page();
    QWidget* page(const std::vector<ActionGroup>& groups);
    void fit_page();

    void send(const std::function<void()>& command);
    void tell(const QString& text, const QString& title = {}, Icon icon = Icon::none);
    std::optional<Template> current_template() const;
    void browse_dataset();
    void browse(const QString& title, const std::function<dbf::Table()>& table,
                const std::function<std::optional<QString>(const CellEdit&)>& store = {});
    void comms_test_tick();

    DiagnosticParts parts_;
    Link& link_;
    Tables& tables_;
    Prompter& prompter_;
    /// The template that the "Reset" buttons send, counted from 0 in table order.
    int template_index_ = 0;
    Timer comms_test_;
    QLineEdit* serial_box_;
    QLineEdit* trip_box_;
    QComboBox* events_;
    QTabWidget* pages_;
    QLineEdit* crc_box_;
};

} // namespace varo
