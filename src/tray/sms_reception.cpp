#include "tray/sms_reception.h"

#include "codec/crc.h"
#include "platform/clock.h"
#include "platform/prompter.h"
#include "tray/modem_cable.h"
#include "tray/modem_errors.h"

namespace varo {
namespace {

constexpr QByteArrayView entry_marker = "+CMGL:";

/// The number at the start of a text, after blanks; 0 when there is none.
int leading_number(QByteArrayView text) {
    text = text.trimmed();
    int number = 0;
    for (qsizetype at = 0; at < text.size() && at < 9 && text[at] >= '0' && text[at] <= '9'; ++at)
        number = number * 10 + (text[at] - '0');
    return number;
}

/// The fields of an entry between its commas; field 0 begins the entry.
QList<QByteArray> fields_of(const QByteArray& entry) {
    return entry.split(',');
}

/// Two hexadecimal digits to a byte; a lone digit at the end is a byte of its own value.
QByteArray bytes_of_hex(QByteArrayView digits) {
    QByteArray bytes;
    for (qsizetype at = 0; at < digits.size(); at += 2)
        bytes += char(hex2dec(digits.sliced(at, std::min<qsizetype>(2, digits.size() - at))));
    return bytes;
}

using Kind = MessageReading::Kind;

Kind kind_of(const QByteArray& entry) {
    const qsizetype commas = entry.count(',');
    if (commas < 7)
        return Kind::unrecognised;
    qsizetype seventh = -1;
    for (int count = 0; count < 7; ++count)
        seventh = entry.indexOf(',', seventh + 1);
    const char letter = seventh > 0 ? entry[seventh - 1] : '\0';
    switch (letter) {
    case 'S':
        return commas == 12 ? Kind::status : Kind::unrecognised;
    case 'T':
        return commas == 9 ? Kind::data : Kind::unrecognised;
    case 'R':
    case 'C':
    case 'E':
        return Kind::ignored;
    default:
        return Kind::unrecognised;
    }
}

/// The record of a data message, unless it is complete and still fails its marker or its CRC.
std::optional<QByteArray> record_of(const QByteArray& digits) {
    const QByteArray bytes = bytes_of_hex(digits.trimmed());
    if (!bytes.startsWith(SampleRecord::marker))
        return std::nullopt;
    const int length = SampleRecord{bytes}.length();
    // A message cut short keeps the values that arrived whole, but only behind a whole number, type and time.
    if (bytes.size() < length)
        return bytes.size() >= SampleRecord::payload_offset ? std::optional(bytes) : std::nullopt;
    const QByteArray record = bytes.first(length);
    if (length < SampleRecord::shortest || !Check_CRC(record))
        return std::nullopt;
    return record;
}

/// The storage index at the head of an entry; storages may count from 0.
std::optional<int> index_of(QByteArrayView entry) {
    entry = entry.trimmed();
    if (entry.isEmpty() || entry[0] < '0' || entry[0] > '9')
        return std::nullopt;
    return leading_number(entry);
}

} // namespace

MessageReading read_message(const QByteArray& entry) {
    MessageReading reading{kind_of(entry)};
    const QList<QByteArray> fields = fields_of(entry);
    if (reading.kind == Kind::status)
        reading.status_text =
            "Serial Number = " + QString::fromLatin1(fields[7]) + "\nTrips = " + QString::number(hex2dec(fields[8])) +
            "\nLog Time = " + QString::fromLatin1(fields[9]) + "\nLog Status = " + QString::fromLatin1(fields[10]) +
            "\nTotal Samples = " + QString::fromLatin1(fields[11]) + "\nRSSI = -" + QString::fromLatin1(fields[12]);
    if (reading.kind == Kind::data) {
        if (const auto record = record_of(fields[9]))
            reading.row = handover_row(*record, fields[7], static_cast<std::uint32_t>(hex2dec(fields[8])),
                                       SampleSource::sms, SampleRecord{*record}.payload());
        else
            reading.kind = Kind::unrecognised;
    }
    return reading;
}

bool listing_is_complete(const QByteArray& listing) {
    if (!listing.endsWith("\r\n"))
        return false;
    const QByteArray body = listing.chopped(2);
    const qsizetype last_start = body.lastIndexOf('\n') + 1;
    const QByteArray last_line = body.sliced(last_start);
    // A message may say "OK" or "ERROR" too: only a line that a final result can be, standing where one stands, ends
    // the listing, however the reply is cut into reads.
    if (last_line != "OK" && last_line != "ERROR" && !last_line.startsWith("+CMS ERROR:") &&
        !last_line.startsWith("+CME ERROR:"))
        return false;
    const QByteArray before = body.first(last_start);
    // With no message before it (an empty storage, perhaps behind the echo of the command) it is the final result.
    if (!before.contains(entry_marker))
        return true;
    // The final result stands after an empty line; a message that reads "OK" follows its header line directly.
    if (!before.endsWith("\r\n\r\n"))
        return false;
    const QByteArray previous = before.chopped(4);
    return !previous.sliced(previous.lastIndexOf('\n') + 1).startsWith(entry_marker.toByteArray());
}

std::vector<ListedMessage> listed_messages(const QByteArray& listing) {
    qsizetype end = listing.size();
    if (listing.endsWith("OK\r\n"))
        end -= 4;
    std::vector<ListedMessage> messages;
    for (qsizetype at = listing.indexOf(entry_marker); at >= 0 && at < end;) {
        const qsizetype start = at + entry_marker.size();
        const qsizetype next = listing.indexOf(entry_marker, start);
        QByteArray entry = listing.sliced(start, (next < 0 || next > end ? end : next) - start);
        while (entry.endsWith('\n') || entry.endsWith('\r'))
            entry.chop(1);
        messages.push_back({index_of(entry), entry});
        at = next;
    }
    return messages;
}

bool SmsReception::wait_for_final_result(Milliseconds limit) {
    QByteArray reply;
    const Stopwatch waited(clock_);
    while (waited.elapsed() < limit) {
        reply += modem_.GetSerialStr();
        if (reply.contains("OK\r\n") || reply.contains("ERROR"))
            return reply.contains("OK\r\n");
        clock_.pause(50ms);
    }
    return false;
}

SmsOutcome SmsReception::process_sms(qint64 scan_row) {
    SmsOutcome outcome;
    prompter_.tell({"Processing SMS's", "Jexor", Icon::information, 2s});

    modem_.ClearSerialBuff();
    modem_.PutSerialStr("AT+CPMS?\r");
    clock_.pause(400ms);
    const QByteArray storage = modem_.GetSerialStr();
    if (storage.isEmpty()) {
        prompter_.tell({"No Reply", "Count SMS's on SIM", Icon::information, 2s});
        return outcome;
    }
    if (!storage.contains("OK")) {
        const QString text = CMS_ERROR(storage);
        prompter_.tell({text, "Processing SMS", Icon::information, 2s});
        tables_.update_log(scan_row, [&](LogRow& row) { row.comment = "SMS READ FAILED " + text; });
        return outcome;
    }
    const QList<QByteArray> counts = storage.split(',');
    prompter_.tell({QString::number(leading_number(counts.value(1))) + " SMS's out of " +
                        QString::number(leading_number(counts.value(2))),
                    "Jexor", Icon::information, 2s});

    modem_.ClearSerialBuff();
    modem_.PutSerialStr("AT+CMGL=\"ALL\"\r");
    QByteArray listing;
    const Stopwatch waited(clock_);
    while (!listing_is_complete(listing) && waited.elapsed() < 15s) {
        listing += modem_.GetSerialStr();
        if (!listing_is_complete(listing))
            clock_.pause(50ms);
    }
    if (!listing_is_complete(listing) || !listing.endsWith("OK\r\n")) {
        prompter_.tell({"No OK: " + QString::fromLatin1(listing)});
        return outcome;
    }

    std::vector<UpdateRow> rows;
    std::vector<std::optional<int>> handled;
    std::vector<LogRow> unrecognised;
    for (const ListedMessage& message : listed_messages(listing)) {
        MessageReading reading = read_message(message.entry);
        switch (reading.kind) {
        case Kind::status:
            prompter_.tell({reading.status_text, "Status", Icon::information, 2s});
            break;
        case Kind::data:
            rows.push_back(std::move(*reading.row));
            outcome.decoded_data = true;
            break;
        case Kind::unrecognised: {
            const LoggerTime now = clock_.now();
            unrecognised.push_back({.scan_dt = now,
                                    .scan_fin = now,
                                    .sms_files = LogRow::unrecognised_sms,
                                    .comment = from_logger_bytes(message.entry.first(
                                        std::min<qsizetype>(message.entry.size(), LogRow::comment_width)))});
            break;
        }
        case Kind::ignored:
            break;
        }
        handled.push_back(message.index);
    }

    // What the messages brought is on the disk before any of them is deleted.
    tables_.samples().append(rows);
    for (const LogRow& row : unrecognised)
        tables_.append_log(row);
    if (outcome.decoded_data)
        tables_.update_log(scan_row, [](LogRow& row) { row.comment = "Text Message to Sample Data decode Good"; });
    outcome.handled = int(handled.size());
    prompter_.tell({QString::number(outcome.handled) + " SMS Processed", "Varo Jexor", Icon::information, 3s});

    for (const std::optional<int> index : handled) {
        if (!index)
            continue;
        modem_.ClearSerialBuff();
        modem_.PutSerialStr("AT+CMGD=" + QByteArray::number(*index) + '\r');
        wait_for_final_result(2s);
    }
    return outcome;
}

} // namespace varo
