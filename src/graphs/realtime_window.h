// The real-time display: a gauge for each probed channel 1 to 15 of the connected logger and its active events,
// renewed every two seconds while the window is open.
#pragma once

#include "graphs/gauge.h"
#include "platform/clock.h"
#include "widgets/help_viewer.h"

#include <QDialog>
#include <QPointer>

class QLabel;
class QTabWidget;

namespace varo {

class Commands;
class ConnectedLogger;

/// Where gauge n (from 0) stands: its page, and its place on the page in units.
struct GaugePlace {
    int page = 0;
    QPoint corner;
    friend bool operator==(const GaugePlace&, const GaugePlace&) = default;
};
GaugePlace gauge_place(int index);
/// The window's size for that many gauges.
QSize realtime_size(int gauges);

/// `varo2_realtime`, modal. The N, D and H keys choose how values are shown, anywhere in the program while it is
/// open. It polls whether or not a reply is awaited, each poll's command taking the place of one still unanswered.
class Varo2Realtime : public QDialog {
    Q_OBJECT

public:
    static constexpr int help_context = 214;

    Varo2Realtime(const RecordSet& set, const Lookups& lookups, Commands& commands, const ConnectedLogger& logger,
                  Clock& clock, Prompter& prompter);

    const std::vector<BarGuage*>& gauges() const { return gauges_; }
    QTabWidget& pages() const { return *pages_; }
    QString status_text() const;
    /// F1: the display's help, in a window in front of it that the user can work while the display is modal.
    void show_help();
    HelpViewer* help() const { return static_cast<HelpViewer*>(help_.data()); }

    void reject() override;

signals:
    /// The user closed it; losing the focus closes it without this.
    void closed_by_user();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    /// Whether the program's active window is still the display, its help or one of its message boxes.
    bool focus_is_ours() const;
    /// Closes the display, soon, when the user has turned to another window.
    void check_focus();
    void close_on_focus_loss();
    void read_step();
    void refresh_gauges();

    Commands& commands_;
    const ConnectedLogger& logger_;
    RtTextType rt_txt_type_ = RtTextType::values;
    std::vector<BarGuage*> gauges_;
    QTabWidget* pages_;
    QLabel* status_bar_;
    /// A widget, since the filter still sees the help's events while it is destroyed and no longer a HelpViewer.
    QPointer<QWidget> help_;
    Timer poll_;
    Timer focus_grace_;
    bool activated_ = false;
    bool deactivated_ = false;
};

/// Opens the real-time display and returns when it is closed.
void run_realtime(const RecordSet& set, const Lookups& lookups, Commands& commands, const ConnectedLogger& logger,
                  Clock& clock, Prompter& prompter, QWidget* owner, const std::function<void()>& when_closed_by_user);

} // namespace varo
