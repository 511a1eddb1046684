// Reads a modem's message listing as the tray program's SMS reception does, and the same bytes as a file fetched from
// an FTP site. Half the inputs have the records of their data messages put right first (length and CRC), so that
// sound samples are reached as well as spoiled ones. Whatever the bytes, each entry is a piece of the listing, a data
// message gives one row that holds only what its record carried, and every record taken from a file is whole.
#include "codec/bytes.h"
#include "codec/crc.h"
#include "handover/sample_table.h"
#include "tray/ftp_collection.h"
#include "tray/sms_reception.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

using namespace varo;

namespace {

[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "check failed: %s\n", what);
    std::abort();
}

void require(bool sound, const char* what) {
    if (!sound)
        fail(what);
}

/// Gives the hexadecimal record after the ninth comma of each entry the length and CRC of a sound record.
QByteArray repair_data_messages(const QByteArray& listing) {
    QByteArray repaired;
    const QList<QByteArray> entries = listing.split('+');
    for (qsizetype part = 0; part < entries.size(); ++part) {
        QByteArray entry = entries[part];
        qsizetype ninth = -1;
        for (int comma = 0; comma < 9 && (ninth = entry.indexOf(',', ninth + 1)) >= 0; ++comma) {
        }
        if (ninth >= 0) {
            const qsizetype end = entry.indexOf('\r', ninth);
            QByteArray record = QByteArray::fromHex(entry.mid(ninth + 1, end < 0 ? -1 : end - ninth - 1));
            if (record.size() >= SampleRecord::shortest && record.size() <= SampleRecord::longest) {
                record.replace(0, 2, SampleRecord::marker.toByteArray());
                record.replace(2, 2, IntToStr2(record.size()));
                record = Add_CRC(record.first(record.size() - 2));
                entry =
                    entry.first(ninth + 1) + record.toHex().toUpper() + (end < 0 ? QByteArray() : entry.sliced(end));
            }
        }
        repaired += (part == 0 ? "" : "+") + entry;
    }
    return repaired;
}

void check_sms_listing(const QByteArray& listing) {
    listing_is_complete(listing);
    const std::vector<ListedMessage> messages = listed_messages(listing);
    require(std::ssize(messages) <= listing.count("+CMGL:"), "no more entries than markers");
    for (const ListedMessage& message : messages) {
        require(listing.contains(message.entry), "an entry is a piece of the listing");
        require(!message.index || *message.index >= 0, "an index is never negative");
        const MessageReading reading = read_message(message.entry);
        require(reading.row.has_value() == (reading.kind == MessageReading::Kind::data), "a data message has a row");
        if (!reading.row)
            continue;
        const UpdateRow& row = *reading.row;
        require(row.status == update_status::fresh && row.ud_type == "SMS", "a row waits for the import");
        const qsizetype values = std::ranges::count_if(row.ch, [](double value) { return value != no_value; });
        require(row.sam_type == 1 || values == 0 || values == std::ssize(row.ch), "only a reading carries values");
        const qsizetype digits = message.entry.split(',').value(9).trimmed().size();
        require((digits + 1) / 2 >= SampleRecord::payload_offset, "a sample comes with its whole number and time");
        if (row.sam_type == 1)
            require(values * 4 <= message.entry.size() / 2, "no more values than the message brought");
    }
}

void check_ftp_file(const QByteArray& bytes) {
    const auto [records, failed, cut_short] = records_in_file(bytes);
    // A marker's first byte at the very end counts as a marker that led to no record.
    const qsizetype markers =
        bytes.count(SampleRecord::marker.toByteArray()) + (bytes.endsWith(SampleRecord::marker.front()) ? 1 : 0);
    require(failed >= 0 && failed <= markers, "a failure for each marker");
    // Only a marker that led to no record, or a marker's first byte at the very end, can be a record cut short.
    require(!cut_short || failed > 0 || bytes.endsWith(SampleRecord::marker.front()), "cut short only at a record");
    for (const QByteArray& record : records) {
        require(record.startsWith(SampleRecord::marker) && Check_CRC(record), "a record taken is sound");
        require(record.size() == str2toint(record, 2), "a record taken is whole");
        require(bytes.contains(record), "a record is a piece of the file");
        const UpdateRow row = handover_row(record, "1000001", 1, SampleSource::ftp, record);
        require(row.ud_type == "FTP", "a file's row names its source");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    // A copy of its own, so that reading beyond the input is seen.
    const QByteArray bytes(reinterpret_cast<const char*>(data) + 1, static_cast<qsizetype>(size - 1));
    const bool repair = data[0] & 1;
    check_sms_listing(repair ? repair_data_messages(bytes) : bytes);
    check_ftp_file(bytes);
    return 0;
}
