#include "wizards/run_time.h"

#include "records/texts.h"

namespace varo {

RunTime run_time(int values, std::int64_t period) {
    // A periodic record: 13 bytes of header, a float for each value and the CRC.
    const std::int64_t record_length = 15 + 4 * static_cast<std::int64_t>(values);
    const std::int64_t samples = usable_logger_memory / record_length - 2;
    return {samples, samples * period};
}

QString run_time_text(const RunTime& run, const QString& end_text) {
    return QString("%1 samples to fill memory\n%2 Run Time\nIf the logger was started now it would run till\n%3")
        .arg(run.samples)
        .arg(secs_to_text(static_cast<double>(run.seconds)))
        .arg(end_text);
}

} // namespace varo
