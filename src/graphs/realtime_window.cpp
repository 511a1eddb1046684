#include "graphs/realtime_window.h"

#include "link/protocol/commands.h"
#include "records/texts.h"
#include "widgets/labels.h"
#include "widgets/windows.h"

#include <QApplication>
#include <QBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QShortcut>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>

namespace varo {
namespace {

constexpr int gauges_per_row = 7;
constexpr int gauges_per_page = 14;
constexpr int status_height = 25;
/// How long the program may have no active window before the display takes it that the user has turned away.
constexpr Milliseconds focus_grace = 500ms;
/// Between the top of a page and the first row, so that no name touches the window's edge.
constexpr int top_margin = 4;

} // namespace

GaugePlace gauge_place(int index) {
    const int on_page = index % gauges_per_page;
    return {index / gauges_per_page, {4 + 100 * (on_page % gauges_per_row), 195 * (on_page / gauges_per_row)}};
}

QSize realtime_size(int gauges) {
    const int width = gauges < 4 ? 328 : gauges < 7 ? 28 + 100 * gauges : 728;
    return {width, gauges <= gauges_per_row ? 270 : 270 + 195};
}

Varo2Realtime::Varo2Realtime(const RecordSet& set, const Lookups& lookups, Commands& commands,
                             const ConnectedLogger& logger, Clock& clock, Prompter& prompter)
    : commands_(commands), logger_(logger), pages_(new QTabWidget), status_bar_(plain_label({}, "status_bar")),
      poll_(clock, [this] { read_step(); }), focus_grace_(clock, [this] { close_on_focus_loss(); }) {
    setObjectName("varo2_realtime");
    setWindowTitle("Real Time Display");
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setUpdatesEnabled(false);

    std::array<QWidget*, 2> page{new QWidget, new QWidget};
    for (int channel = 1; channel <= 15; ++channel) {
        if (set.channel(channel).probe == 0)
            continue;
        const GaugePlace place = gauge_place(static_cast<int>(gauges_.size()));
        auto* gauge = new BarGuage(channel, prompter);
        gauge->setParent(page[place.page]);
        gauge->move(place.corner + QPoint(0, top_margin));
        gauge->setup(set, lookups);
        gauges_.push_back(gauge);
    }
    const int count = static_cast<int>(gauges_.size());
    if (count > gauges_per_page) {
        pages_->addTab(page[0], "First 14 Channels");
        pages_->addTab(page[1], "Next " + QString::number(count - gauges_per_page) + " Channels");
    } else {
        pages_->addTab(page[0], {});
        pages_->tabBar()->hide();
        delete page[1];
    }
    pages_->setDocumentMode(true);

    status_bar_->setObjectName("status_bar");
    status_bar_->setFrameShape(QFrame::StyledPanel);
    status_bar_->setFixedHeight(status_height - 2);
    status_bar_->setCursor(Qt::PointingHandCursor);
    status_bar_->installEventFilter(this);
    auto* whole = new QVBoxLayout(this);
    whole->setContentsMargins(0, 0, 0, 0);
    whole->setSpacing(2);
    whole->addWidget(pages_, 1);
    whole->addWidget(status_bar_);
    setFixedSize(realtime_size(count));

    // The help is a window of the display's own, so the display's modality does not keep it from the user.
    auto* help_key = new QShortcut(QKeySequence::HelpContents, this);
    help_key->setContext(Qt::WindowShortcut);
    connect(help_key, &QShortcut::activated, this, &Varo2Realtime::show_help);

    qApp->installEventFilter(this);
    setUpdatesEnabled(true);
}

void Varo2Realtime::show_help() {
    if (!help_)
        help_ = open_window<HelpViewer>(this, help_context);
    help()->show_topic(help_context);
    help_->raise();
    help_->activateWindow();
}

bool Varo2Realtime::focus_is_ours() const {
    const QWidget* active = QApplication::activeWindow();
    if (active == this || (help_ && active == help_))
        return true;
    // A message box of our own, such as the compass's, stands in front of the display while it is open.
    const QWidget* modal = QApplication::activeModalWidget();
    return modal && modal != this;
}

void Varo2Realtime::check_focus() {
    if (!activated_ || !isVisible())
        return;
    QTimer::singleShot(0, this, [this] {
        if (!isVisible() || focus_is_ours())
            return;
        // Between two of our windows (the help closing, say) the program has none active for a moment; only
        // another window of the program, or no window of it for a while, ends the display.
        if (QApplication::activeWindow())
            close_on_focus_loss();
        else
            focus_grace_.start_once(focus_grace);
    });
}

void Varo2Realtime::close_on_focus_loss() {
    if (!isVisible() || focus_is_ours())
        return;
    deactivated_ = true;
    poll_.stop();
    reject();
}

QString Varo2Realtime::status_text() const {
    return status_bar_->text();
}

void Varo2Realtime::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (activated_)
        return;
    activated_ = true;
    setUpdatesEnabled(false);
    read_step();
    poll_.start_repeating(2000ms);
    setUpdatesEnabled(true);
}

void Varo2Realtime::hideEvent(QHideEvent* event) {
    poll_.stop();
    focus_grace_.stop();
    QDialog::hideEvent(event);
}

void Varo2Realtime::reject() {
    // The close box, the window menu, Alt+F4 and Escape all come here; so does the loss of the focus, but quietly.
    poll_.stop();
    if (!deactivated_)
        emit closed_by_user();
    QDialog::reject();
}

void Varo2Realtime::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && !isActiveWindow())
        check_focus();
}

bool Varo2Realtime::eventFilter(QObject* watched, QEvent* event) {
    if (help_ && watched == help_ && event->type() == QEvent::Hide) {
        // The help is closed: the display is where the user was.
        QTimer::singleShot(0, this, [this] {
            raise();
            activateWindow();
        });
    } else if (help_ && watched == help_ && event->type() == QEvent::ActivationChange && !help_->isActiveWindow()) {
        // From the help to another window: the display's own, or away from both.
        if (help_->isVisible())
            check_focus();
    } else if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (!key->isAutoRepeat() && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
            switch (key->key()) {
            case Qt::Key_N:
                rt_txt_type_ = RtTextType::values;
                break;
            case Qt::Key_D:
                rt_txt_type_ = RtTextType::decimal;
                break;
            case Qt::Key_H:
                rt_txt_type_ = RtTextType::hexadecimal;
                break;
            default:
                break;
            }
    } else if (watched == status_bar_ && event->type() == QEvent::MouseButtonRelease) {
        refresh_gauges();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void Varo2Realtime::read_step() {
    if (rt_txt_type_ == RtTextType::values)
        commands_.Get_Realtime();
    else
        commands_.Get_Realtime_raw();
    refresh_gauges();
}

void Varo2Realtime::refresh_gauges() {
    for (BarGuage* gauge : gauges_)
        gauge->refresh(logger_.realtime.rt_ch.at(gauge->channel() - 1), rt_txt_type_);
    status_bar_->setText(event_map_to_text(logger_.realtime.rt_event_map));
}

void run_realtime(const RecordSet& set, const Lookups& lookups, Commands& commands, const ConnectedLogger& logger,
                  Clock& clock, Prompter& prompter, QWidget* owner, const std::function<void()>& when_closed_by_user) {
    Varo2Realtime window(set, lookups, commands, logger, clock, prompter);
    QObject::connect(&window, &Varo2Realtime::closed_by_user, &window, [&when_closed_by_user] {
        if (when_closed_by_user)
            when_closed_by_user();
    });
    run_modal(window, owner);
}

} // namespace varo
