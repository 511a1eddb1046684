// Long datasets of noisy readings, as a logger gathers them over months, for the graph and the values view.
#pragma once

#include "records/datasets/dataset_view.h"
#include "records/locations/location_join.h"
#include "records/record_set.h"

namespace varo {

/// The number of samples that a logger of four outputs logs in about three months at a period of one minute.
constexpr int long_dataset_samples = 135265;

/// Sample rows for logger_trip(): pressure point and average, volume and temperature, each with a daily swing and
/// noise, a minute apart from `start`.
Dataset noisy_rows(int count = long_dataset_samples, LoggerTime start = LoggerTime::of(2026, 3, 1));

/// The location dataset of `trips` trips of logger_trip() at "North", each of `samples` noisy rows, a minute apart,
/// each trip starting a day after the one before ended.
JoinedLocation noisy_location(int trips, const Lookups& lookups, int samples = long_dataset_samples);

/// A trip of a general purpose logger whose channels 1 to `count` each log one reading: "Chan 1" to "Chan 30", in
/// units "u1" to "u30", with 1 decimal.
RecordSet logger_with_outputs(int count, std::uint8_t reading = mode_bit::point);

/// Puts that logger's rows in view: `samples` of them, a minute apart from 01/03/2026, valued as sample_rows() does.
void show_outputs(DatasetView& view, int outputs, int samples);

} // namespace varo
