/*
 * Builds small stay-on-top windows that show a fixed text while other work runs. The base
 * constructor makes the frame, the label and the column, and the derived classes choose the title
 * and the text. DownloadWindow then adds a progress bar and a stop button to the same column.
 */
#include "widgets/wait_windows.h"

#include "widgets/labels.h"
#include "widgets/lbutt.h"

#include <QCloseEvent>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

#include <algorithm>
#include <array>

namespace varo {
namespace {

constexpr int text_width = 360;
constexpr int margin = 24;
constexpr double text_enlargement = 1.2;
constexpr const char* downloading = "Downloading Data";

// Numbers count from 1, so 2 gives "Connecting"; 0, 11 or a negative number falls back to the
// download text.
QString activity_of(int number) {
    constexpr std::array activities{
        "Changing Baud Rate",           "Connecting",       "Creating New Location", "Refreshing Channels",
        "Refreshing Number of Samples", "Resetting Logger", "Starting Event Only",   "Starting Logger",
        "Updating Pages 6 & 7",         "Zeroing Pressure"};
    return number >= 1 && number <= std::ssize(activities) ? activities[number - 1] : downloading;
}

QLabel* wait_label(const QString& activity) {
    QLabel* label = plain_label(activity + " - Please Wait", "text");
    QFont font = label->font();
    font.setPointSizeF(font.pointSizeF() * text_enlargement);
    label->setFont(font);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    label->setFixedWidth(text_width);
    // The height must come after the font and the word wrap, as both change how many lines the
    // text takes at this width.
    label->setFixedHeight(label->heightForWidth(text_width));
    return label;
}

} // namespace

WaitWindow::WaitWindow(const QString& object_name, const QString& title, const QString& activity) {
    setObjectName(object_name);
    setWindowTitle(title);
    const Qt::WindowFlags title_bar = Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowMinimizeButtonHint;
    setWindowFlags(Qt::Window | Qt::WindowStaysOnTopHint | (title.isEmpty() ? Qt::FramelessWindowHint : title_bar));
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_QuitOnClose, false);

    auto* panel = new QFrame;
    panel->setFrameShape(title.isEmpty() ? QFrame::Box : QFrame::NoFrame);
    column_ = new QVBoxLayout(panel);
    column_->setContentsMargins(margin, margin, margin, margin);
    column_->setSpacing(margin / 2);
    column_->addWidget(wait_label(activity));

    auto* whole = new QVBoxLayout(this);
    whole->setContentsMargins({});
    // The window follows its layout's size hint, so it grows when a derived class adds to the
    // column, and the user cannot resize it.
    whole->setSizeConstraint(QLayout::SetFixedSize);
    whole->addWidget(panel);
}

void WaitWindow::closeEvent(QCloseEvent* event) {
    // A spontaneous event comes from the window system and is refused; a call of close() from the
    // program is accepted.
    event->setAccepted(!event->spontaneous());
}

PleaseWait::PleaseWait(int number) : WaitWindow("please_wait", "Please wait", activity_of(number)) {}

LoggerSetupWait::LoggerSetupWait() : WaitWindow("logger_setup_wait", {}, "Setting up Logger") {}

MakeReportWait::MakeReportWait() : WaitWindow("make_report_wait", {}, "Generating Report") {}

DownloadWindow::DownloadWindow() : WaitWindow("download", "Download", downloading), bar_(new QProgressBar) {
    bar_->setObjectName("progress");
    bar_->setAccessibleName("Download progress");
    bar_->setRange(0, 0);
    column_->addWidget(bar_);
    const auto stop = [this] {
        // Closing comes first, so whoever receives the signal finds the window already hidden.
        close();
        emit stop_requested();
    };
    column_->addWidget(make_button("Stop Download", "stop", stop, "stop"), 0, Qt::AlignHCenter);
}

void DownloadWindow::set_progress(int done, int total) {
    // A maximum equal to the minimum of 0 makes Qt show a busy bar. It is set before the value
    // because the clamp reads it: 150 of 100 shows 100.
    bar_->setMaximum(std::max(total, 0));
    bar_->setValue(std::clamp(done, 0, bar_->maximum()));
}

} // namespace varo
