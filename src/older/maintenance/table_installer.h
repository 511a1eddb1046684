// The installer of the tables that an update brings in the folder "update": the dataset table always, every other
// table only where the working folder has none yet. A second form, which merges the user's rows into the updated
// tables, stands beside it.
#pragma once

#include <QDir>
#include <QWidget>

#include <functional>

namespace varo {
class Prompter;
class Settings;
} // namespace varo

namespace varo::older {

/// The tables that an update may bring, in the order in which they are treated; the first is the dataset table.
const QStringList& update_tables();

/// The wait box of the installer: it cannot be closed by the user.
class UpdateWindow : public QWidget {
    Q_OBJECT

public:
    explicit UpdateWindow(QWidget* parent = nullptr);

protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    friend void close_update_window(UpdateWindow& window);
    bool may_close_ = false;
};

void close_update_window(UpdateWindow& window);

/// Moves the update's tables in. An update's file is deleted only after it has been copied, or when the working
/// table is kept; a failed copy is told and leaves it where it is. False when any copy failed.
bool varo2_data_update(const QDir& working_folder, Prompter& prompter);

/// The merge form: the user's rows go into the updated tables, behind the update's own, and the installer of the
/// USB cable's driver is offered at the end. `run_and_wait` runs a program of the working folder.
bool varo2_data_update_merge(const QDir& working_folder, const Settings& settings, Prompter& prompter,
                             UpdateWindow* window, const std::function<void(const QString&)>& run_and_wait);

} // namespace varo::older
