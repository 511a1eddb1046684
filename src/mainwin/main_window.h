// The main program's one window: six pages, the connection buttons, the status line and the tray-data timer.
#pragma once

#include "link/link.h"
#include "records/access.h"
#include "startup/tables.h"

#include <QPointer>
#include <QWidget>

#include <array>

class QLabel;
class QTabWidget;

namespace varo {

class HelpViewer;
class Lbutt;
class DataPage;
class ConnectionPage;
class StartLoggerPage;
class LoggerSetupPage;
class EventsPage;
class OptionsPage;

/// What the window and its pages work with. The pages take from it only what each of them uses.
struct MainParts {
    Tables& tables;
    Link& link;
    Access& access;
    const Settings& settings;
    Clock& clock;
    StatusLine& status;
    Prompter& prompter;
};

/// The title for an access level, as the window and the access window set it.
QString title_for(AccessLevel level);
/// The title before a level is known, and for a stored level that the start does not take.
constexpr const char* plain_title = "VARO 2 DataLogger Management Program";

class MainWindow : public QWidget {
    Q_OBJECT

public:
    /// The pages, in tab order; their index is their place in the page frame.
    enum Page { data, connection, start_logger, logger_setup, events, options };
    /// The help context of each page, in tab order.
    static constexpr std::array<int, 6> help_contexts{10100, 10200, 10300, 10400, 10500, 10600};

    explicit MainWindow(MainParts parts);
    ~MainWindow() override;

    /// Lays the window out for the connection state, the list mode and the access level.
    void change_connection_status();

    /// Connect, or Refresh while connected.
    void conect_refresh();
    /// Forgets the logger on the computer's side. Nothing is sent.
    void disconnect_logger();

    QTabWidget& page_frame() { return *pages_; }
    DataPage& data_page() { return *data_; }
    ConnectionPage& connection_page() { return *connection_; }
    StartLoggerPage& start_logger_page() { return *start_; }
    LoggerSetupPage& logger_setup_page() { return *setup_; }
    EventsPage& events_page() { return *events_; }
    OptionsPage& options_page() { return *options_; }

    /// Shows the Data page as if the user had chosen it, which reads a connected logger's status again. The real-time
    /// window calls this when it closes.
    void show_data_page();

    /// The help page of the page in view.
    void show_help(int context);

signals:
    /// A double-click on the status line at the manufacturer's level.
    void diagnostics_requested();
    /// The tray program runs and the link is idle: its samples may be merged now.
    void tray_data_due();

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void set_title();
    void close_pages_above_level();
    void on_activation();
    void show_debug();
    void auto_download();
    void tray_tick();
    void page_shown(int index);
    void show_wait(WaitText wait);

    MainParts parts_;
    QTabWidget* pages_;
    DataPage* data_;
    ConnectionPage* connection_;
    StartLoggerPage* start_;
    LoggerSetupPage* setup_;
    EventsPage* events_;
    OptionsPage* options_;
    Lbutt* conect_refresh_;
    Lbutt* disconnect_;
    std::array<Lbutt*, 3> debug_buttons_{};
    QLabel* statusline_;
    Timer data_update_jex_;
    QPointer<QWidget> wait_window_;
    QPointer<HelpViewer> help_;
    int shown_page_ = data;
    bool first_activate_ = true;
};

} // namespace varo
