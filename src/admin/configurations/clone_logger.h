// `clone_logger`: saves the connected logger's set-up under a name, and writes a saved one into it.
#pragma once

#include "link/conversations/dl_process.h"
#include "link/conversations/trips.h"

#include <QWidget>

class QComboBox;
class QLineEdit;

namespace varo {

/// The saved configurations that may be written into a logger of that type, in table order. No location template.
std::vector<Template> saved_configurations(const Templates& templates, std::uint8_t logtype);

/// A saved configuration of the record set, under `name` trimmed; it gets a key of its own. Nothing when it could not
/// be written, after a message.
std::optional<SyncKey> save_configuration(Templates& templates, const RecordSet& set, const QString& name);

class CloneLogger : public QWidget {
    Q_OBJECT

public:
    CloneLogger(ConnectedLogger& logger, Templates& templates, DlProcess& process, Trips& trips);

private:
    void offer();
    void send();

    ConnectedLogger& logger_;
    Templates& templates_;
    DlProcess& process_;
    Trips& trips_;
    QLineEdit* name_;
    QComboBox* saved_;
    std::vector<Template> offered_;
};

} // namespace varo
