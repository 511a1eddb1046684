// Brings the samples that the tray program leaves in `dataset_update` into the datasets of their logger trips, and
// marks each row with what became of it. Every changed dataset is then put in view and exported.
#pragma once

#include "platform/clock.h"
#include "records/record_set.h"

#include <QDir>
#include <QObject>
#include <QStringList>

#include <functional>
#include <optional>

namespace varo {

class Datasets;
class DatasetView;
class RecordSets;
class StatusLine;

class JexImport : public QObject {
    Q_OBJECT

public:
    static constexpr Milliseconds interval = 60s;

    struct Parts {
        QDir working_folder;
        RecordSets& record_sets;
        Datasets& datasets;
        DatasetView& view;
        StatusLine& status;
        Clock& clock;
        /// False while the link awaits a reply, a conversation, a join or a message box is under way.
        std::function<bool()> may_run;
        /// The record set of the connected logger, which stays active and in view.
        std::function<std::optional<SyncKey>()> connected_set;
        /// Whether the tray program runs on this computer.
        std::function<bool()> tray_running;
    };

    explicit JexImport(Parts parts);

    /// Starts the 60-second timer. Each tick imports while the tray program runs, waiting until the link is idle.
    /// A main window with a timer of its own calls when_due() instead.
    void start();

    /// Imports now, or as soon as no conversation, join or message box is under way.
    void when_due();

    /// One import, whatever runs. It refuses to be entered twice.
    void varo2_update_from_jex();

    /// Whoever answers auto_export() tells here why the export failed, so that the import's closing line keeps the
    /// reason instead of covering it.
    void export_failed(const QString& reason);

signals:
    /// A dataset that received samples is active, with all its rows in view: the unattended export writes it now.
    void auto_export();

private:
    Parts parts_;
    Timer timer_;
    Timer retry_;
    bool running_ = false;
    QStringList export_failures_;
};

} // namespace varo
