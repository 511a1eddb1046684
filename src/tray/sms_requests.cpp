/*
 * Talks to the modem over its serial port, first to bring it into a known state and later to send
 * sites a short text that asks for data. send_sms walks the site table and hands each due place to
 * request, which writes the command, waits for the modem's prompt and then sends the text. A sent
 * request stores its time in last_sms, and is_due measures the next period from there. Sites are
 * passed by their place in the table, so the code reads the list afresh after its pauses.
 */
#include "tray/sms_requests.h"

#include "platform/clock.h"
#include "platform/prompter.h"
#include "tray/modem_cable.h"
#include "tray/modem_errors.h"

namespace varo {
namespace {

// Period codes count from 1: code 1 gives 600 seconds and code 13 gives 604800, while 0 or 14
// gives nothing.
std::optional<std::int64_t> limit_of(int period) {
    if (period < 1 || period > std::ssize(request_periods))
        return std::nullopt;
    return request_periods[period - 1].seconds;
}

/// A quote would end the number inside the command, and a control character would end the command itself.
bool is_sendable_number(const QString& phone) {
    // The upper bound of 126 keeps the number within ASCII, so toLatin1 in request changes no
    // character.
    return !phone.isEmpty() && std::ranges::none_of(phone, [](QChar character) {
        return character == u'"' || character.unicode() < 32 || character.unicode() == 127 || character.unicode() > 126;
    });
}

} // namespace

void SmsRequests::set_up_modem() {
    if (!modem_.usb_startup()) {
        prompter_.tell({"No Cell Modem Connected", "Connect to Phone", Icon::information});
        return;
    }
    clock_.pause(500ms);
    modem_.PutSerialStr("AT\r");
    clock_.pause(100ms);
    const QByteArray reply = modem_.GetSerialStr();
    if (reply.isEmpty()) {
        prompter_.tell({"No Reply", "Connect to Phone", Icon::information, 1s});
        return;
    }
    if (!reply.contains("OK")) {
        prompter_.tell({QString::fromLatin1(reply) + " returned from Port USB " + ModemCable::description,
                        "Connect to Phone", Icon::information, 2s});
        return;
    }
    prompter_.tell({"Modem Found", "Connect to Phone", Icon::information, 1s});
    modem_.ClearSerialBuff();
    const char* commands[] = {"ATE0",      "AT#SELINT=2", "AT#SMSMODE=1", "AT#REGMODE=1",
                              "AT+CMGF=1", "AT+CMEE=1",   "AT+FLO=0"};
    for (const char* command : commands) {
        modem_.PutSerialStr(QByteArray(command) + '\r');
        // This compares pointers, not text, so only the last entry gets the longer pause before
        // the replies are read.
        clock_.pause(command == commands[std::size(commands) - 1] ? 200ms : 100ms);
    }
    modem_.GetSerialStr();
}

bool SmsRequests::is_due(const SmsSite& site, LoggerTime now) {
    const auto limit = limit_of(site.period);
    // The comparison is strict: with period 1, a site asked exactly 600 seconds ago is not due
    // yet.
    return limit && now - site.last_sms.value_or(LoggerTime{}) > *limit;
}

void SmsRequests::send_sms() {
    for (std::size_t site = 0; site < tables_.sms_sites().size(); ++site) {
        if (!limit_of(tables_.sms_sites()[site].period))
            continue;
        // No answer ends the whole round, since the modem is shared by the sites that follow; a
        // refused request moves on to the next site.
        if (is_due(tables_.sms_sites()[site], clock_.now()) && request(site) == RequestOutcome::no_answer)
            return;
        clock_.pause(30s);
    }
    clock_.pause(2s);
}

RequestOutcome SmsRequests::request(std::size_t index) {
    // A copy, because the table's list can be replaced during the waits below.
    const SmsSite site = tables_.sms_sites().at(index);
    prompter_.tell({"Sending SMS Request", "Request SMS", Icon::information, 2s});
    // In a request row n_new carries the site's number, and 999 in sms_files marks the kind of
    // row; neither is a count.
    LogRow log{.scan_dt = clock_.now(), .sms_files = LogRow::sms_request, .n_new = site.number};
    const QString phone = site.phone.trimmed();
    if (!is_sendable_number(phone)) {
        log.scan_fin = clock_.now();
        log.comment = site.name.trimmed() + " FAILED " + phone + " the number holds a character that is not sent";
        tables_.append_log(log);
        return RequestOutcome::refused;
    }
    modem_.ClearSerialBuff();
    modem_.PutSerialStr("AT+CMGS=\"" + phone.toLatin1() + "\"\r");
    const Stopwatch waited(clock_);
    // Four bytes are the length of the prompt "\r\n> " that is tested below.
    while (modem_.inbuffercount() < 4 && waited.elapsed() < 3s)
        clock_.pause(50ms);
    const int waiting = modem_.inbuffercount();
    if (waiting < 4) {
        prompter_.tell({"Command Timed Out after 3 seconds. Buffer size is " + QString::number(waiting), "Error",
                        Icon::information, 2s});
        return RequestOutcome::no_answer;
    }
    QByteArray reply = modem_.GetSerialStr();
    if (reply.startsWith("\r\n> ")) {
        // The byte 0x1A ends the message text in text mode; site 12 is sent "?T12" and that byte.
        modem_.PutSerialStr("?T" + QByteArray::number(site.number) + '\x1A');
        const LoggerTime sent = clock_.now();
        std::vector<SmsSite> sites = tables_.sms_sites();
        // The setup window may have changed the list meanwhile: only the same site gets the time.
        if (index < sites.size() && sites[index].phone.trimmed() == phone) {
            sites[index].last_sms = sent;
            tables_.set_sms_sites(sites);
        }
        log.scan_fin = sent;
        log.comment = site.name.trimmed() + ' ' + site.phone;
        tables_.append_log(log);
        return RequestOutcome::sent;
    }
    log.scan_fin = clock_.now();
    // The row is stored before the pause, and its place is kept so that the comment can follow
    // once more of the error text has come in.
    const qint64 row = tables_.append_log(log);
    clock_.pause(3s);
    reply += modem_.GetSerialStr();
    tables_.update_log(row, [&](LogRow& failed) {
        failed.comment = site.name.trimmed() + " FAILED " + phone + ' ' + CMS_ERROR(reply);
    });
    return RequestOutcome::refused;
}

} // namespace varo
