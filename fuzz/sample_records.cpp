// Decodes a logger's memory image into dataset rows. Half the inputs have the lengths and CRCs of their records put
// right first, so that every kind of record is reached. What is decoded must come back whole from the table that
// stores it.
#include "codec/crc.h"
#include "link/download/decoder.h"
#include "platform/files.h"
#include "records/datasets/dataset_file.h"
#include "records/status_line.h"
#include "support/fuzz_input.h"
#include "support/workbench.h"

#include <QBuffer>

using namespace varo;

namespace {

/// Gives each stretch from a marker to the next one the length and CRC of a sound record, where it can hold one.
void repair_records(QByteArray& image) {
    for (qsizetype start = image.indexOf(SampleRecord::marker); start >= 0;) {
        const qsizetype next = image.indexOf(SampleRecord::marker, start + 2);
        const qsizetype length = std::min<qsizetype>((next < 0 ? image.size() : next) - start, SampleRecord::longest);
        if (length >= SampleRecord::shortest) {
            image.replace(start + 2, 2, IntToStr2(length));
            image.replace(start + length - 2, 2, Add_CRC(QByteArrayView(image).sliced(start, length - 2)).last(2));
        }
        start = next;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::start_qt();
    FuzzedDataProvider input(data, size);
    const bool repair = input.ConsumeBool();
    RecordSet set;
    set.numofch = input.ConsumeIntegral<std::uint8_t>();
    for (int channel = 1; channel <= set.channel_count(); ++channel)
        set.channel(channel).event = input.ConsumeIntegral<std::uint8_t>();
    DecodeLimits limits;
    if (input.ConsumeBool())
        limits.highest_number = input.ConsumeIntegral<std::uint32_t>();
    if (input.ConsumeBool())
        limits.end = input.ConsumeIntegralInRange<qsizetype>(-8, 4096);
    QByteArray image = fuzz::remaining_bytes(input);
    if (repair)
        repair_records(image);

    StatusLine status;
    Dataset rows;
    const Decoded decoded = get_raw_sample(image, set, limits, rows, status);
    fuzz::require(decoded.rows_added == std::ssize(rows), "every row added is counted");
    fuzz::require(decoded.end_of_records >= 0 && decoded.end_of_records <= image.size(), "records end in the image");
    for (const std::uint32_t number : rows.sam_num())
        fuzz::require(number <= limits.highest_number, "no row lies beyond the highest number");

    const Dataset kept = remove_dups(rows);
    fuzz::require(kept.size() <= rows.size(), "removing copies adds no row");
    fuzz::require(std::ranges::is_sorted(kept.sam_num()), "rows without copies are in order");
    check_dataset(kept, status);

    QBuffer table;
    table.setData(dataset_table(kept).image());
    table.open(QIODevice::ReadOnly);
    const Dataset stored = read_dataset(table, "fuzz.dbf");
    std::vector<SampleRow> decoded_rows = rows_of(kept);
    // A text field keeps no blanks at its ends, which only a profile number out of range puts in a type name.
    for (SampleRow& row : decoded_rows)
        row.type_name = from_logger_bytes(trimmed_field(to_logger_bytes(row.type_name)));
    fuzz::require(rows_of(stored) == decoded_rows, "every decoded row is stored as it was decoded");
    return 0;
}
