// A simulated GSM modem, as the tray program reaches it on its USB cable: text-mode SMS commands, a message storage
// with indexes, and the error replies of a real one.
#pragma once

#include "platform/clock.h"
#include "sim/device.h"

#include <QPointer>

#include <map>
#include <optional>

namespace varo::sim {

class Modem final : public Device {
public:
    struct Message {
        QByteArray sender;
        QByteArray text;
        bool read = false;
    };
    struct SentMessage {
        QByteArray number;
        QByteArray text;
    };

    explicit Modem(Clock& clock, int capacity = 30) : clock_(clock), capacity_(capacity) {}

    int baud_rate() const override { return 19200; }
    void hear(const QByteArray& bytes, int baud) override;

    /// Stores a message as if a logger had sent it. Its index, or nothing when the storage is full.
    std::optional<int> receive(const QByteArray& text, const QByteArray& sender = "+447700900001");
    const std::map<int, Message>& storage() const { return storage_; }
    int capacity() const { return capacity_; }

    /// The request texts that it has sent, Ctrl-Z taken off.
    std::vector<SentMessage> sent;
    /// Every command line, as heard.
    std::vector<QByteArray> commands;

    /// The next send command is refused with this +CMS ERROR number.
    std::optional<int> refuse_next_send;
    /// The storage query is refused with this number.
    std::optional<int> refuse_storage_query;
    /// It hears and answers nothing, like a modem that has hung.
    bool silent = false;
    /// How long it takes to answer.
    Milliseconds delay{20};
    /// The index of the storage's first place; some storages count from 0.
    int first_index = 1;

private:
    void take_line(const QByteArray& line);
    void say(const QByteArray& bytes);
    QByteArray error(int code) const;
    QByteArray listing();
    QByteArray delete_messages(const QByteArray& arguments);

    Clock& clock_;
    int capacity_;
    std::map<int, Message> storage_;
    QByteArray line_;
    bool echo_ = true;
    bool numeric_errors_ = false;
    bool text_mode_ = false;
    /// Set while the text of a message to send is awaited.
    std::optional<QByteArray> sending_to_;
    int sent_reference_ = 0;
};

/// A sample record as a logger writes it: marker, length, number, type, time, one float per value, CRC.
QByteArray sample_record(std::uint32_t number, std::uint8_t type, std::int64_t seconds,
                         const std::vector<double>& values = {});

/// The text of an SMS data message that a logger sends for one sample record.
QByteArray data_message(const QByteArray& serial, int trip, QByteArrayView record);

} // namespace varo::sim
