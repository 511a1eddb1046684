/*
 * Builds several small independent windows that receive what they work on through their
 * constructors. RealtimeRead polls on a timer while it is shown, and Blank uses a timer once to
 * pass the focus on and close itself. OpeningFileMessage and MesgWin control how they may be
 * closed or answered, while TestZxc swaps one grid at a time in its own layout. The loggers,
 * record sets and hosts are held by reference and must outlive the windows.
 */
#include "older/dialogs/small_forms.h"

#include "codec/bytes.h"
#include "codec/number_text.h"
#include "link/protocol/commands.h"
#include "records/record_sets.h"
#include "widgets/labels.h"
#include "widgets/lbutt.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace varo::older {
namespace {

// Gives the owner its layout, so it may be called once for each window, and only for one that has
// no layout yet.
QPlainTextEdit* text_box(QWidget* owner) {
    auto* box = new QPlainTextEdit;
    box->setObjectName("Text1");
    box->setReadOnly(true);
    (new QVBoxLayout(owner))->addWidget(box);
    return box;
}

} // namespace

RealtimeRead::RealtimeRead(ConnectedLogger& logger, Commands& commands, Clock& clock, QWidget* parent)
    : QWidget(parent), logger_(logger), commands_(commands), box_(text_box(this)),
      timer_(std::make_unique<Timer>(clock, [this] { tick(); })) {
    setObjectName("realtime");
    setWindowTitle("Realtime Read");
    resize(300, 320);
}

// Defined where Timer is a complete type, as the unique_ptr needs to delete it.
RealtimeRead::~RealtimeRead() = default;

void RealtimeRead::showEvent(QShowEvent* event) {
    // Polling is tied to visibility, so a hidden window sends no requests. The first reading
    // appears half a second after showing.
    timer_->start_repeating(500ms);
    QWidget::showEvent(event);
}

void RealtimeRead::hideEvent(QHideEvent* event) {
    timer_->stop();
    QWidget::hideEvent(event);
}

QString RealtimeRead::text() const {
    return box_->toPlainText();
}

void RealtimeRead::tick() {
    commands_.Get_Realtime();
    const Realtime& values = logger_.realtime;
    // The record set is fetched anew at each tick, so changed units or decimals appear with the
    // next reading.
    const RecordSet set = logger_.record();
    QStringList lines{"Samples " + QString::number(values.rt_sams)};
    for (int channel = 1; channel <= 5; ++channel)
        lines << ""
              << "Ch " + QString::number(channel) + "  " +
                     fixed_text(values.rt_ch[channel - 1], set.channel(channel).dec) + "  " +
                     set.channel(channel).units.text();
    box_->setPlainText(lines.join('\n'));
}

// Reads 6 * 5 = 30 values of 4 bytes each from the start of the page, 120 bytes in all, with the
// constant term of each polynomial first.
QString polynomials_text(const RecordSet& set) {
    static const QStringList powers{"     C     = ", "     X     = ", "     X^2 = ", "     X^3 = ", "     X^4 = "};
    QStringList lines;
    for (int polynomial = 1; polynomial <= 6; ++polynomial) {
        lines << "Polynomial " + QString::number(polynomial);
        for (int term = 0; term < 5; ++term) {
            // For the X^2 term of polynomial 2, the group is 5 * 1 + 2 = 7 and its bytes start at
            // offset 28.
            const int group = 5 * (polynomial - 1) + term;
            lines << powers[term] + QString::number(getfloat(str4toint(set.poly.bytes(), 4 * group)), 'g', 7);
        }
    }
    return lines.join('\n');
}

ViewPoly::ViewPoly(const RecordSet& set, QWidget* parent) : QWidget(parent) {
    setObjectName("viewpoly");
    setWindowTitle("Polynominal");
    text_box(this)->setPlainText(polynomials_text(set));
    resize(300, 560);
}

LbuttTest::LbuttTest(QWidget* parent) : QWidget(parent) {
    setObjectName("lbutt_test");
    setWindowTitle("Form1");
    (new QVBoxLayout(this))
        ->addWidget(make_button(
            "New", "Lbutt1", [] {}, "open"));
}

OpeningFileMessage::OpeningFileMessage(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    setObjectName("opening_file_message");
    setWindowTitle("Download");
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(30, 20, 30, 20);
    column->addWidget(plain_label("Opening Dataset - Please Wait"));
}

void OpeningFileMessage::finish() {
    // Must be set before close, which calls closeEvent at once and would otherwise be refused.
    may_close_ = true;
    close();
}

void OpeningFileMessage::closeEvent(QCloseEvent* event) {
    // A close event arrives accepted, so leaving it alone lets the window close.
    if (!may_close_)
        event->ignore();
}

TestZxc::TestZxc(TestZxcHost& host, QWidget* parent) : QWidget(parent), host_(host) {
    setObjectName("testzxc");
    setWindowTitle("Form1");
    auto* column = new QVBoxLayout(this);
    column->addWidget(make_button("Command1", "Command1", [this] { add_grid(host_.make_dataset_grid); }));
    // The QPointer empties itself when the grid goes, so a second click deletes null and does
    // nothing.
    column->addWidget(make_button("Command1", "Command2", [this] { delete thisgrid_.data(); }));
    column->addWidget(make_button("Command1", "Command3", [this] { add_grid(host_.make_location_grid); }));
    column->addWidget(make_button("Command1", "Command4", [this] {
        // A blank record set comes and goes; the active one stays as it was.
        const std::optional<RecordSet> active = host_.record_sets.active();
        // Only the key that add returned is removed; when add gives none, there is nothing to take
        // back.
        if (const std::optional<SyncKey> key = host_.record_sets.add(RecordSet{}))
            host_.record_sets.remove(*key);
        if (active)
            host_.record_sets.mark_active(active->sync);
    }));
}

// An empty maker leaves the present grid in place. Otherwise the old grid is deleted before the
// new one is made, so a maker that returns null leaves the window without a grid.
void TestZxc::add_grid(const std::function<QWidget*()>& make) {
    if (!make)
        return;
    delete thisgrid_.data();
    thisgrid_ = make();
    if (!thisgrid_)
        return;
    thisgrid_->setObjectName("thisgrid");
    layout()->addWidget(thisgrid_);
    thisgrid_->show();
}

V2Daq::V2Daq(const std::function<void()>& launch, QWidget* parent) : QWidget(parent) {
    setObjectName("v2daq");
    setWindowTitle("Varo2 Jexor");
    auto* row = new QHBoxLayout(this);
    // The handler holds its own copy of the function, so the caller's may go away; with an empty
    // one the button does nothing.
    row->addWidget(make_button("Launch Automatic Jexor", "launch", [launch] {
        if (launch)
            launch();
    }));
    row->addWidget(make_button("Close", "close", [this] { close(); }));
}

// The focus is handed over before the window closes. An empty function skips that step, and the
// window still closes.
Blank::Blank(Clock& clock, const std::function<void()>& focus_data_page, QWidget* parent)
    : QWidget(parent), timer_(std::make_unique<Timer>(clock, [this, focus_data_page] {
          if (focus_data_page)
              focus_data_page();
          close();
      })) {
    setObjectName("blank");
    setWindowTitle("Form1");
    // Started in the constructor, so the second counts from creation rather than from showing.
    timer_->start_once(1000ms);
}

Blank::~Blank() = default;

MesgWin::MesgWin(const QString& message, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      prompt_(plain_label("Press any key to continue ...", "prompt")) {
    setObjectName("mesgwin");
    setWindowTitle("Download");
    setModal(true);
    auto* column = new QVBoxLayout(this);
    QLabel* heading = plain_label("Message Window");
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    column->addWidget(heading);
    column->addWidget(plain_label(message.isEmpty() ? QString("Message") : message, "message"));
    column->addWidget(prompt_);
    prompt_->hide();
    // This is the only way out: the empty reject also stops Esc and the window's close request,
    // which QDialog routes through it.
    column->addWidget(make_button("Release", "release", [this] { accept(); }), 0, Qt::AlignRight);
}

bool MesgWin::waits_for_key() const {
    // The prompt's own hidden flag doubles as the waiting state. isHidden, unlike isVisible, does
    // not depend on whether the dialog itself is on the screen.
    return !prompt_->isHidden();
}

bool MesgWin::event(QEvent* event) {
    // The window itself, not one of its controls, has the focus.
    if (event->type() == QEvent::WindowActivate && (!focusWidget() || focusWidget() == this))
        prompt_->show();
    return QDialog::event(event);
}

void MesgWin::keyPressEvent(QKeyEvent* event) {
    // The first key only takes the prompt away and goes no further, so an Enter pressed then does
    // not reach QDialog's default-button handling. The next key is treated normally.
    if (waits_for_key()) {
        prompt_->hide();
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace varo::older
