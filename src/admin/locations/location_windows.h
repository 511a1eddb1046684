// The three small windows of locations: the picker that joins one, the status of each location template, and the
// editor that archives or removes location datasets.
#pragma once

#include "records/locations/locations.h"

#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;

namespace varo {

class Lbutt;
class OptionGroup;
class OptionsTable;
class StatusLine;

/// `location`: chooses a location and builds its location dataset.
class LocationPicker : public QWidget {
    Q_OBJECT

public:
    explicit LocationPicker(Locations& locations);

private:
    QComboBox* names_;
};

/// The location templates in table order, for stepping through them. An empty result when there is none that way.
std::optional<SyncKey> first_location_template(const Templates& templates);
std::optional<SyncKey> last_location_template(const Templates& templates);
std::optional<SyncKey> next_location_template(const Templates& templates, const SyncKey& from, int direction);

/// `loc_status`: the status of each location template, stored as soon as it is chosen.
class LocationStatus : public QWidget {
    Q_OBJECT

public:
    explicit LocationStatus(Templates& templates);

private:
    void go(std::optional<SyncKey> key);
    void show_current();

    Templates& templates_;
    std::optional<SyncKey> current_;
    QLineEdit* name_;
    OptionGroup* status_;
};

/// `location_edit`: marks location datasets archived or active, and takes them off the dataset list.
class LocationEditor : public QWidget {
    Q_OBJECT

public:
    LocationEditor(RecordSets& record_sets, const OptionsTable& options, StatusLine& status, Prompter& prompter);

private:
    void list(const std::optional<SyncKey>& chosen);
    std::optional<RecordSet> current() const;
    void show_state();
    void mark(std::uint8_t logtype);
    void remove();

    RecordSets& record_sets_;
    const OptionsTable& options_;
    StatusLine& status_;
    Prompter& prompter_;
    std::vector<SyncKey> keys_;
    QComboBox* locations_;
    QLabel* state_;
    Lbutt* archive_;
    Lbutt* activate_;
    Lbutt* delete_;
};

} // namespace varo
