/*
 * Builds the older controls' small dialogs and the two alarm windows. The dialogs return their
 * results through accessors, through OlderShared, or by moving the table's current record before
 * they close. AlarmBanners turns the bits of a status byte into AlarmBanner windows, and each
 * banner drives its own Bell from a repeating timer. The disable flag in OlderShared links them: a
 * banner's buttons set or clear it, and AlarmBanners reads it before it opens another window.
 */
#include "older/dialogs/older_dialogs.h"

#include "platform/clock.h"
#include "platform/prompter.h"
#include "widgets/input_boxes.h"
#include "widgets/labels.h"
#include "widgets/lbutt.h"
#include "widgets/windows.h"

#include <QApplication>
#include <QAudioDevice>
#include <QCloseEvent>
#include <QFile>
#include <QFormLayout>
#include <QLabel>
#include <QMediaDevices>
#include <QScreen>
#include <QSoundEffect>
#include <QSpinBox>
#include <QUrl>
#include <QVBoxLayout>

namespace varo::older {
namespace {

NumberBox* scale_box(const QString& name, double value, bool editable) {
    auto* box = new NumberBox({10, 10, true}, name);
    box->set_value(value);
    box->setReadOnly(!editable);
    return box;
}

// The row and its buttons have no parent yet; the dialog's layout adopts them when the row is
// added to it.
QHBoxLayout* button_row(std::initializer_list<Lbutt*> buttons) {
    auto* row = new QHBoxLayout;
    row->addStretch();
    for (Lbutt* button : buttons)
        row->addWidget(button);
    return row;
}

} // namespace

ManualScale::ManualScale(double graphmax, double graphmin, QWidget* parent)
    : QDialog(parent), max_(graphmax), min_(graphmin), new_high_(scale_box("new_high", graphmax, true)),
      new_low_(scale_box("new_low", graphmin, true)) {
    setObjectName("varo_manualscale");
    setWindowTitle("Manual Graph Scale");
    setModal(true);
    auto* form = new QFormLayout;
    add_row(form, "Current High Scale", scale_box("current_high", graphmax, false));
    add_row(form, "Current Low Scale", scale_box("current_low", graphmin, false));
    add_row(form, "New High Scale", new_high_);
    add_row(form, "New Low Scale", new_low_);
    auto* column = new QVBoxLayout(this);
    column->addLayout(form);
    column->addLayout(button_row({make_button("Apply New Scale", "apply",
                                              [this] {
                                                  // The limits are copied only on this path, so typing
                                                  // new values and then cancelling leaves both
                                                  // accessors at the opening limits.
                                                  max_ = new_high_->value();
                                                  min_ = new_low_->value();
                                                  accept();
                                              }),
                                  make_button("Cancel", "cancel", [this] { reject(); })}));
}

// Puts a straight line through two points. Showing 4 to 20 as 0 to 100 gives a gain of 100 / 16 =
// 6.25 and an offset of 0 - 4 * 6.25 = -25; 20 then shows as 125 - 25 = 100.
std::optional<std::pair<double, double>> scale_from_values(double current_high, double current_low, double new_high,
                                                           double new_low) {
    // Equal current values would make the divisor zero. Equal new values are accepted and give a
    // gain of 0.
    if (current_high == current_low)
        return std::nullopt;
    const double gain = (new_high - new_low) / (current_high - current_low);
    return std::pair{gain, new_low - current_low * gain};
}

CalcUnits::CalcUnits(OlderShared& shared, Prompter& prompter, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint), shared_(shared) {
    setObjectName("varo_calc_units");
    setWindowTitle("Calculate Scale Offset and Gain");
    setModal(true);
    // Both results start out as cancelled, so a dialog closed by its title bar reads the same as
    // one closed by Cancel. An opener must compare with calc_cancelled before it uses either
    // number.
    shared_.ret_gain = shared_.ret_offset = calc_cancelled;
    const QStringList captions{"Current High Value", "Current Low Value", "New High Value", "New Low Value"};
    auto* form = new QFormLayout;
    for (int index = 0; index < 4; ++index) {
        values_[index] = scale_box(QString("value%1").arg(index + 1), 0, true);
        add_row(form, captions[index], values_[index]);
    }
    auto* column = new QVBoxLayout(this);
    for (const char* text :
         {"This screen is used to calculate  Scale Offset and Gain values from existing values that are entered in "
          "this screen. The primary use of this screen is to allow users to create their own unit systems.",
          "For example - we have a milliVolt logger we wish to display in Parts Per Million. 0mV = 0 ppm and 100mV = "
          "1300ppm. Enter 100 as the Current High and 0 as the current low value, Enter 1300 as the New High and 0 as "
          "the New Low value."}) {
        QLabel* label = plain_label(text);
        label->setWordWrap(true);
        column->addWidget(label);
    }
    column->addLayout(form);
    column->addLayout(
        button_row({make_button("Calculate Scale Offset and Gain", "calculate",
                                [this, &prompter] {
                                    const auto result = scale_from_values(values_[0]->value(), values_[1]->value(),
                                                                          values_[2]->value(), values_[3]->value());
                                    // The dialog stays open after the warning with the typed
                                    // values kept, and the shared results still say cancelled.
                                    if (!result) {
                                        prompter.tell({.text = "The current high and low values must differ",
                                                       .title = "Calculate Scale Offset and Gain",
                                                       .icon = Icon::warning});
                                        return;
                                    }
                                    shared_.ret_gain = result->first;
                                    shared_.ret_offset = result->second;
                                    accept();
                                }),
                    make_button("Cancel", "cancel", [this] {
                        shared_.ret_gain = shared_.ret_offset = calc_cancelled;
                        reject();
                    })}));
    setMinimumWidth(460);
}

Bell::Bell(Prompter& prompter) : prompter_(prompter) {}

// Defined here because the header only forward-declares QSoundEffect, and unique_ptr needs the
// complete type to delete it.
Bell::~Bell() = default;

void Bell::set_sound(const QString& path) {
    // The old effect goes first, so every early return below leaves no effect, and ring then falls
    // back on the prompter's bell.
    effect_.reset();
    if (path.isEmpty() || !QFile::exists(path) || QMediaDevices::audioOutputs().isEmpty())
        return;
    effect_ = std::make_unique<QSoundEffect>();
    effect_->setSource(QUrl::fromLocalFile(path));
}

void Bell::ring() {
    // A file that exists but could not be loaded as a sound ends in the Error status, and the bell
    // rings in its place.
    if (effect_ && effect_->status() != QSoundEffect::Error)
        effect_->play();
    else
        prompter_.ring_bell();
}

// Any number other than 2 is treated as alarm 1. The timer is only created here and starts on
// activation. Its callback uses bell_, so bell_ has to stay declared before soundtimer_: members
// are destroyed in reverse order, and the timer must go first.
AlarmBanner::AlarmBanner(int alarm_number, const QString& alarm_text, const OlderMaster& master, OlderShared& shared,
                         Clock& clock, Prompter& prompter, const QDir& folder, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      number_(alarm_number == 2 ? 2 : 1), shared_(shared), folder_(folder), bell_(prompter),
      soundtimer_(std::make_unique<Timer>(clock, [this] { bell_.ring(); })) {
    setObjectName(number_ == 1 ? "alarm1" : "alarm2");
    setWindowTitle("Alarm");
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, number_ == 1 ? Qt::red : Qt::yellow);
    colours.setColor(QPalette::WindowText, Qt::black);
    setPalette(colours);
    auto* column = new QVBoxLayout(this);
    QLabel* name = plain_label((number_ == 1 ? master.alarm1name : master.alarm2name).trimmed(), "name");
    QFont large = name->font();
    large.setPointSize(large.pointSize() * 2);
    large.setBold(true);
    name->setFont(large);
    column->addWidget(name, 0, Qt::AlignCenter);
    column->addWidget(plain_label(alarm_text, "text"), 0, Qt::AlignCenter);
    auto* mute = make_button(
        {}, "mute", [this] { silence(); }, "nospeaker");
    mute->setAccessibleName("Silence the alarm");
    // Quit closes this window only. Reset clears the shared flag, so that AlarmBanners may open
    // banners again, and leaves this banner and its sound as they are.
    column->addLayout(
        button_row({make_button("Quit", "quit", [this] { close(); }),
                    make_button("Reset Logger Alarm", "reset", [this] { shared_.disablecomputeralarm = false; }),
                    make_button("Disable Computer Alarm", "disable",
                                [this] {
                                    // The flag is shared by both alarms: it keeps either banner
                                    // from opening anew, but closes none that is already open.
                                    // This one stays on the screen, silenced.
                                    shared_.disablecomputeralarm = true;
                                    silence();
                                }),
                    mute}));
    setFixedWidth(600);
    const QScreen* screen = QGuiApplication::primaryScreen();
    // The fallback width serves only when there is no primary screen. On a screen 1920 wide the
    // banner starts at (1920 - 600) / 2 = 660.
    const int width = screen ? screen->geometry().width() : 1366;
    // The different heights keep the second banner from covering the top of the first when both
    // alarms are on.
    move((width - 600) / 2, number_ == 1 ? 5 : 205);
}

AlarmBanner::~AlarmBanner() = default;

bool AlarmBanner::sound_running() const {
    return soundtimer_->is_running();
}

// The sound begins when the window becomes active, not when it is built. The first ring is
// immediate and the timer repeats it every 3 seconds. The running check keeps further activations
// from reloading the file and restarting the interval; once silenced, the next activation starts
// the sound again.
bool AlarmBanner::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate && !soundtimer_->is_running()) {
        bell_.set_sound(folder_.filePath("varo_alarm.wav"));
        bell_.ring();
        soundtimer_->start_repeating(3000ms);
    }
    return QWidget::event(event);
}

// Stops the repetition, then drops the effect, which also ends a file still playing. With no
// effect left, the closing ring is a single system bell.
void AlarmBanner::silence() {
    soundtimer_->stop();
    bell_.set_sound({});
    bell_.ring();
}

void AlarmBanner::closeEvent(QCloseEvent* event) {
    soundtimer_->stop();
    bell_.set_sound({});
    // Only alarm 1 sounds a last bell as it closes; the path was cleared just before, so the alarm
    // file is not played.
    if (number_ == 1)
        bell_.ring();
    QWidget::closeEvent(event);
}

// Compares the wanted state with the open windows, so calling it repeatedly with the same byte
// changes nothing. 0xC0 opens both banners, and a following 0x40 closes alarm 1 and keeps alarm 2.
// The text is used only when a banner is created; one already open keeps its old text. A banner
// that the user quits opens again at a later call while its bit is set and alarms are not
// disabled.
void AlarmBanners::update(int status_byte, const QString& alarm_text) {
    for (int number : {1, 2}) {
        QPointer<AlarmBanner>& open = banners_[number - 1];
        const bool set = status_byte & (number == 1 ? 0x80 : 0x40);
        if (set && !open && !shared_.disablecomputeralarm) {
            open = new AlarmBanner(number, alarm_text, master_, shared_, clock_, prompter_, folder_);
            // Deletion on close empties the QPointer, and that empty pointer is what allows a new
            // banner for the same alarm later.
            open->setAttribute(Qt::WA_DeleteOnClose);
            open->show();
        } else if (!set && open)
            open->close();
    }
}

AlarmBanners::~AlarmBanners() {
    // The banners have no parent widget, so they are deleted here; a pointer already emptied by a
    // close is harmless to delete. Deletion sends no close event, so alarm 1 does not ring its
    // last bell.
    for (QPointer<AlarmBanner>& open : banners_)
        delete open.data();
}

AlarmBanner* AlarmBanners::banner(int number) const {
    // Takes 1 or 2; at() throws for any other number. The result is null while that banner is not
    // open.
    return banners_.at(number - 1).data();
}

// The OK handler keeps references to the table and the shared values, so both must outlive the
// dialog.
GotoSample::GotoSample(DataTable& table, OlderShared& shared, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint |
                          Qt::WindowCloseButtonHint),
      spinner_(new QSpinBox) {
    setObjectName("gotosample");
    setWindowTitle("Go to Sample");
    spinner_->setObjectName("spinner");
    spinner_->setSingleStep(20);
    // The limits are the sample numbers of the first and last records, not record numbers, which
    // relies on the samples ascending through the table.
    spinner_->setRange(static_cast<int>(table.sample(1)), static_cast<int>(table.sample(table.record_count())));
    spinner_->setValue(static_cast<int>(table.sample(table.recno())));
    auto* form = new QFormLayout;
    add_row(form, "Sample Number", spinner_);
    auto* column = new QVBoxLayout(this);
    column->addLayout(form);
    column->addLayout(
        button_row({make_button("OK", "ok",
                                [this, &table, &shared] {
                                    // A sample number within the range may still have no record.
                                    // The table is then sent one past its last record: to 501 in a
                                    // table of 500.
                                    table.go(table.find_sample(spinner_->value()).value_or(table.record_count() + 1));
                                    // Changed only by OK; after Cancel the opener finds the flag
                                    // as it was.
                                    shared.hidegotomenu = false;
                                    accept();
                                }),
                    make_button("Cancel", "cancel", [this] { reject(); })}));
    close_on_focus_loss(*this);
}

// Opens on the time of the current record. The OK handler refers to the table itself, which must
// outlive the dialog.
GotoDateTime::GotoDateTime(DataTable& table, DateStyle dates, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint |
                          Qt::WindowCloseButtonHint),
      from_(new DateTimeBox(dates, "from")) {
    setObjectName("gotodatetime");
    setWindowTitle("Go to Date Time");
    from_->set_value(table.datetime(table.recno()));
    auto* form = new QFormLayout;
    add_row(form, "Date and Time", from_);
    auto* column = new QVBoxLayout(this);
    column->addLayout(form);
    column->addLayout(button_row({make_button("OK", "ok",
                                              [this, &table] {
                                                  const std::optional<LoggerTime> typed = from_->value();
                                                  // An entry that yields no time and a time that is
                                                  // not found are treated alike: both lead to one past
                                                  // the last record, as in GotoSample.
                                                  const std::optional<qint64> found =
                                                      typed ? table.find_time(*typed) : std::nullopt;
                                                  table.go(found.value_or(table.record_count() + 1));
                                                  accept();
                                              }),
                                  make_button("Cancel", "cancel", [this] { reject(); })}));
    close_on_focus_loss(*this);
}

} // namespace varo::older
