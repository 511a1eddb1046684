/*
 * Turns the bytes of a logger's memory into dataset rows. get_raw_sample collects the intact
 * records within its limits, then decode_record makes a row of each, appended to the rows the
 * caller passes in. Those may already hold the same samples, so remove_dups comes next, and
 * check_dataset last, because its counts rely on the ascending order that remove_dups leaves.
 */
#include "link/download/decoder.h"

#include "records/status_line.h"

#include <numeric>

namespace varo {
namespace {

constexpr int float_size = 4;
constexpr int event_map_size = 2;
/// The event code that logs profile A.
constexpr int first_profile_event = 34;
constexpr int progress_step = 100;

double float_at(QByteArrayView payload, qsizetype offset) {
    return getfloat(str4toint(payload, offset));
}

Text<2> event_map_at(QByteArrayView payload, qsizetype offset) {
    return Text<2>::of_bytes(IntToStr2(str2toint(payload, offset)));
}

// Bytes after the last whole float are ignored, and channels beyond the payload keep their value.
void read_outputs(QByteArrayView payload, SampleRow& row) {
    for (qsizetype index = 0; index < std::min<qsizetype>(payload.size() / float_size, value_columns); ++index)
        row.ch[index] = reading_or_no_value(float_at(payload, index * float_size));
}

// After one code byte come the floats, then a two-byte event map: 11 bytes hold (11 - 1 - 2) / 4 =
// 2 values, at offsets 1 and 5, and the map at 9. Channel numbers count from 1, so a profile of 3,
// 7 fills ch[2] and ch[6].
void read_profile(QByteArrayView payload, const ChannelEventsArray& profiles, SampleRow& row) {
    const int profile = byte_at(payload, 0) - first_profile_event;
    row.type_name = "Event Profile " + from_logger_bytes(one_byte('A' + profile));
    row.eventmap = event_map_at(payload, payload.size() - event_map_size);
    // A code outside the table still gives a row with its name and event map.
    if (profile < 0 || profile >= std::ssize(profiles))
        return;
    const std::vector<int>& channels = profiles[profile];
    const qsizetype values = (payload.size() - 1 - event_map_size) / float_size;
    for (qsizetype index = 0; index < std::min<qsizetype>(values, std::ssize(channels)); ++index)
        row.ch[channels[index] - 1] = float_at(payload, 1 + index * float_size);
}

} // namespace

SampleRow decode_record(SampleRecord record, const ChannelEventsArray& profiles) {
    SampleRow row{record.sam_num(), record.sam_type(), record.sam_dt()};
    // An event may carry no values, and its channels must then not pass for measurements.
    if (row.sam_type > SampleType::periodic)
        row.ch.fill(no_value);
    const QByteArrayView payload = record.payload();
    // The first payload byte is the number plus a base that depends on the event, and the event
    // map follows it: code 103 with base 100 gives "Alarm 3 ReSet".
    const auto switched = [&](const char* text, int first_code) {
        row.type_name = QString(text).arg(byte_at(payload, 0) - first_code);
        row.eventmap = event_map_at(payload, 1);
    };
    switch (row.sam_type) {
    case SampleType::periodic:
        read_outputs(payload, row);
        break;
    case SampleType::event_profile:
        read_profile(payload, profiles, row);
        break;
    case SampleType::alarm_set:
        switched("Alarm %1 Set", 0);
        break;
    case SampleType::alarm_reset:
        switched("Alarm %1 ReSet", 100);
        break;
    case SampleType::time_sync:
        row.type_name = "Time Sync";
        row.timediff = float_at(payload, 0);
        break;
    case SampleType::start_event:
        row.type_name = "Start Event";
        break;
    case SampleType::stop_event:
        row.type_name = "Stop Event";
        break;
    case SampleType::output_on:
        switched("Output %1 On", 10);
        break;
    case SampleType::output_off:
        switched("Output %1 Off", 110);
        break;
    case SampleType::hibernate_event:
        row.type_name = "Hibernate Event";
        break;
    case SampleType::tamper:
        row.type_name = QString("Tamper C%1 %2").arg(byte_at(payload, 0)).arg(byte_at(payload, 1) == 1 ? "ON" : "OFF");
        break;
    default:
        break;
    }
    return row;
}

Decoded get_raw_sample(QByteArrayView image, const RecordSet& set, DecodeLimits limits, Dataset& rows,
                       StatusLine& status) {
    // first() needs a length within the image, while limits.end may be negative or lie far beyond
    // it.
    Decoded decoded{image.first(std::clamp<qsizetype>(limits.end, 0, image.size())).count(SampleRecord::marker)};
    const auto progress = [&](const char* doing, std::size_t count) {
        if (count % progress_step == 0)
            status.disp_line(QString("%1 Sample %2 / %3").arg(doing).arg(count).arg(decoded.markers));
    };

    std::vector<SampleRecord> records;
    qsizetype position = 0;
    for (;;) {
        const std::optional<SampleRecord> record = next_sample_record(image, position);
        // The position is already past the record, so taking off the length gives its beginning.
        // At position 100 a record of 40 bytes began at 60: an end of 61 takes it whole, an end of
        // 60 stops.
        if (!record || position - record->length() >= limits.end)
            break;
        if (limits.ends_at_an_earlier_trip && !records.empty() && record->sam_dt() < records.front().sam_dt())
            break;
        records.push_back(*record);
        decoded.end_of_records = position;
        progress("Extracting", records.size() + 1);
    }

    const ChannelEventsArray profiles = make_channel_events_array(set);
    rows.reserve(rows.size() + records.size());
    for (std::size_t index = 0; index < records.size(); ++index)
        if (records[index].sam_num() <= limits.highest_number) {
            rows.append(decode_record(records[index], profiles));
            ++decoded.rows_added;
            progress("Writing", index + 1);
        }
    return decoded;
}

Dataset remove_dups(Dataset rows) {
    const auto numbers = rows.sam_num();
    // No such pair means strictly ascending numbers, so there can be no copies to remove.
    if (std::ranges::adjacent_find(numbers, std::greater_equal()) == numbers.end())
        return rows;

    // Sorting by the whole record brings copies together even where another record of that number lies between them.
    RowOrder order(rows.size());
    std::iota(order.begin(), order.end(), 0);
    const auto record = [&](std::uint32_t index) {
        return std::tuple(numbers[index], rows.sam_type()[index], rows.sam_dt()[index]);
    };
    // Being stable, the sort leaves the earliest copy in front for unique to keep: if rows 0 and 2
    // are alike, 0, 2, 1 becomes 0, 1.
    std::ranges::stable_sort(order, {}, record);
    order.erase(std::ranges::unique(order, {}, record).begin(), order.end());
    // Rows that share a number but differ in type or time all stay, and the index restores the
    // order they came in.
    std::ranges::sort(order, {}, [&](std::uint32_t index) { return std::pair(numbers[index], index); });

    Dataset kept;
    kept.reserve(order.size());
    for (const std::uint32_t index : order)
        kept.append(rows.row(index));
    return kept;
}

void check_dataset(const Dataset& rows, StatusLine& status) {
    status.disp_line("Calculating max amd min Sample Number");
    const auto numbers = rows.sam_num();
    if (numbers.empty() || numbers.front() == 0)
        return status.disp_line("No Samples ???");
    status.disp_line("Creating Array");
    status.disp_line("Checking Array for problems");
    std::uint32_t missing = 0;
    std::uint32_t duplicates = 0;
    // A repeated number counts as one duplicate however often it occurs: 5, 5, 5, 8 gives 1
    // duplicate and 8 - 5 - 1 = 2 missing.
    for (std::size_t index = 1; index < numbers.size(); ++index)
        if (numbers[index] != numbers[index - 1])
            missing += numbers[index] - numbers[index - 1] - 1;
        else if (index == 1 || numbers[index] != numbers[index - 2])
            ++duplicates;
    status.disp_line(QString("Sample %1 to %2      %3 Missing      %4 Duplicates")
                         .arg(numbers.front())
                         .arg(numbers.back())
                         .arg(missing)
                         .arg(duplicates));
}

} // namespace varo
