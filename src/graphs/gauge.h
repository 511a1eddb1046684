// The gauge of one channel in the real-time display: a bar with or without a bulb, an on/off panel, or a dial with a
// needle (compass, 24-hour clock, flow direction), as the channel's probe asks.
#pragma once

#include "records/lookups.h"

#include <QColor>
#include <QWidget>

#include <optional>

class QLabel;
class QLineEdit;

namespace varo {

class Prompter;

enum class GaugeKind { bar = 1, bulb = 2, on_off = 3, compass = 4, on_time = 5, clock = 6, flow_direction = 7 };

/// How values are shown: "N" as values, "D" raw as decimal numbers, "H" raw in hexadecimal.
enum class RtTextType { values = 'N', decimal = 'D', hexadecimal = 'H' };

/// What setup() takes from the channel and its probe.
struct GaugeLook {
    QString name;
    QString units;
    /// `dispdplace`, 0 to 6.
    int decimals = 0;
    /// `gaugetype`, as the probe gives it; kind() says how it looks.
    int gaugetype = 0;
    /// `scale1` at the top to `scale6` at the bottom.
    std::array<QString, 6> scale;
    /// Nothing for the gauge's own colours.
    std::optional<QColor> bar;
    std::optional<QColor> background;

    /// A kind that is none of the seven looks like a bar with a bulb.
    GaugeKind kind() const;
};

GaugeLook gauge_look(const Channel& channel, const Lookups& lookups);
/// The bar colour and the background of a colour scheme 1 to 32.
std::optional<std::pair<QColor, QColor>> gauge_colours(int rt_col);

/// `Label2`'s text for a value.
QString gauge_label(double value, GaugeKind kind, int decimals, const QString& units, RtTextType type);

/// The top edge and the height of the bar; its lower edge stays at 175.
struct BarEdge {
    int top = 155;
    int height = 20;
    friend bool operator==(const BarEdge&, const BarEdge&) = default;
};
BarEdge bar_edge(double value, double bottom, double top);

/// Clockwise from straight up, in degrees; nothing where a dial has no direction for the value.
std::optional<int> needle_angle(double value, GaugeKind kind);
/// The text under a dial.
QString dial_text(double value, GaugeKind kind);

/// `bar_guage`, 100 units wide and 195 high. The bar's range is in the texts of its top and bottom scale boxes, which
/// the user may edit.
class BarGuage : public QWidget {
    Q_OBJECT

public:
    BarGuage(int channel, Prompter& prompter);

    int channel() const { return channel_; }
    const GaugeLook& look() const { return look_; }
    /// After the channel is set, with the record set in view.
    void setup(const RecordSet& set, const Lookups& lookups);
    /// Shows a value of the last real-time reply.
    void refresh(double value, RtTextType type);

    QString value_text() const;
    BarEdge bar() const { return bar_; }
    std::optional<int> angle() const { return angle_; }
    QColor panel_colour() const { return panel_; }
    QLineEdit& scale_box(int number) const { return *scale_boxes_.at(number - 1); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void paint_bar(QPainter& painter);
    void paint_dial(QPainter& painter);

    int channel_;
    Prompter& prompter_;
    GaugeLook look_;
    QLabel* name_;
    QLabel* value_;
    std::array<QLineEdit*, 6> scale_boxes_;
    /// The numbers of the top and the bottom scale box, as they stood when the user last left them.
    double top_ = 0;
    double bottom_ = 0;
    BarEdge bar_;
    std::optional<int> angle_;
    QString dial_text_;
    QColor panel_;
    QColor bar_colour_;
    /// The compass value last told of, so that one bad value is told once and not at every poll.
    std::optional<int> told_;
};

} // namespace varo
