/*
 * Sorts the bytes it hears by state: while a send command is open they are message text, otherwise
 * they gather into a command line that a carriage return ends. Replies go out later, as signals
 * scheduled on the clock. Listing marks the stored messages as read, and deletion by flag goes by
 * that mark. The echo, error and text modes set by earlier commands shape what later ones get.
 */
#include "sim/modem.h"

#include "sim/packing.h"

namespace varo::sim {
namespace {

constexpr char ctrl_z = 26;
constexpr char escape = 27;

QByteArray ok() {
    return "\r\nOK\r\n";
}

} // namespace

void Modem::hear(const QByteArray& bytes, int baud) {
    if (silent || baud != baud_rate())
        return;
    // The bytes are echoed before they are acted on, so ATE0 is itself still echoed.
    if (echo_)
        say(bytes);
    for (const char byte : bytes) {
        if (sending_to_) {
            // Carriage returns and line feeds do not end the text, so a message may have several
            // lines. Escape drops it without a reply; Ctrl-Z records it and gives it the next
            // reference.
            if (byte == ctrl_z || byte == escape) {
                if (byte == ctrl_z) {
                    sent.push_back({*sending_to_, line_});
                    say("\r\n+CMGS: " + QByteArray::number(++sent_reference_) + "\r\n" + ok());
                }
                sending_to_.reset();
                line_.clear();
            } else {
                line_ += byte;
            }
        } else if (byte == '\r') {
            take_line(line_.trimmed());
            line_.clear();
        } else if (byte != '\n') {
            line_ += byte;
        }
    }
}

std::optional<int> Modem::receive(const QByteArray& text, const QByteArray& sender) {
    // The lowest free index is taken, so a deleted place is filled again first: with 1 and 3 in
    // use, the next message goes to 2.
    for (int index = first_index; index < first_index + capacity_; ++index)
        if (!storage_.contains(index)) {
            storage_[index] = {sender, text};
            return index;
        }
    return std::nullopt;
}

void Modem::take_line(const QByteArray& line) {
    if (line.isEmpty())
        return;
    commands.push_back(line);
    const QByteArray command = line.toUpper();
    // Anything that is not one of these, a line without "AT" included, is an error.
    if (command == "AT" || command == "AT#SELINT=2" || command == "AT#SMSMODE=1" || command == "AT#REGMODE=1" ||
        command == "AT+FLO=0") {
        say(ok());
    } else if (command == "ATE0" || command == "ATE1") {
        echo_ = command == "ATE1";
        say(ok());
    } else if (command.startsWith("AT+CMGF=")) {
        text_mode_ = command.endsWith('1');
        say(ok());
    } else if (command.startsWith("AT+CMEE=")) {
        numeric_errors_ = !command.endsWith('0');
        say(ok());
    } else if (command == "AT+CPMS?") {
        if (refuse_storage_query) {
            say(error(*refuse_storage_query));
            return;
        }
        const QByteArray used = QByteArray::number(storage_.size()) + ',' + QByteArray::number(capacity_);
        say("\r\n+CPMS: \"SM\"," + used + ",\"SM\"," + used + ",\"SM\"," + used + "\r\n" + ok());
    } else if (command.startsWith("AT+CMGL")) {
        say(text_mode_ ? listing() : error(302));
    } else if (command.startsWith("AT+CMGD=")) {
        say(delete_messages(command.sliced(8)));
    } else if (command.startsWith("AT+CMGS=")) {
        if (!text_mode_) {
            say(error(302));
        } else if (refuse_next_send) {
            say(error(*refuse_next_send));
            refuse_next_send.reset();
        } else {
            sending_to_ = line.sliced(8).replace('"', "");
            say("\r\n> ");
        }
    } else {
        say("\r\nERROR\r\n");
    }
}

QByteArray Modem::listing() {
    QByteArray reply;
    for (auto& [index, message] : storage_) {
        // The reply shows the state before this listing. The mark is set afterwards, so a second
        // listing shows REC READ.
        reply += "\r\n+CMGL: " + QByteArray::number(index) +
                 (message.read ? ",\"REC READ\",\"" : ",\"REC UNREAD\",\"") + message.sender +
                 "\",,\"26/03/14,10:00:00+00\"\r\n" + message.text;
        message.read = true;
    }
    return reply + "\r\n" + ok();
}

QByteArray Modem::delete_messages(const QByteArray& arguments) {
    const QList<QByteArray> parts = arguments.split(',');
    bool is_number = false;
    // The index must be a number even where the flag makes it irrelevant: "1,4" empties the
    // storage, while ",4" is error 304.
    const int index = parts.value(0).toInt(&is_number);
    const int flag = parts.size() > 1 ? parts[1].toInt() : 0;
    if (!is_number || flag < 0 || flag > 4)
        return error(304);
    if (flag == 4) {
        storage_.clear();
        return ok();
    }
    if (flag > 0) {
        std::erase_if(storage_, [](const auto& entry) { return entry.second.read; });
        return ok();
    }
    if (storage_.erase(index) == 0)
        return error(321);
    return ok();
}

QByteArray Modem::error(int code) const {
    return numeric_errors_ ? "\r\n+CMS ERROR: " + QByteArray::number(code) + "\r\n" : QByteArray("\r\nERROR\r\n");
}

void Modem::say(const QByteArray& bytes) {
    // The clock may still hold this callback when the modem is destroyed. The QPointer is null by
    // then, and nothing is sent.
    clock_.schedule(delay, [this, guard = QPointer<Modem>(this), bytes] {
        if (guard)
            emit said(bytes, baud_rate());
    });
}

QByteArray sample_record(std::uint32_t number, std::uint8_t type, std::int64_t seconds,
                         const std::vector<double>& values) {
    // The length field counts the whole record, CRC included: 15 bytes of frame and 4 for each
    // value, so two values give 23.
    QByteArray record = "\xAA\x55" + packed(15 + 4 * qsizetype(values.size()), 2) + packed(number, 4) +
                        packed(type, 1) + packed(seconds, 4);
    for (const double value : values)
        record += packed_float(value);
    return with_crc(record);
}

QByteArray data_message(const QByteArray& serial, int trip, QByteArrayView record) {
    // The trip goes out as at least four upper-case hexadecimal digits, so trip 26 is 001A.
    return "VARO," + QByteArrayLiteral("T,") + serial + ',' +
           QByteArray::number(trip, 16).toUpper().rightJustified(4, '0') + ',' + record.toByteArray().toHex().toUpper();
}

} // namespace varo::sim
