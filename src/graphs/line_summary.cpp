/*
 * Reads the samples once, on construction, into levels of runs, and answers later questions about
 * a stretch from those runs. build() makes each higher level from the one below, and gather()
 * walks the pieces of a stretch for value_limits(). The spans only refer to the caller's arrays,
 * which must outlive the summary and stay unchanged, or the stored extremes stop matching the
 * samples.
 */
#include "graphs/line_summary.h"

namespace varo {

LineSummary::LineSummary(std::span<const std::uint32_t> order, std::span<const double> values)
    : order_(order), values_(values) {
    build(order.size());
}

LineSummary::LineSummary(std::span<const double> values_in_time_order) : values_(values_in_time_order) {
    build(values_in_time_order.size());
}

// Only full runs are stored: 100 samples give 6 runs of 16 and 1 of 64, and the last 4 samples are
// read singly by pieces().
void LineSummary::build(std::size_t count) {
    Level level{std::vector<Run>(count >> base_shift), std::vector<bool>(count >> base_shift)};
    for (std::size_t index = 0; index < level.runs.size(); ++index) {
        Run& run = level.runs[index];
        for (std::size_t position = index << base_shift; position < (index + 1) << base_shift; ++position) {
            // The new variable hides the method of the same name, hence `this->`.
            if (const double value = this->value(position); value == no_value) {
                level.missing[index] = true;
            } else {
                run.low = std::min(run.low, value);
                run.high = std::max(run.high, value);
            }
        }
    }
    while (!level.runs.empty()) {
        const std::size_t count = level.runs.size() >> level_shift;
        Level above{std::vector<Run>(count), std::vector<bool>(count)};
        for (std::size_t index = 0; index < count; ++index)
            for (std::size_t child = index << level_shift; child < (index + 1) << level_shift; ++child) {
                above.runs[index].low = std::min(above.runs[index].low, level.runs[child].low);
                above.runs[index].high = std::max(above.runs[index].high, level.runs[child].high);
                if (level.missing[child])
                    above.missing[index] = true;
            }
        // Moved only after `above` is filled, since that reads `level`. A level of fewer than four
        // runs leaves `above` empty, which ends the loop.
        levels_.push_back(std::move(level));
        level = std::move(above);
    }
}

// Positions 10 to 40 take 10–15 singly, run 1 of level 0 for 16–31, then 32–39 singly.
std::pair<LineSummary::Run, bool> LineSummary::gather(std::size_t first, std::size_t end) const {
    Run values;
    bool missing = false;
    pieces(
        first, end,
        [&](std::size_t position) {
            if (const double value = this->value(position); value == no_value) {
                missing = true;
            } else {
                values.low = std::min(values.low, value);
                values.high = std::max(values.high, value);
            }
        },
        [&](int level, std::size_t index) {
            const Run& run = levels_[level].runs[index];
            values.low = std::min(values.low, run.low);
            values.high = std::max(values.high, run.high);
            if (levels_[level].missing[index])
                missing = true;
        });
    return {values, missing};
}

std::optional<std::pair<double, double>> LineSummary::value_limits(std::size_t first, std::size_t end) const {
    const Run values = gather(first, end).first;
    // An empty stretch also ends here, its low still above its high.
    if (!values.any())
        return std::nullopt;
    return std::pair{values.low, values.high};
}

std::size_t LineSummary::bytes() const {
    std::size_t sum = 0;
    // vector<bool> packs its flags as bits, hence the division by 8.
    for (const Level& level : levels_)
        sum += level.runs.capacity() * sizeof(Run) + level.missing.capacity() / 8;
    return sum;
}

} // namespace varo
