// The lowest and highest value of one output over runs of samples in time order, of 16, 64, 256, ... samples, built
// once for a dataset. Any stretch of samples is then a few runs and a few odd samples at its ends, so that the extremes
// of a pixel column, or the value limits of a range, cost the logarithm of its length rather than its length.
#pragma once

#include "codec/sample_record.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <utility>
#include <vector>

namespace varo {

class LineSummary {
public:
    /// `order` gives the rows in time order; positions below count in that order.
    LineSummary(std::span<const std::uint32_t> order, std::span<const double> values);
    /// Values that are in time order already.
    explicit LineSummary(std::span<const double> values_in_time_order);

    /// The lowest and highest value, missing values left out, of the samples at positions `first` to `end` (not
    /// included); nothing when none has a value.
    std::optional<std::pair<double, double>> value_limits(std::size_t first, std::size_t end) const;

    /// The first position of the largest and of the smallest `y_of(value)` among positions `first` to `end`, which
    /// must hold one at least. `y_of` must never decrease or never increase as the value grows, and it is also asked
    /// for the missing value.
    template <class YOf>
    std::pair<std::size_t, std::size_t> extremes(std::size_t first, std::size_t end, YOf y_of) const;

    /// The smallest and the largest `y_of(value)` among positions `first` to `end`, `y_of` as above.
    template <class YOf> std::pair<double, double> y_range(std::size_t first, std::size_t end, YOf y_of) const;

    /// What the runs take in memory.
    std::size_t bytes() const;

private:
    /// A run of the first level holds 16 samples, and each run above holds four of the level below, which lie side
    /// by side in memory.
    static constexpr int base_shift = 4;
    static constexpr int level_shift = 2;

    /// One run: its lowest and its highest value, missing values left out; when every value is missing, the low is
    /// above the high.
    struct Run {
        double low = std::numeric_limits<double>::infinity();
        double high = -std::numeric_limits<double>::infinity();
        bool any() const { return low <= high; }
    };
    /// A level's runs, and for each whether a value in it is missing.
    struct Level {
        std::vector<Run> runs;
        std::vector<bool> missing;
    };

    double value(std::size_t position) const { return values_[order_.empty() ? position : order_[position]]; }
    void build(std::size_t count);
    static int shift(int level) { return base_shift + level * level_shift; }
    static std::size_t length(int level) { return std::size_t{1} << shift(level); }

    /// Calls `single(position)` for a lone sample and `run(level, index)` for a whole run, in time order.
    template <class Single, class Whole>
    void pieces(std::size_t first, std::size_t end, Single single, Whole run) const;

    /// The lowest and highest value of the samples at positions `first` to `end`, missing values left out, and
    /// whether one of them is missing.
    std::pair<Run, bool> gather(std::size_t first, std::size_t end) const;
    /// The smallest and largest y of values from `values.low` to `values.high`, and of the missing value when
    /// `missing`. y_of is monotonic, so the extremes of the values give the extremes of their y.
    template <class YOf> static std::pair<double, double> y_extent(const Run& values, bool missing, YOf& y_of);
    /// The smallest and largest y over a run.
    template <class YOf> std::pair<double, double> y_span(int level, std::size_t index, YOf& y_of) const {
        return y_extent(levels_[level].runs[index], levels_[level].missing[index], y_of);
    }

    /// The first position of a run whose y is `target` at its top (`largest`) or its bottom.
    template <class YOf>
    std::size_t first_at(int level, std::size_t index, double target, bool largest, YOf& y_of) const;

    std::span<const std::uint32_t> order_;
    std::span<const double> values_;
    /// By level: runs of 16, 64, 256, ... samples.
    std::vector<Level> levels_;
};

template <class Single, class Whole>
void LineSummary::pieces(std::size_t first, std::size_t end, Single single, Whole run) const {
    const int top = static_cast<int>(levels_.size()) - 1;
    std::size_t position = first;
    while (position < end) {
        // The longest run that starts here and ends within the stretch.
        const int aligned = position == 0 ? 63 : std::countr_zero(position);
        const int fits = std::bit_width(end - position) - 1;
        const int bits = std::min(aligned, fits);
        const int level = bits < base_shift ? -1 : std::min((bits - base_shift) / level_shift, top);
        if (level < 0) {
            single(position);
            ++position;
        } else {
            run(level, position >> shift(level));
            position += length(level);
        }
    }
}

template <class YOf> std::pair<double, double> LineSummary::y_extent(const Run& values, bool missing, YOf& y_of) {
    double smallest = std::numeric_limits<double>::infinity();
    double largest = -smallest;
    const auto take = [&](double y) {
        smallest = std::min(smallest, y);
        largest = std::max(largest, y);
    };
    if (values.any()) {
        take(y_of(values.low));
        take(y_of(values.high));
    }
    if (missing)
        take(y_of(no_value));
    return {smallest, largest};
}

template <class YOf>
std::size_t LineSummary::first_at(int level, std::size_t index, double target, bool largest, YOf& y_of) const {
    for (; level > 0; --level) {
        std::size_t child = index << level_shift;
        for (const std::size_t last = child + (1 << level_shift) - 1; child < last; ++child) {
            const auto [smallest, highest] = y_span(level - 1, child, y_of);
            if ((largest ? highest : smallest) == target)
                break;
        }
        index = child;
    }
    const std::size_t start = index << base_shift;
    for (std::size_t position = start; position < start + length(0); ++position)
        if (y_of(value(position)) == target)
            return position;
    return start;
}

template <class YOf>
std::pair<std::size_t, std::size_t> LineSummary::extremes(std::size_t first, std::size_t end, YOf y_of) const {
    /// The first piece that reaches an extreme: a lone sample (level -1) or a run.
    struct Best {
        double y;
        int level = -1;
        std::size_t where;
    };
    Best largest{-std::numeric_limits<double>::infinity(), -1, first};
    Best smallest{std::numeric_limits<double>::infinity(), -1, first};
    pieces(
        first, end,
        [&](std::size_t position) {
            const double y = y_of(value(position));
            if (y > largest.y)
                largest = {y, -1, position};
            if (y < smallest.y)
                smallest = {y, -1, position};
        },
        [&](int level, std::size_t index) {
            const auto [low, high] = y_span(level, index, y_of);
            if (high > largest.y)
                largest = {high, level, index};
            if (low < smallest.y)
                smallest = {low, level, index};
        });
    // Within a run, the first sample that reaches it.
    const auto place = [&](const Best& best, bool is_largest) {
        return best.level < 0 ? best.where : first_at(best.level, best.where, best.y, is_largest, y_of);
    };
    return {place(largest, true), place(smallest, false)};
}

template <class YOf>
std::pair<double, double> LineSummary::y_range(std::size_t first, std::size_t end, YOf y_of) const {
    // The values are gathered first, so that y_of is asked three times at most.
    const auto [values, missing] = gather(first, end);
    return y_extent(values, missing, y_of);
}

} // namespace varo
