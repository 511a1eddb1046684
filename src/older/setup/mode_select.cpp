/*
 * Shows one channel's mode byte as a row of check boxes and packs the boxes back into that byte.
 * Init() comes first: it loads the boxes from the record and lets the probe type and the log type
 * decide which of them show. Visibility is part of the data, because updatemode() counts a hidden
 * reading box as not ticked. A click changes only the boxes and calls back to the host; this class
 * writes the byte in updatemode() alone.
 */
#include "older/setup/mode_select.h"

#include <QHBoxLayout>

namespace varo::older {
namespace {

QCheckBox* reading_box(const QString& object_name, const QString& accessible) {
    auto* box = new QCheckBox;
    box->setObjectName(object_name);
    box->setAccessibleName(accessible);
    box->setChecked(true);
    return box;
}

} // namespace

ModeSelect::ModeSelect(ModeSelectHost& host, int channelnumber, QWidget* parent)
    : QWidget(parent), host_(host), channel_(std::clamp(channelnumber, 1, older_channels)), label1_(new QLineEdit),
      name_(new QLineEdit), point_(reading_box("point", "Point")), average_(reading_box("average", "Average")),
      max_(reading_box("max", "Maximum")), min_(reading_box("min", "Minimum")),
      bit12_(reading_box("bit12", "High resolution")) {
    setObjectName("mode_select");
    label1_->setObjectName("label1");
    label1_->setReadOnly(true);
    label1_->setAccessibleName("Channel number");
    name_->setReadOnly(true);
    name_->setAccessibleName("Channel name");
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(2, 0, 2, 0);
    row->addWidget(label1_);
    row->addWidget(name_, 1);
    for (QCheckBox* box : {point_, average_, max_, min_, bit12_})
        row->addWidget(box);

    // The clicked signal comes from the user's clicks and not from setChecked(), so neither Init()
    // nor the clearing of other boxes in ticked() sets off another round.
    connect(point_, &QCheckBox::clicked, this, [this] { ticked(point_, {average_, max_, min_}, false); });
    connect(average_, &QCheckBox::clicked, this, [this] { ticked(average_, {point_, max_, min_}, true); });
    connect(max_, &QCheckBox::clicked, this, [this] { ticked(max_, {average_, point_}, true); });
    connect(min_, &QCheckBox::clicked, this, [this] { ticked(min_, {average_, point_}, true); });
    connect(bit12_, &QCheckBox::clicked, this, [this] { ticked(bit12_, {}, false); });
}

void ModeSelect::Init() {
    const OlderChannel& channel = host_.record.channel(channel_);
    label1_->setText("Channel " + QString::number(channel_));
    row_shown_ = channel.probe != 0;
    setVisible(row_shown_);
    name_->setText(channel.long_name);
    point_->setChecked(channel.modes & older_mode::point);
    average_->setChecked(channel.modes & older_mode::average);
    max_->setChecked(channel.modes & older_mode::maximum);
    min_->setChecked(channel.modes & older_mode::minimum);
    bit12_->setChecked(channel.modes & older_mode::high_resolution);
    if (const OlderProbe* probe = host_.lookups.find_probe(channel.probe)) {
        point_->setVisible(probe->allowpnt);
        average_->setVisible(probe->allowavg);
        max_->setVisible(probe->allowmax);
        min_->setVisible(probe->allowmin);
        // The box is locked but ticked, and updatemode() looks only at the tick, so the bit is
        // still stored.
        if (probe->hiresonly) {
            bit12_->setChecked(true);
            bit12_->setEnabled(false);
        }
    }
    // This step has to follow the probe's settings, since the log type overrides them: below 50
    // the three derived readings are hidden, then type 10 brings back all three and type 11 only
    // the average.
    const int logtype = host_.record.master.logtype;
    if (logtype < 50) {
        average_->hide();
        max_->hide();
        min_->hide();
        bit12_->setEnabled(false);
        if (logtype == 10) {
            average_->show();
            max_->show();
            min_->show();
        } else if (logtype == 11)
            average_->show();
    }
}

void ModeSelect::updatemode() {
    OlderChannel& channel = host_.record.channel(channel_);
    int mode = 0;
    if (row_shown_) {
        // isHidden() tells the box's own state. isVisible() would also be false while the
        // surrounding window is not shown, and the readings would then be lost.
        const auto kept = [](const QCheckBox* box) { return box->isChecked() && !box->isHidden(); };
        if (kept(point_))
            mode |= older_mode::point;
        if (kept(average_))
            mode |= older_mode::average;
        if (kept(max_))
            mode |= older_mode::maximum;
        if (kept(min_))
            mode |= older_mode::minimum;
        // The byte is built up from 0, so the probe's bits are looked up afresh each time. Point,
        // maximum and high resolution on a probe with negco give 0x01 + 0x04 + 0x20 + 0x80 = 0xA5.
        if (const OlderProbe* probe = host_.lookups.find_probe(channel.probe)) {
            if (probe->intref)
                mode |= older_mode::internal_reference;
            if (probe->negco)
                mode |= older_mode::negative_coefficient;
        }
        if (bit12_->isChecked())
            mode |= older_mode::high_resolution;
    }
    channel.modes = mode;
}

// The clearing for type 10 runs before the host is asked, so that recalculate() judges the boxes
// as they will stand. The stop date comes last, after a refused tick has been taken back.
void ModeSelect::ticked(QCheckBox* box, std::initializer_list<QCheckBox*> type10_clears, bool asks) {
    if (box->isChecked() && host_.record.master.logtype == 10)
        for (QCheckBox* other : type10_clears)
            other->setChecked(false);
    if (asks && host_.recalculate && host_.recalculate())
        box->setChecked(false);
    if (host_.calculatestopdate)
        host_.calculatestopdate();
}

} // namespace varo::older
