// The Options page: the data and export folders, and the way to another access level.
#pragma once

#include "records/options.h"

#include <QStandardPaths>
#include <QWidget>

class QLineEdit;

namespace varo {

/// The four places that a folder button offers, and the sub-folder that each appends. The two common places are
/// those that every user of this computer can write; nothing when it has none.
enum class Place { documents, application_data, common_application_data, common_documents };
std::optional<QString> place_path(Place place, const QString& sub_folder);

class OptionsPage : public QWidget {
    Q_OBJECT

public:
    OptionsPage(OptionsTable& options, Prompter& prompter);

    /// Shows the stored folders.
    void activate();
    void test_folder(bool data);

signals:
    /// "Set Access Level".
    void access_requested();

private:
    void choose_place(bool data, Place place, const QString& sub_folder);
    void set_folder(bool data, const QString& path);

    OptionsTable& options_;
    Prompter& prompter_;
    QLineEdit* data_;
    QLineEdit* export_;
};

} // namespace varo
