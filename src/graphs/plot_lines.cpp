#include "graphs/plot_lines.h"

#include <QPaintEngine>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>

namespace varo {
namespace {

/// What a column shows: where the line comes in and goes out, and its two extremes in the order in which they came.
struct ColumnPoints {
    QPointF first;
    QPointF extreme1;
    QPointF extreme2;
    QPointF last;
};

/// The line column by column. Each column's extremes come from the line's summary, so that a column costs the
/// logarithm of the samples in it, and the whole line what its columns cost.
/// Without `places`, an extreme is given only by its height, at the column's first point.
std::vector<ColumnPoints> columns_of(const DrawnLine& line, const QRectF& area, double column_width, bool clamp_to_area,
                                     bool places = true) {
    const GraphData& data = *line.data;
    const auto [first, count] = data.sample_positions(line.range);
    // Positions run from first to count, in time order.
    if (first == count)
        return {};
    const LineSummary& summary = data.summary(line.output);
    const LoggerTime* times = data.snapshot().rows->sam_dt().data();
    const double* values = data.snapshot().rows->ch(line.output).data();
    const std::int64_t from = line.time.from.seconds;
    const auto seconds_at = [&](std::size_t at) { return times[data.sample_row(at)].seconds - from; };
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
    /// The first position after `at` whose time is `end` or later. The search starts `guess` on, where the column
    /// before ended as far from its start, and gallops from there, so that steady samples take a step or two.
    const auto next_column = [&](std::size_t at, std::int64_t end, std::size_t guess) {
        std::size_t low = at + 1;
        std::size_t high = count;
        if (const std::size_t probe = std::min(at + std::max<std::size_t>(guess, 1), count); probe > low) {
            if (seconds_at(probe - 1) < end)
                low = probe;
            else
                high = probe - 1;
        }
        // Now low - 1 lies before the end, and high lies at or after it unless it is the count. When low lies at or
        // after it already, it is the one sought: the search ends there rather than halving its way back from the
        // count, which would read far into the data for every column.
        for (std::size_t step = 1; low < high; step *= 2) {
            if (seconds_at(low) >= end) {
                high = low;
                break;
            }
            const std::size_t further = std::min(low + step, high);
            if (seconds_at(further - 1) < end) {
                low = further;
            } else {
                high = further - 1;
                break;
            }
        }
        while (low < high) {
            const std::size_t middle = low + (high - low) / 2;
            if (seconds_at(middle) < end)
                low = middle + 1;
            else
                high = middle;
        }
        return low;
    };

    // y = top + (100 - (value - low) / (high - low) * 100) * height / 100, as one multiply and one add.
    const double y_scale = area.height() / 100;
    const double k = line.flat || line.high == line.low ? 0 : 100 / (line.high - line.low);
    const double offset = area.top() + (line.flat ? 50 : 100 + line.low * k) * y_scale;
    const double slope = -k * y_scale;
    const double bottom = area.top() + area.height();
    const double least_y = clamp_to_area ? area.top() : -std::numeric_limits<double>::infinity();
    const double most_y = clamp_to_area ? bottom : std::numeric_limits<double>::infinity();
    // Copied into the lambda, since the summary asks for it many times a column.
    const auto y_of = [offset, slope, bottom, least_y, most_y](double value) {
        return std::clamp(value == no_value ? bottom : offset + slope * value, least_y, most_y);
    };
    const auto point_at = [&](std::size_t at) {
        return QPointF(area.left() + static_cast<double>(seconds_at(at)) * x_scale, y_of(values[data.sample_row(at)]));
    };

    std::vector<ColumnPoints> columns;
    columns.reserve(static_cast<std::size_t>(std::min<double>(count - first, area.width() / column_width + 2)));
    std::size_t index = first;
    std::size_t last_count = 1;
    while (index < count) {
        // One column: the samples whose time falls into the same column of device pixels.
        // Counted from the left edge, since a range of one second has no end to its only column.
        const std::size_t next = next_column(index, end_of(column_of(seconds_at(index))), last_count);
        last_count = next - index;
        // y grows downwards: the lowest point has the largest y.
        const QPointF first_point = point_at(index), last_point = point_at(next - 1);
        if (!places) {
            const auto [highest_y, lowest_y] = summary.y_range(index, next, y_of);
            columns.push_back({first_point, {first_point.x(), highest_y}, {first_point.x(), lowest_y}, last_point});
        } else {
            const auto [lowest, highest] = summary.extremes(index, next, y_of);
            const QPointF low = point_at(lowest), high = point_at(highest);
            columns.push_back({first_point, lowest < highest ? low : high, lowest < highest ? high : low, last_point});
        }
        index = next;
    }
    return columns;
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

namespace {

/// The rows that the line passes through in one column of pixels.
struct ColumnSpan {
    std::int64_t column;
    double top;
    double bottom;
};

/// Where a line one pixel wide touches each column: from the highest to the lowest of the points that fall into it,
/// and of the places where the strokes to the columns beside it cross its edges, which is what the polyline through
/// every sample would touch there. A stroke that jumps over empty columns is kept as a stroke.
std::vector<ColumnSpan> column_spans(const std::vector<ColumnPoints>& columns, double column_width,
                                     std::vector<QLineF>& strokes) {
    std::vector<ColumnSpan> spans;
    spans.reserve(columns.size());
    for (std::size_t index = 0; index < columns.size(); ++index) {
        const ColumnPoints& points = columns[index];
        const auto column = static_cast<std::int64_t>(std::floor(points.first.x() / column_width));
        const double top = std::min(points.extreme1.y(), points.extreme2.y());
        const double bottom = std::max(points.extreme1.y(), points.extreme2.y());
        if (spans.empty() || column > spans.back().column + 1) {
            if (!spans.empty() && columns[index - 1].last != points.first)
                strokes.emplace_back(columns[index - 1].last, points.first);
            spans.push_back({column, top, bottom});
            continue;
        }
        ColumnSpan& before = spans.back();
        const QPointF from = columns[index - 1].last;
        const QPointF to = points.first;
        if (column == before.column) {
            before.top = std::min({before.top, top, from.y(), to.y()});
            before.bottom = std::max({before.bottom, bottom, from.y(), to.y()});
            continue;
        }
        // The stroke between the two crosses their common edge here.
        const double edge = static_cast<double>(column) * column_width;
        const double crossing =
            to.x() > from.x() ? from.y() + (to.y() - from.y()) * (edge - from.x()) / (to.x() - from.x()) : to.y();
        before.top = std::min(before.top, crossing);
        before.bottom = std::max(before.bottom, crossing);
        spans.push_back({column, std::min(top, crossing), std::max(bottom, crossing)});
    }
    return spans;
}

/// The rows, in whole pixels, that a column covers within the area, top and bottom included.
struct ColumnRows {
    std::int64_t column;
    std::int64_t top;
    std::int64_t bottom;
};

/// The column spans in whole rows; a column whose span lies outside the area is left out. The bottom edge belongs to
/// the area, as the top edge does: the lowest values and the missing ones lie on it, and show in its last row.
std::vector<ColumnRows> column_rows(const std::vector<ColumnSpan>& spans, const QRectF& area, double row_height) {
    const auto first_row = static_cast<std::int64_t>(std::floor(area.top() / row_height));
    const auto last_row = static_cast<std::int64_t>(std::ceil(area.bottom() / row_height)) - 1;
    const auto row_of = [&](double y) {
        return std::clamp(static_cast<std::int64_t>(std::floor(y / row_height)), first_row, last_row);
    };
    std::vector<ColumnRows> columns;
    columns.reserve(spans.size());
    for (const ColumnSpan& span : spans)
        if (span.bottom >= area.top() && span.top <= area.bottom() && first_row <= last_row)
            columns.push_back({span.column, row_of(span.top), row_of(span.bottom)});
    return columns;
}

QRect pixels(std::int64_t column, std::int64_t top, std::int64_t width, std::int64_t bottom) {
    return {static_cast<int>(column), static_cast<int>(top), static_cast<int>(width),
            static_cast<int>(bottom - top + 1)};
}

/// A bar one pixel wide for each column.
std::vector<QRect> bar_rectangles(const std::vector<ColumnRows>& columns) {
    std::vector<QRect> bars;
    bars.reserve(columns.size());
    for (const ColumnRows& column : columns)
        bars.push_back(pixels(column.column, column.top, 1, column.bottom));
    return bars;
}

/// Each row's stretch of columns side by side that cover it, as one rectangle for each set of rows whose stretches
/// begin and end together: few rectangles for a band that changes little from column to column.
std::vector<QRect> row_rectangles(const std::vector<ColumnRows>& columns) {
    std::vector<QRect> rectangles;
    if (columns.empty())
        return rectangles;
    const std::int64_t first_row = std::ranges::min(columns, {}, &ColumnRows::top).top;
    const std::int64_t last_row = std::ranges::max(columns, {}, &ColumnRows::bottom).bottom;
    // The column at which each row's stretch began, by row from the first.
    std::vector<std::int64_t> began(static_cast<std::size_t>(last_row - first_row + 1));
    const auto end_rows = [&](std::int64_t from, std::int64_t to, std::int64_t column) {
        for (std::int64_t row = from; row <= to;) {
            const std::int64_t start = began[row - first_row];
            std::int64_t next = row + 1;
            while (next <= to && began[next - first_row] == start)
                ++next;
            rectangles.push_back(pixels(start, row, column - start + 1, next - 1));
            row = next;
        }
    };
    const auto begin_rows = [&](std::int64_t from, std::int64_t to, std::int64_t column) {
        for (std::int64_t row = from; row <= to; ++row)
            began[row - first_row] = column;
    };
    const ColumnRows* before = nullptr;
    for (const ColumnRows& here : columns) {
        if (!before || here.column != before->column + 1) {
            if (before)
                end_rows(before->top, before->bottom, before->column);
            begin_rows(here.top, here.bottom, here.column);
        } else {
            // The rows that this column no longer covers end; those that it covers anew begin.
            end_rows(before->top, std::min(before->bottom, here.top - 1), before->column);
            end_rows(std::max(before->top, here.bottom + 1), before->bottom, before->column);
            begin_rows(here.top, std::min(here.bottom, before->top - 1), here.column);
            begin_rows(std::max(here.top, before->bottom + 1), here.bottom, here.column);
        }
        before = &here;
    }
    end_rows(before->top, before->bottom, before->column);
    return rectangles;
}

/// Columns side by side share one rectangle over the rows that they all cover, for as long as those stay at least
/// half the rows of the first of them, and each adds a bar for what it covers above and below: few rectangles for a
/// line that swings from column to column.
std::vector<QRect> column_rectangles(const std::vector<ColumnRows>& columns) {
    std::vector<QRect> rectangles;
    const auto add = [&rectangles](std::int64_t column, std::int64_t top, std::int64_t width, std::int64_t bottom) {
        if (bottom >= top)
            rectangles.push_back(pixels(column, top, width, bottom));
    };
    for (std::size_t first = 0; first < columns.size();) {
        std::int64_t top = columns[first].top, bottom = columns[first].bottom;
        const std::int64_t least = (bottom - top + 2) / 2;
        std::size_t end = first + 1;
        for (; end < columns.size() && columns[end].column == columns[end - 1].column + 1; ++end) {
            const std::int64_t shared_top = std::max(top, columns[end].top);
            const std::int64_t shared_bottom = std::min(bottom, columns[end].bottom);
            if (shared_bottom - shared_top + 1 < least)
                break;
            top = shared_top;
            bottom = shared_bottom;
        }
        add(columns[first].column, top, static_cast<std::int64_t>(end - first), bottom);
        for (std::size_t at = first; at < end; ++at) {
            add(columns[at].column, columns[at].top, 1, top - 1);
            add(columns[at].column, bottom + 1, 1, columns[at].bottom);
        }
        first = end;
    }
    return rectangles;
}

/// The columns' rows as rectangles of whole pixels, counted in columns and rows: whichever of the two ways, or a bar
/// for each column, costs the painter least. A rectangle costs it about as much as twenty rows of one.
std::vector<QRect> span_rectangles(const std::vector<ColumnRows>& columns) {
    const auto cost = [](const std::vector<QRect>& rectangles) {
        std::int64_t rows = 0;
        for (const QRect& rectangle : rectangles)
            rows += rectangle.height();
        return static_cast<std::int64_t>(rectangles.size()) * 20 + rows;
    };
    std::vector<QRect> cheapest = bar_rectangles(columns);
    for (std::vector<QRect> other : {row_rectangles(columns), column_rectangles(columns)})
        if (cost(other) < cost(cheapest))
            cheapest = std::move(other);
    return cheapest;
}

/// An image that a painter paints on, where painting a rectangle of whole pixels in an opaque colour comes to no more
/// than setting its pixels: 32-bit pixels, a colour painted over what lies there, and a move by whole pixels only.
struct DirectTarget {
    QImage* image;
    QPoint move;
    /// The system's clip (what a widget repaints of its window) and the painter's own, in pixels of the image.
    QRegion clip;
    QRgb pixel;
};

std::optional<DirectTarget> direct_target(QPainter& painter, const QColor& colour) {
    QPaintEngine* engine = painter.paintEngine();
    if (!engine || engine->type() != QPaintEngine::Raster || !engine->paintDevice() ||
        engine->paintDevice()->devType() != QInternal::Image)
        return std::nullopt;
    // A widget's painter paints on its window's image, and the engine's device is that image.
    auto* image = static_cast<QImage*>(engine->paintDevice());
    const QImage::Format format = image->format();
    if ((format != QImage::Format_RGB32 && format != QImage::Format_ARGB32 &&
         format != QImage::Format_ARGB32_Premultiplied) ||
        !image->isDetached())
        return std::nullopt;
    if (colour.alpha() != 255 || painter.opacity() != 1 ||
        (painter.compositionMode() != QPainter::CompositionMode_SourceOver &&
         painter.compositionMode() != QPainter::CompositionMode_Source))
        return std::nullopt;
    const QTransform& device = painter.deviceTransform();
    if (device.type() > QTransform::TxTranslate || device.dx() != std::round(device.dx()) ||
        device.dy() != std::round(device.dy()))
        return std::nullopt;
    QRegion clip = engine->systemClip();
    clip = clip.isEmpty() ? QRegion(image->rect()) : clip.intersected(image->rect());
    if (painter.hasClipping())
        clip &= device.map(painter.clipRegion());
    constexpr int most_clip_rectangles = 64;
    if (clip.rectCount() > most_clip_rectangles)
        return std::nullopt;
    return DirectTarget{image, QPoint(static_cast<int>(device.dx()), static_cast<int>(device.dy())), clip,
                        colour.rgba()};
}

/// Sets `count` pixels from `at` on, two at a time: a wide band's rows are most of what the screen's lines cost.
void fill_pixels(QRgb* at, int count, QRgb pixel) {
    const std::uint64_t two = static_cast<std::uint64_t>(pixel) << 32 | pixel;
    int left = count;
    for (; left >= 8; left -= 8, at += 8)
        for (int pair = 0; pair < 4; ++pair)
            std::memcpy(at + 2 * pair, &two, sizeof two);
    for (; left > 0; --left)
        *at++ = pixel;
}

/// Sets the pixels of the rectangles straight in the target's image: a rectangle costs its pixels, and a tall bar
/// one pixel wide no longer costs a fill call for each of its rows.
void paint_directly(const DirectTarget& target, const std::vector<QRect>& rectangles) {
    const QPoint move = target.move;
    const QRgb pixel = target.pixel;
    uchar* const bits = target.image->bits();
    const qsizetype stride = target.image->bytesPerLine();
    for (const QRect& within : target.clip)
        for (const QRect& rectangle : rectangles) {
            const QRect painted = rectangle.translated(move) & within;
            if (painted.isEmpty())
                continue;
            uchar* at = bits + painted.top() * stride + painted.left() * static_cast<qsizetype>(sizeof(QRgb));
            if (painted.width() == 1) {
                for (int row = painted.top(); row <= painted.bottom(); ++row, at += stride)
                    *reinterpret_cast<QRgb*>(at) = pixel;
                continue;
            }
            for (int row = painted.top(); row <= painted.bottom(); ++row, at += stride)
                fill_pixels(reinterpret_cast<QRgb*>(at), painted.width(), pixel);
        }
}

/// The rectangles to set straight in an image: the rows' stretches where the columns' ends move little from one to
/// the next, since a stretch of a row is set at once; otherwise a bar for each column, which costs nothing to find.
std::vector<QRect> direct_rectangles(const std::vector<ColumnRows>& columns) {
    std::int64_t rows = 0, moves = 0;
    for (std::size_t at = 0; at < columns.size(); ++at) {
        rows += columns[at].bottom - columns[at].top + 1;
        if (at > 0)
            moves +=
                std::abs(columns[at].top - columns[at - 1].top) + std::abs(columns[at].bottom - columns[at - 1].bottom);
    }
    return moves * 4 < rows ? row_rectangles(columns) : bar_rectangles(columns);
}

} // namespace

void draw_line(QPainter& painter, const DrawnLine& line, const QRectF& area, const QPen& pen, bool clamp_to_area) {
    const QTransform& device = painter.deviceTransform();
    const double dots_per_unit = std::abs(device.m11());
    const double column_width = dots_per_unit > 0 ? 1 / dots_per_unit : 1;
    painter.setPen(pen);
    if (pen.isCosmetic() && device.m12() == 0 && device.m21() == 0 && device.m22() != 0) {
        // Only the heights of the extremes count here, not where in the column they lie.
        const std::vector<ColumnPoints> columns = columns_of(line, area, column_width, clamp_to_area, false);
        if (columns.size() > 1 || (columns.size() == 1 && columns.front().extreme1 != columns.front().extreme2)) {
            std::vector<QLineF> strokes;
            const double row_height = 1 / std::abs(device.m22());
            const std::vector<ColumnRows> rows =
                column_rows(column_spans(columns, column_width, strokes), area, row_height);
            // The bottom edge is where the area's last row ends: a stroke along it would be drawn in the row below,
            // outside the area, so that the lowest values and the missing ones would not show between their samples.
            const double last_row = area.bottom() - row_height / 2;
            for (QLineF& stroke : strokes)
                for (const auto& [get, set] : {std::pair{&QLineF::p1, &QLineF::setP1}, {&QLineF::p2, &QLineF::setP2}})
                    if (const QPointF end = (stroke.*get)(); end.y() > last_row && end.y() <= area.bottom())
                        (stroke.*set)({end.x(), last_row});
            painter.drawLines(strokes.data(), static_cast<int>(strokes.size()));
            if (const auto target =
                    column_width == 1 && row_height == 1 ? direct_target(painter, pen.color()) : std::nullopt) {
                paint_directly(*target, direct_rectangles(rows));
                return;
            }
            const std::vector<QRect> rectangles = span_rectangles(rows);
            painter.save();
            painter.setPen(Qt::NoPen);
            painter.setBrush(pen.color());
            if (column_width == 1 && row_height == 1) {
                // Whole pixels of the device: the painter's fastest fill.
                painter.drawRects(rectangles.data(), static_cast<int>(rectangles.size()));
            } else {
                std::vector<QRectF> scaled;
                scaled.reserve(rectangles.size());
                for (const QRect& pixels : rectangles)
                    scaled.emplace_back(pixels.x() * column_width, pixels.y() * row_height,
                                        pixels.width() * column_width, pixels.height() * row_height);
                painter.drawRects(scaled.data(), static_cast<int>(scaled.size()));
            }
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
        // A lone sample lies on the left edge, where the area's edge would cut its dot in half and a frame could
        // hide the rest: a dot within the area is kept wholly inside it.
        QPointF at = points.front();
        const double radius = dot.widthF() / 2 * (dot.isCosmetic() ? column_width : 1);
        const auto inside = [radius](double place, double low, double high) {
            if (place < low || place > high)
                return place;
            return high - low < 2 * radius ? (low + high) / 2 : std::clamp(place, low + radius, high - radius);
        };
        at = {inside(at.x(), area.left(), area.right()), inside(at.y(), area.top(), area.bottom())};
        painter.drawPoint(at);
        painter.setPen(pen);
        return;
    }
    painter.drawPolyline(points);
}

} // namespace varo
