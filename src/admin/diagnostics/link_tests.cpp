/*
 * Formats downloaded bytes as decimal text and runs two test windows over link objects that others
 * own. The USB window starts its own repeating timer as it is built; each tick overwrites the type
 * in the shared logger state, sends HELLO, waits briefly and judges by the type it then finds. The
 * packet window only reads the download, and formats the whole of it again at each activation.
 * Both windows keep references to what they are given, which must outlive them.
 */
#include "admin/diagnostics/link_tests.h"

#include "codec/sample_record.h"
#include "widgets/labels.h"
#include "widgets/lbutt.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QSpinBox>

namespace varo {

using namespace std::chrono_literals;

QString packet_text(QByteArrayView bytes) {
    QString text = QString("Download String length = %1\n\n").arg(bytes.size());
    // Groups of ten count from the first byte of the download, not from the last marker. The bytes
    // 7, 170, 85 give "7,", a blank line and then "170,85,".
    for (qsizetype index = 0; index < bytes.size(); ++index) {
        const auto byte = static_cast<std::uint8_t>(bytes[index]);
        // The length test comes before the look ahead, so a 170 that ends the download is printed
        // like any other byte. A marker on a tenth place gets its paragraph but no blanks.
        if (byte == 170 && index + 1 < bytes.size() && static_cast<std::uint8_t>(bytes[index + 1]) == 85)
            text += "\n\n170,";
        else if ((index + 1) % 10 == 0)
            text += QString::number(byte) + ",  ";
        else
            text += QString::number(byte) + ',';
    }
    return text;
}

UsbTest::UsbTest(ConnectedLogger& logger, Commands& commands, Clock& clock, Prompter& prompter)
    : logger_(logger), commands_(commands), clock_(clock), prompter_(prompter), timer_(clock, [this] { tick(); }) {
    setObjectName("usb_test");
    setWindowTitle("USB Test");
    setAutoFillBackground(true);
    seconds_ = new QSpinBox;
    seconds_->setObjectName("interval");
    seconds_->setRange(1, 180);
    seconds_->setValue(5);
    auto* row = new QHBoxLayout(this);
    row->addWidget(make_button("Test", "test", [this] { timer_.start_repeating(seconds_->value() * 1000ms); }));
    row->addWidget(make_button("Stop", "stop", [this] { timer_.stop(); }));
    row->addWidget(seconds_);
    row->addWidget(label_for("Seconds", seconds_));
    // A new interval takes effect at once while the timer runs; a stopped timer stays stopped
    // until Test is pressed.
    connect(seconds_, &QSpinBox::valueChanged, this, [this](int seconds) {
        if (timer_.is_running())
            timer_.start_repeating(seconds * 1000ms);
    });
    timer_.start_repeating(5000ms);
}

void UsbTest::tick() {
    // A type the logger cannot have, so that only an answer changes it.
    logger_.hello.logtype = 123;
    commands_.Hello();
    // The verdict falls when this pause ends, so a type that arrives later counts as a failure.
    clock_.pause(200ms);
    const bool ok = logger_.hello.logtype == 1;
    QPalette colours = palette();
    colours.setColor(QPalette::Window, ok ? QColor(0, 255, 0) : QColor(255, 0, 0));
    setPalette(colours);
    prompter_.tell({ok ? "USB OK" : "USB Fail", "USB Test", Icon::information, ok ? 500ms : 3000ms});
}

void UsbTest::hideEvent(QHideEvent* event) {
    timer_.stop();
    QWidget::hideEvent(event);
}

PacketView::PacketView(const Download& download) : download_(download) {
    setObjectName("disp_dl_string");
    setWindowTitle("Form1");
    text_ = new QPlainTextEdit;
    text_->setObjectName("packet_text");
    text_->setReadOnly(true);
    text_->setAccessibleName("Downloaded bytes");
    auto* column = new QVBoxLayout(this);
    column->addWidget(text_);
    resize(720, 480);
    text_->setPlainText(packet_text(download_.dldatastring()));
}

bool PacketView::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate)
        text_->setPlainText(packet_text(download_.dldatastring()));
    return QWidget::event(event);
}

} // namespace varo
