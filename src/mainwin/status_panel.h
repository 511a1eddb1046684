// The connected logger's identity, state and texts, with the three texts that may be renamed in the logger.
#pragma once

#include "link/link.h"
#include "records/access.h"

#include <QWidget>

class QLineEdit;

namespace varo {

class Lbutt;

class StatusPanel : public QWidget {
    Q_OBJECT

public:
    StatusPanel(ConnectedLogger& logger, DlProcess& process, const Lookups& lookups, const OptionsTable& options,
                const Access& access);

    /// Shows the connected logger's record set.
    void refresh();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Editable {
        QLineEdit* box;
        Lbutt* write;
        QString (*stored)(const RecordSet&);
        bool (DlProcess::*send)(const QString&);
    };

    void edited(const Editable& text);
    void write(const Editable& text);

    ConnectedLogger& logger_;
    DlProcess& process_;
    const Lookups& lookups_;
    const OptionsTable& options_;
    const Access& access_;
    std::vector<std::pair<QLineEdit*, std::function<QString(const RecordSet&)>>> shown_;
    std::vector<Editable> editable_;
};

} // namespace varo
