// Reading the messages that loggers have sent to the modem: data messages become rows of `dataset_update`, status
// messages are shown, and the rest is logged. Each message is deleted from the modem, by its index, only once what it
// brought is on the disk.
#pragma once

#include "platform/clock.h"
#include "tray/tables.h"

namespace varo {

class Clock;
class ModemCable;
class Prompter;

/// One entry of the modem's listing: its index in the storage and the text behind the index.
struct ListedMessage {
    /// Nothing when the entry begins with no number.
    std::optional<int> index;
    QByteArray entry;
};

/// Splits a listing at its entries. The last ends before the modem's final result line.
std::vector<ListedMessage> listed_messages(const QByteArray& listing);
/// Whether a listing ends with the modem's final result, and not only with "OK" or "ERROR" inside a message.
bool listing_is_complete(const QByteArray& listing);

/// What one listed message brings.
struct MessageReading {
    enum class Kind { data, status, ignored, unrecognised };
    Kind kind = Kind::unrecognised;
    /// The sample of a data message.
    std::optional<UpdateRow> row;
    /// The lines of a status message's box.
    QString status_text;
};
MessageReading read_message(const QByteArray& entry);

struct SmsOutcome {
    /// Messages handled, and so deleted.
    int handled = 0;
    bool decoded_data = false;
};

class SmsReception {
public:
    SmsReception(ModemCable& modem, TrayTables& tables, Clock& clock, Prompter& prompter)
        : modem_(modem), tables_(tables), clock_(clock), prompter_(prompter) {}

    /// `scan_row` is the scan's log row, which gets the comments.
    SmsOutcome process_sms(qint64 scan_row);

private:
    bool wait_for_final_result(Milliseconds limit);

    ModemCable& modem_;
    TrayTables& tables_;
    Clock& clock_;
    Prompter& prompter_;
};

} // namespace varo
