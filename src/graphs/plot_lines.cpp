#include "graphs/plot_lines.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <limits>

namespace varo {
namespace {

/// What a column shows: where the line comes in and goes out, and its two extremes in the order in which they came.
struct ColumnPoints {
    QPointF first;
    QPointF extreme1;
    QPointF extreme2;
    QPointF last;
};

/// Walks the rows, `row_at(i)` giving the place of the i-th, column by column.
template <class RowAt>
std::vector<ColumnPoints> gather(RowAt row_at, std::size_t count, const DrawnLine& line, const QRectF& area,
                                 double column_width, bool clamp_to_area) {
    const LoggerTime* times = line.data->snapshot().rows->sam_dt().data();
    const double* values = line.data->snapshot().rows->ch(line.output).data();
    const std::int64_t from = line.time.from.seconds;
    const auto span = line.time.to - line.time.from;
    const double x_scale = span > 0 ? area.width() / static_cast<double>(span) : 0;
    const double columns_a_second = x_scale / std::max(column_width, 1e-9);
    const auto column_of = [columns_a_second](std::int64_t seconds) {
        return static_cast<std::int64_t>(static_cast<double>(seconds) * columns_a_second);
    };
    /// The first second, counted from the left edge, that lies in a later column.
    const auto end_of = [&](std::int64_t column) {
        if (columns_a_second <= 0)
            return std::numeric_limits<std::int64_t>::max();
        auto end = static_cast<std::int64_t>(std::ceil(static_cast<double>(column + 1) / columns_a_second));
        while (column_of(end - 1) > column)
            --end;
        while (column_of(end) <= column)
            ++end;
        return end;
    };

    // y = top + (100 - (value - low) / (high - low) * 100) * height / 100, as one multiply and one add.
    const double y_scale = area.height() / 100;
    const double k = line.flat || line.high == line.low ? 0 : 100 / (line.high - line.low);
    const double offset = area.top() + (line.flat ? 50 : 100 + line.low * k) * y_scale;
    const double slope = -k * y_scale;
    const double bottom = area.top() + area.height();
    const auto y_of = [&](double value) {
        const double y = value == no_value ? bottom : offset + slope * value;
        return clamp_to_area ? std::clamp(y, area.top(), bottom) : y;
    };
    const auto point_at = [&](std::size_t at, double y) {
        return QPointF(area.left() + static_cast<double>(times[row_at(at)].seconds - from) * x_scale, y);
    };

    std::vector<ColumnPoints> columns;
    columns.reserve(static_cast<std::size_t>(std::min<double>(count, area.width() / column_width + 2)));
    std::size_t index = 0;
    while (index < count) {
        // One column: the samples whose time falls into the same column of device pixels.
        // Counted from the left edge, since a range of one second has no end to its only column.
        const std::int64_t end = end_of(column_of(times[row_at(index)].seconds - from));
        const double first_y = y_of(values[row_at(index)]);
        std::size_t lowest = index, highest = index, next = index + 1;
        double lowest_y = first_y, highest_y = first_y;
        for (; next < count && times[row_at(next)].seconds - from < end; ++next) {
            const double y = y_of(values[row_at(next)]);
            // y grows downwards: the lowest point has the largest y.
            if (y > lowest_y) {
                lowest_y = y;
                lowest = next;
            } else if (y < highest_y) {
                highest_y = y;
                highest = next;
            }
        }
        const std::size_t last = next - 1;
        const QPointF low = point_at(lowest, lowest_y), high = point_at(highest, highest_y);
        columns.push_back({point_at(index, first_y), lowest < highest ? low : high, lowest < highest ? high : low,
                           point_at(last, y_of(values[row_at(last)]))});
        index = next;
    }
    return columns;
}

std::vector<ColumnPoints> columns_of(const DrawnLine& line, const QRectF& area, double column_width,
                                     bool clamp_to_area) {
    const auto rows = line.samples();
    if (rows.empty())
        return {};
    // Most datasets hold no event rows, and then the rows of a range lie side by side.
    const std::uint32_t first = rows.front();
    if (line.data->samples_in_table_order() && rows.back() - first + 1 == rows.size())
        return gather([first](std::size_t at) { return first + at; }, rows.size(), line, area, column_width,
                      clamp_to_area);
    return gather([rows](std::size_t at) { return rows[at]; }, rows.size(), line, area, column_width, clamp_to_area);
}

} // namespace

QPolygonF line_points(const DrawnLine& line, const QRectF& area, double column_width, bool clamp_to_area) {
    QPolygonF points;
    const auto append = [&points](QPointF point) {
        if (points.isEmpty() || points.back() != point)
            points.append(point);
    };
    for (const ColumnPoints& column : columns_of(line, area, column_width, clamp_to_area))
        for (QPointF point : {column.first, column.extreme1, column.extreme2, column.last})
            append(point);
    return points;
}

void draw_line(QPainter& painter, const DrawnLine& line, const QRectF& area, const QPen& pen, bool clamp_to_area) {
    const double dots_per_unit = std::abs(painter.deviceTransform().m11());
    const double column_width = dots_per_unit > 0 ? 1 / dots_per_unit : 1;
    painter.setPen(pen);
    if (pen.isCosmetic()) {
        // A line one pixel wide: each column is a bar from one extreme to the other, joined to the column before by
        // a stroke. That lays the same pixels as the whole polyline, each of them once, and bars fill fast.
        const std::vector<ColumnPoints> columns = columns_of(line, area, column_width, clamp_to_area);
        if (columns.size() > 1 || (columns.size() == 1 && columns.front().extreme1 != columns.front().extreme2)) {
            std::vector<QRectF> bars;
            std::vector<QLineF> joins;
            bars.reserve(columns.size());
            joins.reserve(columns.size());
            for (std::size_t index = 0; index < columns.size(); ++index) {
                const ColumnPoints& column = columns[index];
                const double top = std::min(column.extreme1.y(), column.extreme2.y());
                const double bottom = std::max(column.extreme1.y(), column.extreme2.y());
                bars.emplace_back(std::floor(column.first.x() / column_width) * column_width, top, column_width,
                                  std::max(bottom - top, column_width));
                if (index > 0 && columns[index - 1].last != column.first)
                    joins.emplace_back(columns[index - 1].last, column.first);
            }
            painter.drawLines(joins.data(), static_cast<int>(joins.size()));
            painter.save();
            painter.setPen(Qt::NoPen);
            painter.setBrush(pen.color());
            painter.drawRects(bars.data(), static_cast<int>(bars.size()));
            painter.restore();
            return;
        }
    }
    const QPolygonF points = line_points(line, area, column_width, clamp_to_area);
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
