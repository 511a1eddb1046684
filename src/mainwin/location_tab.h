// "Location / Wizard": writing a location template into the logger, renaming its location, and the wizard.
#pragma once

#include "link/link.h"
#include "startup/tables.h"

#include <QWidget>

class QLineEdit;
class QTreeWidget;

namespace varo {

/// The first character of the name that a location name may not hold, or nothing.
std::optional<QChar> reserved_character(const QString& name);

class LocationTab : public QWidget {
    Q_OBJECT

public:
    LocationTab(Link& link, Tables& tables, Prompter& prompter);

    void activate();
    /// "Setup Connected Logger for an existing Location Setup".
    void write_template();
    /// "Write New Location name to Logger and save Logger Setup for the Location".
    void rename_location();

    static constexpr const char* no_templates = "No Location Setups Found";

signals:
    void channel_wizard_requested();
    void location_status_requested();

private:
    std::optional<Template> template_named(const QString& name) const;
    void choose(const QString& name);
    void rename_on_fresh_count();

    Link& link_;
    Tables& tables_;
    Prompter& prompter_;
    QTreeWidget* list_;
    QLineEdit* name_;
    QLineEdit* comment_;
};

} // namespace varo
