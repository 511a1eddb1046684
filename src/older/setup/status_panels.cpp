/*
 * Draws a battery gauge and a panel of read-only boxes that shows one record set with the gauge at
 * its side. Both keep a reference to a host struct, so the host must outlive the widget, and a
 * changed record shows up at the next Refresh(). The gauge looks up the voltages for its device
 * kind, grades them, and turns the grade into a word, a colour and a bar height; a click on the
 * bar reports the same voltages as text. The panel finds its boxes by object name and refreshes
 * the gauge last.
 */
#include "older/setup/status_panels.h"

#include "codec/number_text.h"
#include "platform/prompter.h"
#include "widgets/labels.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QMouseEvent>
#include <QPlainTextEdit>

namespace varo::older {
namespace {

/// The level bar, which answers a click of the left button.
class LevelBar : public QFrame {
public:
    // May stay empty: the release handler tests it first, because calling an empty std::function
    // throws.
    std::function<void()> clicked;

protected:
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton && clicked)
            clicked();
    }
};

struct GradeLook {
    const char* word;
    int top;
    int height;
    QColor colour;
};

// Top and height add up to 90 in each case (5 + 85, 35 + 55, 65 + 25), so the foot of the bar
// stays in place and its top sinks as the grade worsens. A number other than 2 or 3 gets the look
// of OK.
GradeLook look_of(int grade) {
    switch (grade) {
    case 2:
        return {"Marginal", 35, 55, QColor(255, 255, 0)};
    case 3:
        return {"Replace", 65, 25, QColor(255, 0, 0)};
    default:
        return {"OK", 5, 85, QColor(0, 255, 0)};
    }
}

// A time of zero seconds stands for no time and gives an empty box instead of a formatted date.
QString date_time(const DateStyle& dates, LoggerTime time) {
    return time.seconds == 0 ? QString() : dates.date_time_text(time);
}

} // namespace

// The OK test comes first, so it wins if the two limits are ever crossed. A record still filled
// with zeros grades as marginal, since 0 is neither above 0 nor below 0.
BatteryGrade grade_battery(double vref, double vrefok, double vrefdead) {
    if (vref > vrefok)
        return BatteryGrade::ok;
    if (vref < vrefdead)
        return BatteryGrade::replace;
    return BatteryGrade::marginal;
}

BatStat::BatStat(BatteryHost& host, QWidget* parent)
    : QFrame(parent), host_(host), word_(plain_label("Label2", "Label2")) {
    setObjectName("batstat");
    setFixedSize(70, 130);
    auto* frame = new QFrame(this);
    frame->setObjectName("Shape2");
    frame->setFrameShape(QFrame::Box);
    frame->setGeometry(20, 2, 30, 92);
    // Made after the frame, so it is stacked on top of it and gets the clicks. Its 26 pixels from
    // x = 22 leave 2 pixels free on either side inside the frame, which spans 20 to 50.
    auto* bar = new LevelBar;
    bar->setParent(this);
    bar->setObjectName("Shape1");
    // The level is painted as the palette's window colour, which a child widget does not fill in
    // by itself without this.
    bar->setAutoFillBackground(true);
    bar->clicked = [this] { show_voltages(); };
    bar_ = bar;
    auto* title = plain_label("Battery", "Label1");
    title->setParent(this);
    title->setGeometry(0, 94, 70, 16);
    title->setAlignment(Qt::AlignCenter);
    word_->setParent(this);
    word_->setGeometry(0, 110, 70, 16);
    word_->setAlignment(Qt::AlignCenter);
    // Has to come last, because it uses both bar_ and word_.
    Refresh();
}

void BatStat::Init(const QString& form_name) {
    if (form_name.compare("VARO_CONTROL", Qt::CaseInsensitive) == 0)
        devicetype = "Logger";
    else if (form_name.compare("VARO_CARRIX", Qt::CaseInsensitive) == 0)
        devicetype = "Carrix";
    // Matters when there is no record for the device: Refresh() then keeps this grade. With a
    // record, the grade is worked out anew.
    batterystatus = 1;
    Refresh();
}

// Needs both a matching kind and a record in the host. The result points into that record, and ok
// and dead are written only when it is not null, so callers set them beforehand and test the
// pointer.
const double* BatStat::voltages(double& ok, double& dead) const {
    if (devicetype == "Logger" && host_.master) {
        ok = host_.master->vrefok;
        dead = host_.master->vrefdead;
        return &host_.master->vref;
    }
    if (devicetype == "Carrix" && host_.carrix) {
        ok = host_.carrix->vrefok;
        dead = host_.carrix->vrefdead;
        return &host_.carrix->vref;
    }
    return nullptr;
}

void BatStat::Refresh() {
    double ok = 0, dead = 0;
    // Without voltages the last grade stays in batterystatus and is drawn again.
    if (const double* vref = voltages(ok, dead))
        batterystatus = static_cast<int>(grade_battery(*vref, ok, dead));
    const GradeLook look = look_of(batterystatus);
    word_->setText(look.word);
    bar_->setGeometry(22, look.top, 26, look.height);
    QPalette palette = bar_->palette();
    palette.setColor(QPalette::Window, look.colour);
    bar_->setPalette(palette);
}

// Reads the voltages afresh rather than from the last refresh, so the message can be newer than
// the bar. Without a record the click does nothing.
void BatStat::show_voltages() {
    double ok = 0, dead = 0;
    if (const double* vref = voltages(ok, dead))
        host_.prompter.tell({.text = "Actual Battery Voltage " + fixed_text(*vref, 3) + "V\n\nOK above " +
                                     fixed_text(ok, 2) + "V\nFlat below " + fixed_text(dead, 2) + "V",
                             .title = "Battery Check",
                             .icon = Icon::information});
}

LogStatus::LogStatus(LogStatusHost& host, QWidget* parent)
    : QFrame(parent), host_(host), battery_(new BatStat(host.battery)), user_(new QPlainTextEdit) {
    setObjectName("log_status");
    auto* grid = new QGridLayout(this);
    // Builds one titled column of captioned boxes and returns its inner layout, so that a caller
    // can add further rows. The second string of each pair becomes the object name by which box()
    // finds the edit, so a rename here must be repeated in Refresh().
    const auto add_group = [&](const QString& title, const std::vector<std::pair<QString, QString>>& rows, int column) {
        auto* group = new QGroupBox(literal_caption(title));
        auto* form = new QGridLayout(group);
        for (int index = 0; const auto& [caption, name] : rows) {
            auto* edit = new QLineEdit;
            edit->setObjectName(name);
            edit->setReadOnly(true);
            // These boxes hold a date and time, so their least width is measured from a longer
            // sample text.
            const bool date_time = QStringList{"Text7", "Text9", "Text10", "Text11"}.contains(name);
            edit->setMinimumWidth(
                edit->fontMetrics().horizontalAdvance(date_time ? "00/00/0000 00:00:00 PM" : "0000000") + 16);
            form->addWidget(label_for(caption, edit), index, 0);
            form->addWidget(edit, index++, 1);
        }
        grid->addWidget(group, 0, column);
        return form;
    };
    add_group("Logger", {{"Type", "Text14"}, {"Firmware", "Text2"}, {"Serial Number", "Text3"}}, 0);
    add_group("Logging", {{"Log Status", "Text13"}, {"Period h:m:s", "Text5"}, {"Total Samples", "Text6"}}, 1);
    add_group("Times", {{"Log Time", "Text7"}, {"Trips", "Text8"}, {"Start", "Text9"}, {"Stop", "Text10"}}, 2);
    // The group has one row, at index 0, so the user text goes by hand into row 1 of the layout
    // returned.
    QGridLayout* last = add_group("Last Started by", {{"Last Started", "Text11"}}, 3);
    user_->setObjectName("text12");
    user_->setReadOnly(true);
    user_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    user_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    user_->setFixedHeight(48);
    last->addWidget(label_for("Logger Id", user_), 1, 0);
    last->addWidget(user_, 1, 1);
    grid->addWidget(battery_, 0, 4);
    // Inside the panel the gauge is a logger's, and has its first grade with the panel's first refresh.
    battery_->setObjectName("Batstat1");
    battery_->devicetype = "Logger";
    box("Text10")->setText(date_time(host_.dates, host_.master1.stop));
    Refresh();
}

// Searches the child widgets at any depth, so it works once the groups are in the panel's layout.
// An unknown name gives null, which the callers do not test.
QLineEdit* LogStatus::box(const QString& object_name) const {
    return findChild<QLineEdit*>(object_name);
}

void LogStatus::Refresh() {
    const RecordSet& set = host_.master1;
    box("Text14")->setText(QString::number(set.logtype));
    // Major 2 and minor 5 show as 2.5. The divisor is 10.0 so that the tenths survive even when
    // the fields are integers.
    box("Text2")->setText(fixed_text(set.firmmajor + set.firmminor / 10.0, 1));
    box("Text3")->setText(set.serialnum.text());
    box("Text13")->setText(QString::number(set.logstatus));
    box("Text5")->setText(QString::number(set.period));
    box("Text6")->setText(QString::number(set.totsamples));
    box("Text7")->setText(date_time(host_.dates, set.logtime));
    box("Text8")->setText(QString::number(set.trips));
    box("Text9")->setText(date_time(host_.dates, set.start));
    box("Text11")->setText(date_time(host_.dates, set.lastprog));
    user_->setPlainText(set.user.text());
    battery_->Refresh();
}

} // namespace varo::older
