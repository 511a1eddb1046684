/*
 * Builds the main window and steers it by the state of the logger connection and the access level.
 * Signals from the link layer arrive here: a new connection state opens or closes pages and
 * relabels the connect button, a wait state swaps the wait window, and progress goes to the
 * download window. Switching tabs ends in page_shown(), which has the new page load itself. The
 * connect button serves both to connect and to refresh, with conect_refresh() choosing by the
 * current state.
 */
#include "mainwin/main_window.h"
#include "records/status_line.h"

#include "admin/access_window.h"
#include "handover/saved_variables.h"
#include "mainwin/connection_page.h"
#include "mainwin/data_page.h"
#include "mainwin/events_page.h"
#include "mainwin/logger_setup_page.h"
#include "mainwin/options_page.h"
#include "mainwin/start_logger_page.h"
#include "mainwin/status_panel.h"
#include "platform/processes.h"
#include "widgets/application.h"
#include "widgets/help_viewer.h"
#include "widgets/lbutt.h"
#include "widgets/wait_windows.h"
#include "widgets/windows.h"

#include <QBoxLayout>
#include <QCloseEvent>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QShortcut>
#include <QTabWidget>

namespace varo {
namespace {

constexpr Milliseconds tray_data_interval = 60s;
constexpr QSize opening_size(1180, 700);

} // namespace

QString title_for(AccessLevel level) {
    return "VARO 2 Data Management program Ver " + getversion() + " " + role_name(level) + " Access Level";
}

MainWindow::MainWindow(MainParts parts)
    : parts_(parts), pages_(new QTabWidget),
      data_(new DataPage(parts.tables, parts.link, parts.access, parts.prompter, parts.status)),
      connection_(new ConnectionPage(parts.link, parts.tables.options, parts.settings, parts.access,
                                     parts.tables.folder, parts.clock, parts.status, parts.prompter)),
      start_(new StartLoggerPage(parts.link, parts.tables, parts.access, parts.clock, parts.prompter)),
      setup_(new LoggerSetupPage(parts.link, parts.tables, parts.access, parts.clock, parts.status, parts.prompter)),
      events_(new EventsPage(parts.link, parts.tables, parts.clock, parts.prompter)),
      options_(new OptionsPage(parts.tables.options, parts.prompter)),
      conect_refresh_(new Lbutt("Connect", "Conect_refresh", "connect")),
      disconnect_(new Lbutt("DisConnect", "disconnect", "disconnect")), statusline_(new QLabel("Status")),
      data_update_jex_(parts.clock, [this] { tray_tick(); }) {
    setObjectName("varo2_main");
    setWindowTitle(plain_title);
    // Only 1 and 3 to 5 are taken as a stored level. Any other value, such as 0 or 2, leaves the
    // level as it was and keeps the plain title.
    const int stored = parts.tables.options.get().accesslev;
    if (stored == 1 || (stored >= 3 && stored <= 5)) {
        parts.access.set_level(static_cast<AccessLevel>(stored));
        set_title();
    }
    // Connected after the stored level is set, so that setting it does not run
    // close_pages_above_level() while the tabs are still missing. This is why the title is set by
    // hand above.
    connect(&parts.access, &Access::level_set, this, [this] {
        set_title();
        close_pages_above_level();
    });

    pages_->setObjectName("Pageframe1");
    // On a small screen a page scrolls rather than pushing the window off it.
    const auto scrolled = [](QWidget* page) {
        auto* area = new QScrollArea;
        area->setWidget(page);
        area->setWidgetResizable(true);
        area->setFrameShape(QFrame::NoFrame);
        return area;
    };
    // The order of these calls has to match the page numbers used as tab indexes throughout, and
    // the help contexts looked up by the current index.
    pages_->addTab(scrolled(data_), "Data");
    pages_->addTab(scrolled(connection_), "Connection");
    pages_->addTab(scrolled(start_), "Start Logger");
    pages_->addTab(scrolled(setup_), "Logger Setup");
    pages_->addTab(scrolled(events_), "Events");
    pages_->addTab(scrolled(options_), "Options");
    for (int page = start_logger; page <= events; ++page)
        pages_->setTabEnabled(page, false);
    // Connected after the tabs are added, because adding the first one changes the current index
    // and would load the Data page too early.
    connect(pages_, &QTabWidget::currentChanged, this, &MainWindow::page_shown);

    connect(conect_refresh_, &Lbutt::clicked, this, &MainWindow::conect_refresh);
    connect(disconnect_, &Lbutt::clicked, this, &MainWindow::disconnect_logger);
    disconnect_->hide();
    debug_buttons_ = {make_button("USB Debug", "Command1", [this] { show_debug(); }),
                      // The cable counts as gone, so that finding it again is told.
                      make_button("Reload USB", "Command2", [this] { parts_.link.usb.usb_fix(); }),
                      make_button("Auto DL", "Command3", [this] { auto_download(); })};
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(conect_refresh_);
    buttons->addWidget(disconnect_);
    for (Lbutt* button : debug_buttons_) {
        button->hide();
        buttons->addWidget(button);
    }
    buttons->addStretch();
    Lbutt* help = make_button(
        "Help", "Lbutt2", [this] { show_help(HelpViewer::opening_topic); }, "help");
    help->setToolTip("The contents of the help; F1 opens the help of the page in view");
    buttons->addWidget(help);
    Lbutt* exit = make_button(
        "Exit", "Lbutt1", [this] { close(); }, "exit");
    exit->setToolTip("Close Varo2 (Ctrl+Q)");
    buttons->addWidget(exit);

    statusline_->setObjectName("statusline");
    // Status texts are shown character for character; anything that looks like markup is not
    // interpreted.
    statusline_->setTextFormat(Qt::PlainText);
    statusline_->setFrameShape(QFrame::StyledPanel);
    statusline_->setFrameShadow(QFrame::Sunken);
    statusline_->setMinimumWidth(200);
    // A long status text may not widen the window: its preferred width is ignored, and the full
    // text can be read in the tooltip.
    statusline_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    statusline_->setMargin(4);
    statusline_->setAccessibleName("Status line");
    statusline_->installEventFilter(this);
    connect(&parts.status, &StatusLine::changed, statusline_, [this](const QString& caption) {
        statusline_->setText(caption);
        statusline_->setToolTip(caption);
    });

    auto* column = new QVBoxLayout(this);
    column->addWidget(pages_, 1);
    column->addLayout(buttons);
    column->addWidget(statusline_);

    const auto shortcut = [this](const QKeySequence& keys, std::function<void()> action) {
        connect(new QShortcut(keys, this), &QShortcut::activated, this, std::move(action));
    };
    shortcut(Qt::Key_F5, [this] {
        // Hiding the button also switches off the key, so F5 cannot start a connection when no
        // connection type is set.
        if (conect_refresh_->isVisible())
            conect_refresh();
    });
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_D), [this] {
        if (parts_.link.logger.connection_status() == ConnectionStatus::connected)
            data_->download(false);
    });
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_Q), [this] { close(); });
    conect_refresh_->setToolTip("Connect to the logger, or read its status again (F5)");
    auto* help_key = new QShortcut(QKeySequence::HelpContents, this);
    connect(help_key, &QShortcut::activated, this, [this] { show_help(help_contexts.at(pages_->currentIndex())); });

    Link& link = parts.link;
    connect(&link.logger, &ConnectedLogger::connection_status_set, this, &MainWindow::change_connection_status);
    connect(&link.sequencer, &Sequencer::wait_changed, this, &MainWindow::show_wait);
    connect(&link.download, &Download::progress, this, [this](int done, int total) {
        // If no wait window is open, or one of another kind, the cast gives null and the progress
        // is dropped.
        if (auto* window = qobject_cast<DownloadWindow*>(wait_window_))
            window->set_progress(done, total);
    });
    connect(&link.process, &DlProcess::status_refreshed, this, [this] { data_->status_panel().refresh(); });
    // Reloads the events whichever page is in view, since they belong to the channels that were
    // just read.
    connect(&link.process, &DlProcess::channels_refreshed, this, [this] { events_->activate(); });
    connect(connection_, &ConnectionPage::disconnect_wanted, this, &MainWindow::disconnect_logger);
    connect(options_, &OptionsPage::access_requested, this,
            [this] { open_window<AccessWindow>(this, parts_.access, parts_.tables.options, parts_.prompter); });

    data_update_jex_.start_repeating(tray_data_interval);
    resize(opening_size);
    // Run last, as it works on the pages, buttons and signals set up above. It brings the window
    // into line with the present connection state without waiting for a change.
    change_connection_status();
}

MainWindow::~MainWindow() = default;

void MainWindow::set_title() {
    setWindowTitle(title_for(parts_.access.level()));
}

// Watches for the window becoming active and still hands every event on to QWidget, which needs
// them for its own work.
bool MainWindow::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate)
        on_activation();
    return QWidget::event(event);
}

// Runs each time the window becomes active, so options changed in another window are picked up on
// return. It only hides the connect buttons; page_shown() brings them back.
void MainWindow::on_activation() {
    if (parts_.link.line.connection_type() == LinkType::none) {
        conect_refresh_->hide();
        disconnect_->hide();
    }
    connection_->show_stored();
    // This goes by the level stored in the options, not by the current one. Nothing here hides the
    // buttons again once they are shown.
    if (parts_.tables.options.get().accesslev == static_cast<int>(AccessLevel::technician))
        for (Lbutt* button : debug_buttons_)
            button->show();
    // The flag is cleared as it is read, so the grid is filled on the first activation only.
    if (std::exchange(first_activate_, false))
        data_->refresh_grid();
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // Nothing may go on behind a window that has gone.
    parts_.link.sequencer.abort();
    // Closing a window need not destroy it, so the timer is stopped here and not left to the
    // destructor.
    data_update_jex_.stop();
    event->accept();
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    // The double click is only observed: it still goes on to the label afterwards.
    if (watched == statusline_ && event->type() == QEvent::MouseButtonDblClick &&
        parts_.access.level() == AccessLevel::manufacturer)
        emit diagnostics_requested();
    return QWidget::eventFilter(watched, event);
}

// Called for each change of state and once by the constructor, so each branch has to give the same
// result when repeated.
void MainWindow::change_connection_status() {
    switch (parts_.link.logger.connection_status()) {
    case ConnectionStatus::not_connected:
        data_->show_connected(false);
        data_->show_dataset_in_view();
        conect_refresh_->set_caption("Connect");
        conect_refresh_->setIcon(icon("connect"));
        disconnect_->hide();
        // When the tab in view is disabled, Qt moves to another enabled one, which calls
        // page_shown() on the way. The user may therefore be on another page by the time the loop
        // ends.
        for (int page = start_logger; page <= events; ++page)
            pages_->setTabEnabled(page, false);
        // Data is shown afresh either way. Setting an index that is already current emits no
        // signal, so page_shown() is then called directly.
        if (pages_->currentIndex() != data)
            pages_->setCurrentIndex(data);
        else
            page_shown(data);
        break;
    case ConnectionStatus::connecting:
        break;
    case ConnectionStatus::connected: {
        data_->show_connected(true);
        conect_refresh_->set_caption("Refresh");
        conect_refresh_->setIcon(icon("refresh"));
        if (parts_.link.line.connection_type() != LinkType::none)
            disconnect_->show();
        // Below operator level the pages are left as they are; they were closed at the last
        // disconnection, in the constructor or by close_pages_above_level().
        const bool opens = parts_.access.level() >= AccessLevel::operator_;
        for (int page = start_logger; page <= events; ++page)
            if (opens)
                pages_->setTabEnabled(page, true);
        break;
    }
    }
}

void MainWindow::close_pages_above_level() {
    // A higher level opens its pages at the next connection; a lower one may not keep what it has no right to.
    setup_->close_tabs_above_level();
    if (parts_.access.level() >= AccessLevel::operator_)
        return;
    for (int page = start_logger; page <= events; ++page)
        pages_->setTabEnabled(page, false);
}

// Takes the place of the tab widget's missing "previous tab": shown_page_ is replaced by the new
// index, and the old one tells whether the user came from elsewhere. A repeated call for the same
// page does nothing, except for Data, which is redrawn.
void MainWindow::page_shown(int index) {
    const int left = std::exchange(shown_page_, index);
    if (left == index && index != data)
        return;
    switch (index) {
    case data: {
        data_->status_panel().refresh();
        const ConnectionStatus status = parts_.link.logger.connection_status();
        if (parts_.link.line.connection_type() == LinkType::none) {
            conect_refresh_->hide();
            disconnect_->hide();
        } else if (status == ConnectionStatus::not_connected) {
            conect_refresh_->show();
        } else {
            conect_refresh_->show();
            disconnect_->show();
            // Coming back from another page reads the logger again. When Data was already in view,
            // as after a change of state, it is only redrawn and no new conversation is started.
            if (left != data)
                conect_refresh();
        }
        break;
    }
    case connection:
        connection_->activate();
        break;
    case start_logger:
        start_->activate();
        break;
    case logger_setup:
        setup_->activate();
        break;
    case events:
        events_->activate();
        break;
    case options:
        options_->activate();
        break;
    default:
        break;
    }
}

// Reads the status of a connected logger, or else starts a connection. Each check that fails
// returns before the dataset filter is cleared or the logger is spoken to, except for the port,
// which is opened after the filter is cleared.
void MainWindow::conect_refresh() {
    Link& link = parts_.link;
    const bool connected = link.logger.connection_status() == ConnectionStatus::connected;
    // A refresh waits for no conversation: the user is to press again once it is over.
    if (connected && !link.process.is_link_free())
        return;
    if (link.line.connection_type() == LinkType::usb) {
        link.line.set_connection_type(LinkType::usb);
        // Checked before anything is sent, so a missing cable is told at once, on a refresh as
        // well as on a new connection.
        if (!link.usb.usb_cable_ok()) {
            parts_.prompter.tell(
                {"No USB cable Found\nPlease Check cable Connection", "No USB Cable", Icon::stop, 3000ms});
            return;
        }
    }
    parts_.tables.view.clear_dataset_filter();
    // A refresh ends here: the port is in use already and must not be opened again.
    if (connected) {
        link.process.refresh_num_sams();
        return;
    }
    // The stored port is opened before the first HELLO, so that a port that cannot be opened is told as such.
    const LinkType type = parts_.tables.options.get().conn_type;
    // Only the serial and modem types have a port to open; other types go straight on to
    // connect_logger().
    if ((type == LinkType::rs232 || type == LinkType::gsm_modem) && !link.line.open_for_connection(type)) {
        parts_.status.disp_line(QString("Change to Port %1 Failed - ").arg(parts_.tables.options.get().commport) +
                                link.line.serial_error());
        return;
    }
    link.process.connect_logger();
}

void MainWindow::disconnect_logger() {
    parts_.link.process.disconnect_logger();
    data_->show_dataset_in_view();
}

// Forgetting the page last shown makes page_shown() treat Data as newly entered. With shown_page_
// at -1 a logger in session is read again even if Data was already in view, which a plain
// page_shown(data) would not do.
void MainWindow::show_data_page() {
    shown_page_ = -1;
    if (pages_->currentIndex() == data)
        page_shown(data);
    else
        pages_->setCurrentIndex(data);
}

void MainWindow::show_help(int context) {
    // The qualifier is needed: inside the class the member of the same name hides the free
    // function, and the call would not find it.
    varo::show_help(help_, this, context);
}

void MainWindow::show_debug() {
    const Link& link = parts_.link;
    const QString text = QString("Last USB Handle %1\nUSB Handle %2\nNum of Devices %3\nCon Type %4\nCon Status "
                                 "%5\nDataset Mode %6\n")
                             .arg(link.usb.last_usb_handle())
                             .arg(link.usb.usb_handle())
                             .arg(link.usb.num_of_devices())
                             .arg(static_cast<int>(link.line.connection_type()))
                             .arg(static_cast<int>(link.logger.connection_status()))
                             .arg(static_cast<int>(data_->dataset_mode()));
    parts_.prompter.tell({text, "Debug", Icon::information});
}

void MainWindow::auto_download() {
    constexpr int packets = 10;
    parts_.link.download.packets(0, packets);
}

// Runs once a minute. A tick that finds the link busy is dropped, not saved up, so the next chance
// comes 60 seconds later.
void MainWindow::tray_tick() {
    if (isDAQrunning() && !parts_.link.process.is_busy())
        emit tray_data_due();
}

// Keeps at most one wait window: the old one is closed before the new state is looked at, so
// WaitText::none just leaves none open.
void MainWindow::show_wait(WaitText wait) {
    if (wait_window_) {
        wait_window_->close();
        // Cleared at once, so that progress arriving after the close is not drawn into the closed
        // window.
        wait_window_ = nullptr;
    }
    switch (wait) {
    case WaitText::none:
        return;
    case WaitText::downloading: {
        auto* window = open_window<DownloadWindow>(this);
        // Only the download can be stopped by the user from its wait window; the request goes
        // straight to the running download.
        connect(window, &DownloadWindow::stop_requested, this, [this] { parts_.link.download.stop(); });
        wait_window_ = window;
        return;
    }
    case WaitText::setting_up_logger:
        wait_window_ = open_window<LoggerSetupWait>(this);
        return;
    default:
        // The remaining waits share one window, which gets the number of the wait state to tell
        // them apart.
        wait_window_ = open_window<PleaseWait>(this, static_cast<int>(wait));
        return;
    }
}

} // namespace varo
