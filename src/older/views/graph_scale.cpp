/*
 * Works out the numbers behind the graph: axis ranges and label texts, the strokes of a trace, and
 * the block of records after a zoom, pan or drag. Nothing is painted here; the results are
 * returned or written into the DataViewHost. A block is held twice, as record numbers counted from
 * 1 and as sample numbers, and the functions that move it set both together. Drawing and measuring
 * pick records by the sample numbers, while zooming and panning reckon from the record numbers.
 */
#include "older/views/graph_scale.h"

#include "codec/number_text.h"

#include <cmath>

namespace varo::older {
namespace {

// Cuts toward zero and does not round down: 2.7 gives 2 and -2.7 gives -2.
double whole(double value) {
    return std::trunc(value);
}

/// The records in view: the block's or all.
std::pair<qint64, qint64> records_in_view(const DataViewHost& host) {
    const qint64 count = host.data ? host.data->record_count() : 0;
    if (!host.has_block())
        return {1, count};
    qint64 first = 0, last = -1;
    for (qint64 record = 1; record <= count; ++record) {
        const double sample = host.data->sample(record);
        if (sample >= host.viewblockstartnum && sample <= host.viewblockendnum) {
            if (first == 0)
                first = record;
            last = record;
        }
    }
    // With no sample inside the block this returns 1 and -1, a range that loops up to the last
    // record pass over.
    return {first == 0 ? 1 : first, last};
}

bool in_view(const DataViewHost& host, qint64 record) {
    if (!host.has_block())
        return true;
    const double sample = host.data->sample(record);
    return sample >= host.viewblockstartnum && sample <= host.viewblockendnum;
}

/// Fits a block into a table of n records and puts it in force.
void fit_block(DataViewHost& host, double first, double last, double size, bool may_cover_all) {
    const double n = static_cast<double>(host.data->record_count());
    // The size is last minus first, so a block holds one record more than its size. A block that
    // sticks out is slid back with its size kept: in 100 records, -20 to 30 becomes 1 to 51, and
    // 70 to 120 becomes 50 to 100. One larger than the table ends up as 1 to n.
    if (first < 1) {
        first = 1;
        last = may_cover_all && size > n ? n : 1 + size;
    }
    if (last > n) {
        last = n;
        first = n - size;
    }
    if (first < 1)
        first = 1;
    host.viewblockstartrec = static_cast<qint64>(first);
    host.viewblockendrec = static_cast<qint64>(last);
    // Taking samples as numbered in steps of one, record 51 is sample 551 when the first sample is
    // 501.
    host.viewblockstartnum = first + host.firstsamplenum - 1;
    host.viewblockendnum = last + host.firstsamplenum - 1;
}

} // namespace

// Rounds the highest reading up to a whole step s, then widens the range by tenths until the
// lowest fits. For 8 to 52 the span is 44 and s is 10, so top is 60 and R is 50; the bottom of 10
// lies above 8, so R grows by 5 and the axis runs from 5 to 60.
AxisRange auto_scale(double t, double T) {
    const double r = T - t;
    // Equal readings would ask for the logarithm of 0. With p as 0 the step is 1, so a steady 5
    // gets an axis from 5 to 6.
    const double p = r == 0 ? 0 : whole(std::log10(r));
    const double s = std::pow(10, p);
    double R = (whole(r / s) + 1) * s;
    const double top = (whole(T / s) + 1) * s;
    double bottom = top - R;
    const double step = R / 10;
    // Only a sum of rounded tenths that lands a hair above a bottom meeting t exactly takes no step more.
    while (bottom > t + std::abs(step) * 1e-9) {
        R += step;
        bottom = top - R;
    }
    return {bottom, top};
}

std::array<AxisLabel, 11> value_labels(double graphmax, double graphmin) {
    std::array<double, 11> values{};
    values[0] = graphmax;
    values[10] = graphmin;
    for (int k = 2; k <= 10; ++k)
        values[k - 1] = graphmin + (graphmax - graphmin) / 10 * (11 - k);
    // All plain labels share the decimals of the value that needs most, up to 10. An axis from 0
    // to 5 has 4.5 on it, so its top reads 5.0.
    int decimals = 0;
    for (double value : values) {
        const QString fixed = QString::number(value, 'f', 10);
        const QString fraction = fixed.section('.', 1);
        for (int place = 10; place >= 1; --place)
            if (fraction[place - 1] != '0') {
                decimals = std::max(decimals, place);
                break;
            }
    }
    std::array<AxisLabel, 11> labels;
    for (int index = 0; index < 11; ++index) {
        const double value = values[index];
        const double size = std::abs(value);
        if (value == 0)
            labels[index] = {"0"};
        else if (size > 0.0001 && size < 999999) {
            const QString text = fixed_text(value, decimals).trimmed();
            labels[index] = {text, text.size() > 7};
        } else {
            // Very small and very large values keep three characters and the exponent, without the
            // E: 12345678 is 1.234568E+07 and becomes 1.2+07.
            const QString scientific = QString::number(value, 'E', 6);
            labels[index] = {scientific.left(3) + scientific.right(3)};
        }
    }
    return labels;
}

std::array<qint64, 11> sample_label_numbers(double first, double last) {
    std::array<qint64, 11> numbers{};
    numbers[0] = static_cast<qint64>(first);
    numbers[10] = static_cast<qint64>(last);
    // The inner labels are cut to whole samples: from 1 to 100 the second is 10.9 and shows 10.
    for (int k = 2; k <= 10; ++k)
        numbers[k - 1] = static_cast<qint64>(whole(first + (last - first) / 10 * (k - 1)));
    return numbers;
}

// Returns the highest reading first and the lowest second, or nothing when no record in view has a
// reading.
std::optional<std::pair<double, double>> extremes_in_view(const DataViewHost& host, int position) {
    if (!host.data)
        return std::nullopt;
    std::optional<std::pair<double, double>> result;
    for (qint64 record = 1; record <= host.data->record_count(); ++record) {
        const double value = host.data->value(record, position);
        if (value == no_reading || !in_view(host, record))
            continue;
        if (!result)
            result = {value, value};
        result->first = std::max(result->first, value);
        result->second = std::min(result->second, value);
    }
    return result;
}

std::vector<TraceStroke> trace_strokes(const DataViewHost& host, int position, const TraceScale& scale,
                                       const PlotGeometry& plot, bool high_speed) {
    std::vector<TraceStroke> strokes;
    if (!host.data)
        return strokes;
    const double x0 = host.has_block() ? host.viewblockstartnum : host.firstsamplenum;
    const double xspan =
        host.has_block() ? host.viewblockendnum - host.viewblockstartnum : host.lastsamplenum - host.firstsamplenum;
    if (xspan <= 0)
        return strokes;
    // Above 500 samples the high-speed trace skips rows: a span of 2000 gives a jump of 4, and
    // with the loop's own step every fifth record is drawn.
    const qint64 jump = xspan > 500 ? static_cast<qint64>(xspan / 500) : 0;
    // A flat channel has no span; 1 avoids dividing by zero and puts its trace on the bottom line.
    const double yspan = scale.yspan == 0 ? 1 : scale.yspan;
    const int bottom = plot.box_height + plot.top + 10;
    const auto x_of = [&](qint64 record) {
        return static_cast<int>(whole((host.data->sample(record) - x0) * plot.box_width / xspan + 56));
    };
    const auto y_of = [&](double reading) {
        // Readings beyond the axis are drawn along its edge. The limits are sorted first because
        // std::clamp needs the lower one first, and the axis may be upside down.
        if (!scale.percentage)
            reading =
                std::clamp(reading, std::min(scale.graphmin, scale.graphmax), std::max(scale.graphmin, scale.graphmax));
        return static_cast<int>(whole(bottom - (reading - scale.ymin) * plot.box_height / yspan));
    };
    const auto [first, last] = records_in_view(host);
    const auto reading = [&](qint64 record) { return host.data->value(record, position); };

    bool gap = false;
    qint64 record = first;
    // Moves on to the next record with a reading and notes in gap that some were passed over, so
    // that the next stroke carries the mark.
    const auto skip_missing = [&] {
        while (record <= last && reading(record) == no_reading) {
            gap = true;
            ++record;
        }
    };
    skip_missing();
    if (record > last)
        return strokes;
    const int height_a = y_of(reading(record));
    ++record;
    skip_missing();
    if (record > last)
        return strokes;
    const qint64 b = record;
    QPoint pen;
    // The trace starts from its second reading b. On a plain scale the pen begins at the height of
    // the first reading, on the percentage scale at that of the second. A channel with a single
    // reading returned above without strokes.
    if (scale.percentage)
        pen = {56, y_of(reading(b))};
    else
        pen = {b <= 2 ? 56 : x_of(b), height_a};
    strokes.push_back({pen, pen, gap});
    gap = false;
    for (record = b; record <= last; ++record) {
        skip_missing();
        if (record > last)
            break;
        const QPoint point{x_of(record), y_of(reading(record))};
        strokes.push_back({pen, point, gap});
        // The pen moves on even after a gap stroke, so that the next one starts at the latest
        // reading.
        pen = point;
        gap = false;
        if (high_speed)
            record += jump;
    }
    return strokes;
}

double rounded_size(double size) {
    // Sizes up to 100 go up to the next ten and are at least 10: 43 becomes 50 and 0 becomes 10.
    if (size > 100)
        return size;
    return std::max(10.0, std::ceil(size / 10) * 10);
}

void zoom_full(DataViewHost& host) {
    host.viewblockstartnum = host.viewblockendnum = 0;
    host.viewblockstartrec = 1;
    host.viewblockendrec = host.data ? host.data->record_count() : 0;
}

bool zoom(DataViewHost& host, bool in) {
    if (!host.data || host.data->record_count() == 0)
        return false;
    // Both numbers at zero is the state zoom_full leaves, where there is nothing wider to show.
    if (!in && host.viewblockstartnum == 0 && host.viewblockendnum == 0)
        return false;
    // Halves or doubles the block about its middle: records 101 to 201 have the middle 151, so
    // zooming in gives 126 to 176 and zooming out 51 to 251.
    const double size = static_cast<double>(host.viewblockendrec - host.viewblockstartrec);
    const double middle = host.viewblockstartrec + size / 2;
    const double new_size = rounded_size(in ? size / 2 : size * 2);
    fit_block(host, whole(middle - new_size / 2), whole(middle + new_size / 2), new_size, !in);
    return true;
}

bool pan(DataViewHost& host, const QString& command) {
    if (!host.data || host.data->record_count() == 0)
        return false;
    const double size = static_cast<double>(host.viewblockendrec - host.viewblockstartrec);
    const double n = static_cast<double>(host.data->record_count());
    double first = static_cast<double>(host.viewblockstartrec);
    double last = static_cast<double>(host.viewblockendrec);
    // Step 1 moves by half a block, 2 by a whole one and 3 to the end of the table. From 101 to
    // 201, going right gives 151 to 251, then with step 2 instead 201 to 301.
    if (command == "Pan Left 1" || command == "Pan Right 1") {
        const double step = whole(size / 2) * (command.contains("Left") ? -1 : 1);
        first += step;
        last += step;
    } else if (command == "Pan Left 2" || command == "Pan Right 2") {
        const double step = size * (command.contains("Left") ? -1 : 1);
        first += step;
        last += step;
    } else if (command == "Pan Left 3") {
        first = 1;
        last = 1 + size;
    } else if (command == "Pan Right 3") {
        last = n;
        first = last - size;
    } else
        return false;
    fit_block(host, first, last, size, true);
    return true;
}

bool drag_zoom(DataViewHost& host, double xmouse, double x, double g) {
    if (!host.data || host.data->record_count() == 0 || g <= 0)
        return false;
    double d = 0, hold = 0;
    if (host.has_block()) {
        d = static_cast<double>(host.viewblockendrec - host.viewblockstartrec);
        hold = static_cast<double>(host.viewblockstartrec);
    } else {
        d = host.lastsamplenum - host.firstsamplenum;
        hold = 1;
        // The formulas below start from this record, so without a block it must be 1.
        host.viewblockstartrec = 1;
    }
    double last = 0;
    // Brings the end of the drag into the box, from 0 to g. An end at x 100 or less counts as the
    // left edge.
    if (x <= g + 50)
        last = x - 50 > 50 ? x - 50 : 0;
    else
        last = g;
    double first_record = 0, last_record = 0;
    // The drag may run either way; the smaller position becomes the start. With g 500, d 1000 and
    // no block, x 150 to 300 gives records 201 to 501, and so does 300 to 150.
    if (xmouse - 50 <= last) {
        first_record = whole(host.viewblockstartrec + d * (xmouse - 50) / g);
        last_record = hold + whole(d * last / g);
    } else {
        first_record = whole(host.viewblockstartrec + d * last / g);
        last_record = hold + whole(d * (xmouse - 50) / g);
    }
    const double size = rounded_size(last_record - first_record);
    last_record = first_record + size;
    const double n = static_cast<double>(host.data->record_count());
    if (first_record < 1) {
        first_record = 1;
        last_record = 1 + size;
    }
    if (last_record > n) {
        last_record = n;
        first_record = std::max(1.0, n - size);
    }
    host.viewblockstartrec = static_cast<qint64>(first_record);
    host.viewblockendrec = static_cast<qint64>(last_record);
    host.viewblockstartnum = first_record + host.firstsamplenum - 1;
    host.viewblockendnum = last_record + host.firstsamplenum - 1;
    // The dates are read only now, when both records have been brought within the table.
    host.viewblockstartdatetime = host.data->datetime(host.viewblockstartrec);
    host.viewblockenddatetime = host.data->datetime(host.viewblockendrec);
    return true;
}

// Turns a pointer position into a sample: with a width of 500 and a block from 101 to 201, x 304
// is half way and gives 151. If the table lacks that sample, the record falls back to 1 while the
// sample number stays as computed.
std::pair<double, qint64> pointer_sample(DataViewHost& host, double x, double box_width) {
    double sample = 0;
    const double along = box_width > 0 ? (x - 54) / box_width : 0;
    if (host.has_block()) {
        host.viewblocksamples = host.viewblockendnum - host.viewblockstartnum;
        sample = whole(host.viewblockstartnum + along * host.viewblocksamples);
    } else
        sample = whole(host.firstsamplenum + along * host.totalsamples);
    const qint64 record = host.data ? host.data->find_sample(sample).value_or(1) : 1;
    return {sample, record};
}

} // namespace varo::older
