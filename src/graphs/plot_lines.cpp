#include "graphs/plot_lines.h"

#include <QPainter>

#include <cmath>

namespace varo {
namespace {

/// The points of one column, kept in the order in which they came.
class Column {
public:
    void start(std::int64_t number, QPointF point) {
        number_ = number;
        first_ = lowest_ = highest_ = last_ = point;
        lowest_at_ = highest_at_ = count_ = 0;
    }

    void add(QPointF point) {
        ++count_;
        // y grows downwards: the highest value has the smallest y.
        if (point.y() < highest_.y()) {
            highest_ = point;
            highest_at_ = count_;
        }
        if (point.y() > lowest_.y()) {
            lowest_ = point;
            lowest_at_ = count_;
        }
        last_ = point;
    }

    void put(QPolygonF& points) const {
        const auto append = [&points](QPointF point) {
            if (points.isEmpty() || points.back() != point)
                points.append(point);
        };
        append(first_);
        if (lowest_at_ < highest_at_) {
            append(lowest_);
            append(highest_);
        } else {
            append(highest_);
            append(lowest_);
        }
        append(last_);
    }

    std::int64_t number() const { return number_; }

private:
    std::int64_t number_ = 0;
    QPointF first_, lowest_, highest_, last_;
    int lowest_at_ = 0;
    int highest_at_ = 0;
    int count_ = 0;
};

} // namespace

QPolygonF line_points(const DrawnLine& line, const QRectF& area, double column_width, bool clamp_to_area) {
    const auto rows = line.samples();
    const auto times = line.data->snapshot().rows->sam_dt();
    const auto values = line.data->snapshot().rows->ch(line.output);
    const double span = static_cast<double>(line.time.to - line.time.from);
    const double x_scale = span > 0 ? area.width() / span : 0;
    const double y_scale = area.height() / 100;
    const double per_column = 1 / std::max(column_width, 1e-9);

    QPolygonF points;
    points.reserve(static_cast<qsizetype>(std::min<double>(rows.size(), area.width() * per_column * 4 + 4)));
    Column column;
    bool started = false;
    for (const std::uint32_t row : rows) {
        const double x = static_cast<double>(times[row] - line.time.from) * x_scale;
        double y = line.y_percent(values[row]);
        if (clamp_to_area)
            y = std::clamp(y, 0.0, 100.0);
        const QPointF point{area.left() + x, area.top() + y * y_scale};
        const auto number = static_cast<std::int64_t>(std::floor(x * per_column));
        if (started && number == column.number()) {
            column.add(point);
            continue;
        }
        if (started)
            column.put(points);
        column.start(number, point);
        started = true;
    }
    if (started)
        column.put(points);
    return points;
}

void draw_line(QPainter& painter, const DrawnLine& line, const QRectF& area, const QPen& pen, bool clamp_to_area) {
    const double dots_per_unit = std::abs(painter.deviceTransform().m11());
    const QPolygonF points = line_points(line, area, dots_per_unit > 0 ? 1 / dots_per_unit : 1, clamp_to_area);
    painter.setPen(pen);
    if (points.size() == 1) {
        QPen dot = pen;
        dot.setWidthF(std::max(pen.widthF(), 1.0) * 3);
        dot.setCapStyle(Qt::RoundCap);
        painter.setPen(dot);
        painter.drawPoint(points.front());
        painter.setPen(pen);
        return;
    }
    painter.drawPolyline(points);
}

} // namespace varo
