// Lines of many thousand samples, drawn quickly and faithfully. Each column of device pixels gets the first, lowest,
// highest and last point that falls into it: that looks the same as every point drawn, and never loses a spike. The
// extremes come from the data's summary of each output, so that a line costs its columns, not its samples.
#pragma once

#include "graphs/graph.h"

#include <QPolygonF>

class QPainter;
class QPen;

namespace varo {

/// The points of a line over `area`, for columns `column_width` wide. Clamped, a point beyond the value range lies on
/// the top or the bottom edge; otherwise it lies outside the area.
QPolygonF line_points(const DrawnLine& line, const QRectF& area, double column_width, bool clamp_to_area);

/// Draws a line with columns as wide as one pixel of the painter's device. A line of one point is a dot, wholly
/// within the area when its point is. A line one
/// pixel wide covers, in each column, the rows from the highest to the lowest place that it passes there, and only
/// those within the area.
void draw_line(QPainter& painter, const DrawnLine& line, const QRectF& area, const QPen& pen, bool clamp_to_area);

} // namespace varo
