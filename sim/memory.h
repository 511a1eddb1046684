// A simulated logger's flash memory, and the samples that have been written into it.
#pragma once

#include "codec/logger_time.h"

#include <QByteArray>

#include <vector>

namespace varo::sim {

struct Sample {
    /// Counts from 1.
    int number = 0;
    int type = 1;
    LoggerTime time;
    /// The floats of the payload, exactly: of types 1, 2 and 5.
    std::vector<double> values;

    friend bool operator==(const Sample&, const Sample&) = default;
};

class Memory {
public:
    static constexpr int size = 4 * 1024 * 1024;
    /// A record's bytes besides its payload.
    static constexpr int record_frame = 15;

    /// Writes the next record, whose payload is `before`, the values and `after`. False when it no longer fits.
    bool append(int type, LoggerTime time, std::vector<double> values, const QByteArray& before = {},
                const QByteArray& after = {});
    /// Forgets the samples, but their bytes stay until they are written over.
    void zero();
    /// Claims to be full of records of that length, whatever it holds.
    void set_full(int record_length);

    /// What has never been written reads as 0xFF.
    QByteArray read(std::int64_t address, int length) const;
    void write(int address, const QByteArray& bytes);

    int pointer() const { return pointer_; }
    int count() const { return count_; }
    const std::vector<Sample>& samples() const { return samples_; }

private:
    QByteArray written_;
    std::vector<Sample> samples_;
    int pointer_ = 0;
    int count_ = 0;
};

} // namespace varo::sim
