/*
 * Draws one channel's gauge and turns its values into text, bar height or needle angle. setup()
 * must come first: it derives the name, units, scale and colours from the channel and its probe,
 * and takes the bar's range from the scale texts. Each refresh() then works out the label, the bar
 * edge and, for dials, the angle and text, stores them and asks for a repaint. paintEvent() only
 * reads that stored state. The arithmetic for colours, edges and angles sits in free functions
 * that touch no widget.
 */
#include "graphs/gauge.h"

#include "codec/number_text.h"
#include "codec/sample_record.h"
#include "platform/prompter.h"
#include "widgets/labels.h"

#include <QFontMetricsF>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>

#include <cmath>
#include <numbers>

namespace varo {
namespace {

const QColor red{255, 0, 0}, yellow{255, 255, 0}, magenta{255, 0, 255}, orange{255, 127, 0}, blue{0, 0, 255},
    green{0, 255, 0}, cyan{0, 255, 255}, white{255, 255, 255}, black{0, 0, 0};
const QColor default_bar{200, 0, 0}, default_background{230, 230, 230};

constexpr QPointF dial_centre{50, 85};
constexpr int bar_left = 60, bar_width = 16;

/// The y of scale box n (1 at the top), on the same line as the bar's top edge for that value.
int scale_y(int number) {
    return 30 + (number - 1) * 25;
}

/// Where the two labels stand, above the top of the bar's travel at 30.
constexpr QRect name_box{0, 0, 100, 14};
constexpr QRect value_box{0, 14, 100, 14};
constexpr int scale_box_width = 46, scale_box_height = 15;
/// The top edge of the panel around the bar, just under the value label.
constexpr double panel_top = 28.5;

/// The font at which a text fits a box, made smaller from `font` as far as need be, so that a long name or value is
/// shown whole rather than cut.
QFont fitted_font(QFont font, const QString& text, QSize box) {
    // Steps down by a quarter point until the text fits or 4 points is reached, where it may still
    // be too wide. A font sized in pixels reports -1 here and comes back unchanged.
    constexpr double smallest = 4;
    while (font.pointSizeF() > smallest) {
        const QFontMetricsF metrics(font);
        if (metrics.horizontalAdvance(text) <= box.width() && metrics.height() <= box.height() + 1)
            break;
        font.setPointSizeF(std::max(font.pointSizeF() - 0.25, smallest));
    }
    return font;
}

// Starts from `font` each time and not from the label's present one, so a label that shrank for a
// long text grows again for a short one.
void show_fitted(QLabel& label, const QString& text, const QFont& font) {
    label.setFont(fitted_font(font, text, label.size()));
    label.setText(text);
}

// The top of the range sets the decimals for all six texts, so they match: a top of 50 gives "50",
// 5 gives "5.0", 0.5 gives "0.50" and 0.05 gives "0.050".
QString scale_text(double value, double top) {
    if (top > 10)
        return fixed_text(value, 0);
    return fixed_text(value, top > 1 ? 1 : top > 0.1 ? 2 : 3);
}

} // namespace

GaugeKind GaugeLook::kind() const {
    return gaugetype >= 1 && gaugetype <= 7 ? GaugeKind{gaugetype} : GaugeKind::bulb;
}

std::optional<std::pair<QColor, QColor>> gauge_colours(int rt_col) {
    const std::array<QColor, 5> backgrounds{blue, green, cyan, white, black};
    // Schemes 1 to 20 pair four bar colours with five backgrounds, the background changing
    // fastest: 7 gives 6 / 5 = 1 and 6 % 5 = 1, yellow on green.
    if (rt_col >= 1 && rt_col <= 20)
        return std::pair{std::array{red, yellow, magenta, orange}[(rt_col - 1) / 5], backgrounds[(rt_col - 1) % 5]};
    if (rt_col >= 21 && rt_col <= 32) {
        const QColor bar = std::array{blue, green, cyan}[(rt_col - 21) / 4];
        // Leaving out the bar's own colour, which would not show on itself, leaves exactly four
        // backgrounds for the index 0 to 3. Scheme 26 gives 5 / 4 = 1, green, and 5 % 4 = 1, cyan
        // from blue, cyan, white and black.
        std::vector<QColor> others;
        for (const QColor& background : backgrounds)
            if (background != bar)
                others.push_back(background);
        return std::pair{bar, others[(rt_col - 21) % 4]};
    }
    return std::nullopt;
}

GaugeLook gauge_look(const Channel& channel, const Lookups& lookups) {
    GaugeLook look;
    look.name = channel.long_name.text();
    look.units = channel.units.text();
    look.decimals = std::min<int>(channel.dec, 6);
    const Probe* probe = lookups.find_probe(channel.probe);
    const double top = probe ? probe->max : 0;
    const double bottom = probe ? probe->min : 0;
    const double step = (top - bottom) / 5;
    // Box 1 takes the top itself rather than a sum of steps, which could round differently. For 0
    // to 50 the step is 10 and the texts run 50, 40, 30, 20, 10, 0; without a probe all six read
    // "0.000".
    for (int number = 1; number <= 6; ++number)
        look.scale[number - 1] = scale_text(number == 1 ? top : bottom + (6 - number) * step, top);
    if (probe) {
        if (const auto colours = gauge_colours(probe->rt_col)) {
            look.bar = colours->first;
            look.background = colours->second;
        }
        look.gaugetype = probe->rt_type;
    }
    return look;
}

QString gauge_label(double value, GaugeKind kind, int decimals, const QString& units, RtTextType type) {
    switch (type) {
    case RtTextType::decimal:
        return fixed_text(value, 0) + " Dec";
    case RtTextType::hexadecimal: {
        // Only the low 16 bits show; a negative value shows those of its two's complement.
        const auto whole = static_cast<std::int64_t>(std::trunc(value));
        // -1 shows as "FFFF Hex". The suffix is added after toUpper(), which would otherwise
        // change it to "HEX".
        return QString("%1").arg(whole & 0xFFFF, 4, 16, QChar(u'0')).toUpper() + " Hex";
    }
    case RtTextType::values:
        break;
    }
    if (value == no_value)
        return "No Data";
    if (kind == GaugeKind::on_off || kind == GaugeKind::on_time)
        return value == 0 ? "OFF" : "ON";
    return fixed_text(value, decimals) + units;
}

// The top edge runs from 155 at the bottom value to 30 at the top value, and values outside stop
// at these ends. The 20 units below 155 stay filled even at the lowest value. On a range of 0 to
// 10, a value of 4 rises 50 and gives a top edge of 105 and a height of 70.
BarEdge bar_edge(double value, double bottom, double top) {
    if (value < bottom)
        return {155, 20};
    if (value > top)
        return {30, 145};
    // With both ends equal the division would be by zero, so a value on them stays at the bottom
    // edge.
    const double rise = top > bottom ? (value - bottom) * 125 / (top - bottom) : 0;
    const int edge = static_cast<int>(std::lround(155 - rise));
    return {edge, 175 - edge};
}

std::optional<int> needle_angle(double value, GaugeKind kind) {
    if (value == no_value)
        return std::nullopt;
    // Fractions are cut off before the range test, so 360.7 still points at 360, and a clock's
    // needle stands at whole hours: 13.75 gives 15 * 13 = 195.
    const double whole = std::trunc(value);
    switch (kind) {
    case GaugeKind::compass:
        if (whole < 0 || whole > 360)
            return std::nullopt;
        return static_cast<int>(whole);
    case GaugeKind::clock:
        if (whole < 0 || whole > 24)
            return std::nullopt;
        return 15 * static_cast<int>(whole);
    case GaugeKind::flow_direction:
        return value == 1 ? 0 : 180;
    default:
        return std::nullopt;
    }
}

QString dial_text(double value, GaugeKind kind) {
    if (kind == GaugeKind::flow_direction)
        return value == 1 ? "FWD" : "REV";
    const auto angle = needle_angle(value, kind);
    if (!angle)
        return value == no_value ? "No Data" : "?";
    if (kind == GaugeKind::clock) {
        // The text keeps the minutes that the needle drops: 13.75 is 825 minutes, "13:45". The
        // modulo turns 24 hours into "00:00".
        const int minutes = static_cast<int>(std::lround(value * 60)) % (24 * 60);
        return QString("%1:%2").arg(minutes / 60, 2, 10, QChar(u'0')).arg(minutes % 60, 2, 10, QChar(u'0'));
    }
    static const std::array<const char*, 8> words{"N", "NE", "E", "SE", "S", "SW", "W", "NW"};
    // Adding 22 centres each of the eight 45-degree sectors on its word: 67 gives 89 / 45 = 1, NE,
    // and 68 gives 2, E. From 338 on the quotient is 8, which the modulo brings back to N.
    return QString(words[((*angle + 22) / 45) % 8]) + " " + QString::number(*angle);
}

BarGuage::BarGuage(int channel, Prompter& prompter)
    : channel_(channel), prompter_(prompter), name_(plain_label({}, "Label1")), value_(plain_label({}, "Label2")),
      panel_(default_background), bar_colour_(default_bar) {
    setObjectName("bar_guage" + QString::number(channel));
    setFixedSize(100, 195);
    name_->setParent(this);
    name_->setGeometry(name_box);
    name_->setAlignment(Qt::AlignCenter);
    value_->setParent(this);
    value_->setGeometry(value_box);
    value_->setAlignment(Qt::AlignCenter);
    QFont bold = font();
    bold.setBold(true);
    value_->setFont(bold);
    for (int number = 1; number <= 6; ++number) {
        auto* box = new QLineEdit(this);
        box->setObjectName("scale" + QString::number(number));
        box->setGeometry(0, scale_y(number) - scale_box_height / 2, scale_box_width, scale_box_height);
        box->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        box->setFrame(false);
        box->setTextMargins(0, 0, 2, 0);
        // The scale reads as part of the gauge; a box shows itself as one only under the pointer or while edited.
        box->setStyleSheet("QLineEdit { background: transparent; border: 1px solid transparent; padding: 0; }"
                           "QLineEdit:hover { border-color: palette(mid); }"
                           "QLineEdit:focus { background: palette(base); border-color: palette(highlight); }");
        scale_boxes_[number - 1] = box;
    }
    // editingFinished comes on Enter or loss of focus, so a half-typed number does not move the
    // range. Text that is no number reads as 0, and the bar follows at the next refresh().
    connect(scale_boxes_[0], &QLineEdit::editingFinished, this,
            [this] { top_ = scale_boxes_[0]->text().trimmed().toDouble(); });
    connect(scale_boxes_[5], &QLineEdit::editingFinished, this,
            [this] { bottom_ = scale_boxes_[5]->text().trimmed().toDouble(); });
}

void BarGuage::setup(const RecordSet& set, const Lookups& lookups) {
    look_ = gauge_look(set.channel(channel_), lookups);
    show_fitted(*name_, look_.name, font());
    name_->setToolTip(look_.name);
    // One size for the six, so that the scale reads evenly: the size at which the widest of them fits.
    QFont scale_font = font();
    scale_font.setPointSizeF(scale_font.pointSizeF() * 0.85);
    for (const QString& text : look_.scale)
        scale_font = fitted_font(scale_font, text, {scale_box_width - 4, scale_box_height});
    for (int number = 1; number <= 6; ++number) {
        QLineEdit* box = scale_boxes_[number - 1];
        box->setFont(scale_font);
        box->setText(look_.scale[number - 1]);
        box->setAccessibleName(look_.name + " scale " + QString::number(number));
    }
    // Reading the range back from the texts keeps the bar in step with the rounded scale on show:
    // a top of 10.4 reads "10", so the bar is full at 10.
    top_ = look_.scale[0].toDouble();
    bottom_ = look_.scale[5].toDouble();
    panel_ = look_.background.value_or(default_background);
    bar_colour_ = look_.bar.value_or(default_bar);
    const GaugeKind kind = look_.kind();
    const bool scaled = kind == GaugeKind::bar || kind == GaugeKind::bulb;
    for (QLineEdit* box : scale_boxes_)
        box->setVisible(scaled);
    update();
}

void BarGuage::refresh(double value, RtTextType type) {
    const GaugeKind kind = look_.kind();
    QFont bold = font();
    bold.setBold(true);
    show_fitted(*value_, gauge_label(value, kind, look_.decimals, look_.units, type), bold);
    bar_ = bar_edge(value, bottom_, top_);
    // Replaces the background from setup(); on_time keeps that background whatever the value.
    if (kind == GaugeKind::on_off)
        panel_ = value == 0 ? red : green;
    if (kind == GaugeKind::compass || kind == GaugeKind::clock || kind == GaugeKind::flow_direction) {
        angle_ = needle_angle(value, kind);
        dial_text_ = dial_text(value, kind);
        // 370 is told once, 370.5 counts as the same and 371 is told anew. A value below 361, or
        // no value, clears told_, so that a later 370 is told again.
        const bool too_far = kind == GaugeKind::compass && value != no_value && std::trunc(value) > 360;
        if (!too_far) {
            told_.reset();
        } else if (told_ != static_cast<int>(std::trunc(value))) {
            // Set before tell(), so that a refresh() with the same value during that call would
            // not tell it again.
            told_ = static_cast<int>(std::trunc(value));
            prompter_.tell({"Wind Direction is Greater then 360deg ???"});
        }
    }
    update();
}

QString BarGuage::value_text() const {
    return value_->text();
}

void BarGuage::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    switch (look_.kind()) {
    case GaugeKind::compass:
    case GaugeKind::clock:
    case GaugeKind::flow_direction:
        paint_dial(painter);
        break;
    case GaugeKind::on_off:
    case GaugeKind::on_time:
        painter.setPen(QPen(Qt::black, 1));
        painter.setBrush(panel_);
        painter.drawRoundedRect(QRectF(20, 35, 60, 140), 6, 6);
        break;
    default:
        paint_bar(painter);
        break;
    }
}

void BarGuage::paint_bar(QPainter& painter) {
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(panel_);
    painter.drawRect(QRectF(48, panel_top, 40, 190 - panel_top));
    // Ticks: long ones at the six scale values, short ones at every fifth between them.
    painter.setPen(QPen(panel_.lightness() > 128 ? Qt::black : Qt::white, 1));
    // The 26 ticks, 5 units apart, reach from 30 to 155, and every fifth falls level with a scale
    // box.
    for (int tick = 0; tick <= 25; ++tick) {
        const double y = 30 + tick * 5;
        const double length = tick % 5 == 0 ? 8 : 4;
        painter.drawLine(QPointF(bar_left - 2 - length, y), QPointF(bar_left - 2, y));
    }
    painter.setPen(Qt::NoPen);
    // The bar's empty track, a shade off the panel; on a dark panel a shade lighter, or it would not show.
    painter.setBrush(panel_.lightness() < 64 ? QColor(70, 70, 70) : panel_.darker(130));
    painter.drawRect(QRectF(bar_left, 30, bar_width, 145));
    painter.setBrush(bar_colour_);
    painter.drawRect(QRectF(bar_left, bar_.top, bar_width, bar_.height));
    if (look_.kind() == GaugeKind::bulb) {
        // Joins the bar, which ends at 175, to the bulb, whose circle spans 171 to 189 and is
        // drawn over this piece.
        painter.drawRect(QRectF(bar_left, 170, bar_width, 8));
        painter.setPen(QPen(Qt::black, 1));
        painter.drawEllipse(QPointF(bar_left + bar_width / 2.0, 180), 9, 9);
    }
}

void BarGuage::paint_dial(QPainter& painter) {
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(panel_);
    painter.drawEllipse(dial_centre, 34, 34);
    painter.setBrush(bar_colour_);
    painter.drawEllipse(dial_centre, 4, 4);
    const GaugeKind kind = look_.kind();
    std::vector<std::pair<int, QString>> marks;
    if (kind == GaugeKind::compass)
        marks = {{0, "N"}, {90, "E"}, {180, "S"}, {270, "W"}, {45, "NE"}, {135, "SE"}, {225, "SW"}, {315, "NW"}};
    else if (kind == GaugeKind::clock)
        marks = {{0, "24"}, {90, "6"}, {180, "12"}, {270, "18"}};
    else
        marks = {{0, "FWD"}, {180, "REV"}};
    QFont small = font();
    small.setPointSizeF(small.pointSizeF() * 0.75);
    painter.setFont(small);
    painter.setPen(Qt::black);
    for (const auto& [angle, text] : marks) {
        // Angles run clockwise from straight up and y grows downwards, hence sine for x and minus
        // cosine for y: 90 degrees lies 41 units to the right, outside the circle's radius of 34.
        const double radians = angle * std::numbers::pi / 180;
        const QPointF at = dial_centre + QPointF(41 * std::sin(radians), -41 * std::cos(radians));
        painter.drawText(QRectF(at.x() - 12, at.y() - 7, 24, 14), Qt::AlignCenter, text);
    }
    if (angle_) {
        const double radians = *angle_ * std::numbers::pi / 180;
        const QPointF direction{std::sin(radians), -std::cos(radians)};
        // A wider and slightly longer black line under the coloured one gives the needle its
        // outline.
        painter.setPen(QPen(Qt::black, 5, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(dial_centre, dial_centre + direction * 31);
        painter.setPen(QPen(bar_colour_, 3, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(dial_centre, dial_centre + direction * 30);
    }
    painter.setFont(font());
    painter.setPen(QColor(0, 128, 0));
    painter.drawText(QRectF(0, 136, 100, 18), Qt::AlignCenter, dial_text_.isEmpty() ? "N" : dial_text_);
}

} // namespace varo
