// The sample and event rows of one dataset, as columns in memory.
#pragma once

#include "codec/logger_text.h"
#include "codec/sample_record.h"

#include <memory>
#include <span>
#include <vector>

namespace varo {

struct SampleRow {
    std::uint32_t sam_num = 0;
    SampleType sam_type = SampleType::periodic;
    LoggerTime sam_dt;
    /// The field `typename`.
    QString type_name;
    Text<2> eventmap;
    /// A time sync's clock difference; on the last row of a download, the address where the next update starts.
    double timediff = 0;
    /// `ch1` is ch[0].
    SampleValues ch{};

    friend bool operator==(const SampleRow&, const SampleRow&) = default;
};

/// Places of rows in a dataset, in some order.
using RowOrder = std::vector<std::uint32_t>;

class Dataset {
public:
    std::size_t size() const { return sam_num_.size(); }
    bool empty() const { return sam_num_.empty(); }

    std::span<const std::uint32_t> sam_num() const { return sam_num_; }
    std::span<const SampleType> sam_type() const { return sam_type_; }
    std::span<const LoggerTime> sam_dt() const { return sam_dt_; }
    std::span<const QString> type_name() const { return type_name_; }
    std::span<const Text<2>> eventmap() const { return eventmap_; }
    std::span<const double> timediff() const { return timediff_; }
    /// By column number, 1 to 40.
    std::span<const double> ch(int column) const { return column <= std::ssize(ch_) ? ch_[column - 1] : rest_; }

    SampleRow row(std::size_t index) const;

    void reserve(std::size_t rows);
    void append(const SampleRow& row);
    void set_timediff(std::size_t index, double value) { timediff_[index] = value; }

private:
    std::vector<std::uint32_t> sam_num_;
    std::vector<SampleType> sam_type_;
    std::vector<LoggerTime> sam_dt_;
    std::vector<QString> type_name_;
    std::vector<Text<2>> eventmap_;
    std::vector<double> timediff_;
    std::vector<std::vector<double>> ch_;
    /// Most loggers use a few columns, and each row has the same value in all the others: they share this one.
    std::vector<double> rest_;
};

/// Rows that are shared never change; a change makes new ones.
using SharedDataset = std::shared_ptr<const Dataset>;

} // namespace varo
