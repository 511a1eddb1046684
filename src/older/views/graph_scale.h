// The arithmetic of the older graph: the auto scale, the axis labels, the traces in pixels, and the view blocks of
// zooming and panning. Plain functions, so that the graph object only reads its host and shows their results.
#pragma once

#include "older/views/data_host.h"

#include <QColor>
#include <QPoint>

namespace varo::older {

struct AxisRange {
    double bottom = 0;
    double top = 0;
};

/// The axis for readings from `t` to `T`: a round top above T and a bottom, in steps of a tenth, at or below t.
AxisRange auto_scale(double t, double T);

struct AxisLabel {
    QString text;
    bool left_aligned = false;
};

/// From the top of the axis (label 1) to its bottom (label 11), with one count of decimals for all.
std::array<AxisLabel, 11> value_labels(double graphmax, double graphmin);

/// The sample numbers under the eleven x marks.
std::array<qint64, 11> sample_label_numbers(double first, double last);

/// Where a trace is drawn: the plot box and the graph object's top, in host pixels.
struct PlotGeometry {
    int box_width = 0;
    int box_height = 0;
    int top = 0;
};

/// One stroke of a trace. A stroke in the background colour bridges missing readings and does not show.
struct TraceStroke {
    QPoint from;
    QPoint to;
    bool background = false;
};

struct TraceScale {
    double ymin = 0;
    double yspan = 1;
    bool percentage = false;
    /// Clamped to these, except in percentage mode.
    double graphmin = 0;
    double graphmax = 0;
};

/// The strokes of the trace of the value field at `position`, over the rows in view.
std::vector<TraceStroke> trace_strokes(const DataViewHost& host, int position, const TraceScale& scale,
                                       const PlotGeometry& plot, bool high_speed);

/// The largest and the smallest reading of a field over the rows in view; nothing when it has none.
std::optional<std::pair<double, double>> extremes_in_view(const DataViewHost& host, int position);

/// A new size of a view block: above 100 records as it is, else up to the next multiple of 10, and at least 10.
double rounded_size(double size);

/// The view-block steps of the graph's commands. Each leaves a block in force and sets the host's members; false
/// when there is nothing to do.
void zoom_full(DataViewHost& host);
bool zoom(DataViewHost& host, bool in);
bool pan(DataViewHost& host, const QString& command);
/// A drag across the plot box from `xmouse` to `x`, in host pixels, over a plot box `box_width` wide.
bool drag_zoom(DataViewHost& host, double xmouse, double x, double box_width);
/// The sample under the pointer at host x, and the record that shows it.
std::pair<double, qint64> pointer_sample(DataViewHost& host, double x, double box_width);

} // namespace varo::older
